// The main frame's openers of the production records and the special jobs'
// dialogs. The task list's context menu calls the special jobs' openers
// (ui/tasks/TaskDialogOpeners.h) with the task it was opened on.

#include "config/CGlobalParam.h"
#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/tasks/TaskDialogOpeners.h"

std::vector<DialogCommand> TaskDialogCommands(CMainFrame& frame) {
    return {
        // The statistics page alone, without an owner.
        {ID_OUTPUT_STATISTICS, [&frame] { task_dialogs::OpenOutputStatistics(&frame); }},
    };
}
