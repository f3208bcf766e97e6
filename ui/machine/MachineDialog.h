#pragma once

// The base of the machine control dialogs: the main frame they were given,
// the jog-key forwarding every dialog has, and a busy state for the time a
// dialog waits for the board. While busy the dialog is disabled and cannot
// be closed (Esc, the close box, a button), so the wait that lets the user
// interface run cannot be left half way.

#include <QDialog>

class CGlobalParam;
class CVornDeviceInterface;
class DialogFrame;

class MachineDialog : public QDialog {
public:
    MachineDialog(DialogFrame* frame, QWidget* parent);

    // Marks the dialog busy for its lifetime.
    class BusyScope {
    public:
        explicit BusyScope(MachineDialog& dialog);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        MachineDialog& m_dialog;
        bool m_wasEnabled;
    };

    bool IsBusy() const { return m_busy > 0; }
    int DoModal() { return exec(); }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

    DialogFrame* Frame() const { return m_pFrame; }
    // The board object; null without a frame or a board.
    CVornDeviceInterface* Device() const;
    static CGlobalParam& Param();
    // "UV_USB_V3" or "UV_PCIE_V3".
    static bool IsV3Board();
    // The machine offline or connecting: no board to answer or report.
    bool BoardGone() const;

private:
    DialogFrame* m_pFrame;
    int m_busy = 0;
};
