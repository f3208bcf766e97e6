#pragma once

// Disables a pane or dialog while it waits for the board: the waits let the
// user interface run, and nothing the widget shows may start a second
// command meanwhile. Widgets that refuse to close while busy ask IsBusy.

class QWidget;

class BusyScope {
public:
    explicit BusyScope(QWidget* widget);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    static bool IsBusy(const QWidget* widget);

private:
    QWidget* m_pWidget;
    bool m_bWasEnabled;
};
