#pragma once

// The main frame's commands that open the settings and service dialogs,
// gathered per dialog family so that each family keeps its openers in its
// own file. The frame connects every handler listed here to its command's
// action and enables it.

#include <functional>
#include <utility>
#include <vector>

class CMainFrame;

using DialogCommand = std::pair<int, std::function<void()>>;

// The "SYSTEM" sheet and what it opens.
std::vector<DialogCommand> SystemDialogCommands(CMainFrame& frame);
// The machine's accessories: lamps, beams, lift, rollers, tension, ink path, cleaning.
std::vector<DialogCommand> MachineDialogCommands(CMainFrame& frame);
// Head voltages, waveforms and the Xaar 382 console.
std::vector<DialogCommand> HeadDialogCommands(CMainFrame& frame);
// The print "Setup" sheet and the white head page.
std::vector<DialogCommand> PrintSettingsDialogCommands(CMainFrame& frame);
// The production statistics page and the special jobs' dialogs.
std::vector<DialogCommand> TaskDialogCommands(CMainFrame& frame);
// The calibration dialogs.
std::vector<DialogCommand> CalibrationDialogCommands(CMainFrame& frame);
// The calibration-set dialog, run modally; a link's request goes to the frame after it.
void RunCaliFileDialog(CMainFrame& frame);
// The modeless calibration workbench: made anew (hidden), and shown (made first
// when there is none).
void CreateCalibrationDialog(CMainFrame& frame);
void ShowCalibrationDialog(CMainFrame& frame);
// The step calibration (the print setup panes are refreshed after it) and the
// vertical calibration, run modally.
void RunStepDialog(CMainFrame& frame);
void RunVerticalDialog(CMainFrame& frame);
// The X-Y motor calibration; the store is reloaded after its OK.
void RunXyMotorDialog(CMainFrame& frame);
// The ink path settings (the preview view's command), run modally; its OK
// refreshes the task list's preview.
void RunInkPathDialog(CMainFrame& frame);

// All of them, in the order above.
std::vector<DialogCommand> AllDialogCommands(CMainFrame& frame);
