#pragma once

// The splitter of the "Task" docking bar: the status view and the task list
// side by side, drawn flat: its border in the face colour with a one-pixel
// sunken line inside, its bar filled with the face colour (no raised look).

#include <QColor>
#include <QSplitter>

class COutlookSplitterWnd : public QSplitter {
public:
    explicit COutlookSplitterWnd(QWidget* parent = nullptr);

    QColor Highlight() const { return m_highlight; }
    QColor Shadow() const { return m_shadow; }
    QColor Face() const { return m_face; }

protected:
    QSplitterHandle* createHandle() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_highlight;
    QColor m_shadow;
    QColor m_face;
};
