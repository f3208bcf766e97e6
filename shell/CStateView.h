#pragma once

// The status view: the machine's state line, a transient line in red for
// short notices (cleared after 1.5 s), and the board's alarm messages as they
// arrive. Its full contents (logo, texts per language, the information
// list's layout) come with the task list and status view; the main frame
// only needs the lines it sets.

#include <QWidget>
#include <cstdint>

class QLabel;
class QListWidget;
class QTimer;

class CStateView : public QWidget {
    Q_OBJECT

public:
    explicit CStateView(QWidget* parent = nullptr);

    // Shows the string as the state line and keeps its id.
    void SetStateText(uint16_t textId);
    uint16_t CurrentTextId() const { return m_nTextId; }
    QString StateText() const;

    // Shows the text in red and clears it after kTransientMs.
    void ShowTransientText(const QString& text);
    QString TransientText() const;

    // Shows the information list again (after it grew).
    void RefreshInfoItems();

    static constexpr int kTransientMs = 1500;

private:
    QLabel* m_pStateLine;
    QLabel* m_pTransientLine;
    QListWidget* m_pInfoList;
    QTimer* m_pTransientTimer;
    uint16_t m_nTextId = 0;
};
