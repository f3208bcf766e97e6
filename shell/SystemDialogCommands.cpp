#include "shell/DialogCommands.h"

#include "shell/CMainFrame.h"

std::vector<DialogCommand> SystemDialogCommands(CMainFrame&) { return {}; }
