#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "ui/calibration/CDlgCaliFile.h"

namespace {

// The menu command of the calibration-set dialog.
constexpr int kIdCaliFile = 32967;

}  // namespace

void RunCaliFileDialog(CMainFrame& frame) {
    int requested = 0;
    {
        CDlgCaliFile dialog(&frame);
        dialog.DoModal();
        requested = dialog.RequestedFrameCommand();
    }
    // A link asks for the next dialog; the frame opens it once this one is gone.
    if (requested != 0) frame.PostFrameCommand(requested, 0);
}

std::vector<DialogCommand> CalibrationDialogCommands(CMainFrame& frame) {
    return {
        {kIdCaliFile, [&frame] { RunCaliFileDialog(frame); }},
    };
}
