/*
 * Joins the families' lists in call order; a command listed by two families stays in twice.
 */
#include "shell/DialogCommands.h"

std::vector<DialogCommand> AllDialogCommands(CMainFrame& frame) {
    std::vector<DialogCommand> all;
    for (auto* family : {&SystemDialogCommands, &MachineDialogCommands, &HeadDialogCommands,
                         &PrintSettingsDialogCommands, &TaskDialogCommands,
                         &CalibrationDialogCommands}) {
        auto commands = family(frame);
        // Moving the entries spares copying each handler's captured state.
        all.insert(all.end(), std::make_move_iterator(commands.begin()),
                   std::make_move_iterator(commands.end()));
    }
    return all;
}
