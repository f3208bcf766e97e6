#pragma once

// The status view: beside the task list, on a light grey field, the text of
// the machine's state, a short-lived red message line (1.5 s after the last
// one), and the description of the board's newest information message while
// it is new. A right click offers the information list window.
//
// The state is what the operator reads from across the machine: it is drawn
// large and bold in a colour of its own per state, and only as small as the
// view's narrow column makes it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QTimer;

class CStateView : public QWidget {
    Q_OBJECT

public:
    explicit CStateView(QWidget* parent = nullptr);
    ~CStateView() override;

    // Shows the string as the state line, keeps its id and ends the
    // transient text.
    void SetStateText(uint16_t textId);
    uint16_t CurrentTextId() const { return m_nTextId; }
    uint16_t GetStateTextId() const { return m_nTextId; }
    QString StateText() const { return m_stateText; }

    // Shows the text in red and clears it kTransientMs after the last call.
    void ShowTransientText(const QString& text);
    QString TransientText() const { return m_transientText; }

    // The information list changed: draw again.
    void RefreshInfoItems() { update(); }
    // The newest message's line as drawn now; empty when none is shown.
    QString InfoLine() const;

    // Opens the information list window (modal).
    void OpenInfoList();

    // The colour of a state text, on the view's grey as in the status bar:
    // ready green, printing blue, paused amber, flashing violet, offline
    // dark red, the machine's other work navy.
    static QColor StateColour(uint16_t textId);
    // The state line's font and place at the view's present size.
    QFont StateFont() const;
    QRect StateTextRect() const;
    // Where the short-lived line goes: below the state line.
    int TransientTop() const;

    static constexpr int kTransientMs = 1500;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_stateText;
    QString m_transientText;
    QTimer* m_pTransientTimer;
    QImage m_logo;
    uint16_t m_nTextId = 0;
    int m_nListener = 0;
};
