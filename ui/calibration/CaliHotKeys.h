#pragma once

// The keys of the calibration dialogs the operator keeps open while jogging:
// Ctrl with P, C, R, B or L runs the main frame's print start, cancel, reset,
// carriage return or flash; every key press and release goes on to the main
// frame's jog keys, and the arrow keys end there (the dialog never sees
// them). Lives as long as the dialog.

#include <QObject>
#include <memory>

class DialogFrame;
class DialogKeyForwarder;
class QWidget;

class CaliHotKeys : public QObject {
public:
    CaliHotKeys(QWidget* dialog, DialogFrame* frame);
    ~CaliHotKeys() override;

    // The frame command a Ctrl key runs; false for a key that has none.
    static bool RunHotKey(DialogFrame& frame, int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pDialog;
    DialogFrame* m_pFrame;
    DialogKeyForwarder* m_pForwarder;
};
