#pragma once

// Passes every key press and release inside one dialog to the main frame, so
// the jog keys keep moving the machine while a dialog has the focus, and
// swallows the four arrow keys there. Lives as long as the dialog (RAII: it
// watches the application's events only while it exists).

#include <QObject>

class DialogFrame;
class QWidget;

class DialogKeyForwarder : public QObject {
public:
    DialogKeyForwarder(QWidget* dialog, DialogFrame* frame);
    ~DialogKeyForwarder() override;

    // The board's key code of a Qt key: the arrows and the keys the jog uses
    // by their virtual-key numbers, letters and digits as their upper-case
    // character; 0 for keys without one.
    static int VirtualKey(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pDialog;
    DialogFrame* m_pFrame;
};
