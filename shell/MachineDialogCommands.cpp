#include "shell/DialogCommands.h"

#include "shell/CMainFrame.h"
#include "shell/MainDialogFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/machine/CTightenUpSetup.h"
#include "ui/machine/UvLampDialogRunner.h"

namespace {

// The UV lamp command: operation 15 (UV lamp command), then the lamp dialog
// of the parameter scheme in use.
constexpr uint8_t kOpUvLamp = 15;

void OnUvLamp(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!frame.TryEnterOperation(kOpUvLamp)) return;
    RunUvLampDialog(&frame, frame.Window());
}

// The tension dialog; the print setup panes show what it changed.
void OnTightenUpSetup(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CTightenUpSetup dialog(&frame, frame.Window());
    dialog.DoModal();
    frame.RecreatePanes(true);
}

}  // namespace

std::vector<DialogCommand> MachineDialogCommands(CMainFrame& frame) {
    return {
        {ID_UV_LAMP, [&frame] { OnUvLamp(frame); }},
        {ID_CURVED_GLASS, [&frame] { OnTightenUpSetup(frame); }},
    };
}
