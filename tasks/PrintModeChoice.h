#pragma once

// Which of the model's print modes a job prints in, and which the operator
// is offered. A mode prints a job at its size when the mode's resolution is
// the job's and the heads lay the mode's lines at their pitch (a mode of 600
// lines an inch on heads of 1200 would lay its rows at half their height).
// Every road a job comes in by (File > Open, the hot folder, the print
// queue, group members) picks its mode by the one rule here, and every list
// of print modes offers only modes the heads lay.

#include <vector>

class CGlobalParam;
struct TaskItem;

namespace PrintModeChoice {

// The resolution of a print mode, from its entry of PrintTypeParamList and
// the ResolutionList entry that names; false for a mode outside the list or
// one that names no resolution.
bool ModeResolution(const CGlobalParam& param, int mode, int& xDpi, int& yDpi);

// The heads lay the mode's lines at their pitch: a mode Print can print in.
bool HeadsLayMode(const CGlobalParam& param, int mode);

// The modes the lists offer: those the heads lay that have a name in
// PrintTypeDisplayList, in the model's order.
std::vector<int> OfferedModes(const CGlobalParam& param);

// The mode a job of xDpi * yDpi prints in at its size: the store's
// PrintTypeID when it does, else the first mode that does; -1 when none.
int ModePrintingAt(const CGlobalParam& param, int xDpi, int yDpi);

// The mode a new job is given: the one it prints in (ModePrintingAt). A job
// that no mode prints keeps the mode of its own resolution, whose lines the
// heads cannot lay, or else the store's PrintTypeID: Print then refuses it
// and says why.
int ModeForJob(const CGlobalParam& param, int xDpi, int yDpi);

// How a task prints at its print resolution (its mode's): at its own size
// when that is the job's own resolution (across, any for an interpolated
// job, which fires its columns twice) and the heads lay its lines; else
// which of the two it is not. Print refuses every task that does not print.
enum class TaskFit { Prints, ResolutionDiffers, LinesNotLaid };
TaskFit FitOf(const CGlobalParam& param, const TaskItem& task);

// The mode a task read back from a file takes under the model now in use:
// the mode it was stored with when that mode of this model prints it, else
// the mode the one rule gives a job of its resolution (ModeForJob). A stored
// mode index names another mode, or none, under another model.
int RestoredMode(const CGlobalParam& param, const TaskItem& task);

}  // namespace PrintModeChoice
