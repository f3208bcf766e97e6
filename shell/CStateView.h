#pragma once

// The status view: beside the task list, on a light grey field, the text of
// the machine's state, a short-lived red message line (1.5 s after the last
// one), and the description of the board's newest information message while
// it is new. A right click offers the information list window.

#include <QImage>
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
