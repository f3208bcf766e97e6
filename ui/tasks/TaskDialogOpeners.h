#pragma once

// The openers of the special jobs' dialogs, for the task list's context menu
// and the frame's print start. Each runs its dialog for one task as the
// menu's command does.

#include <functional>
#include <memory>
#include <string>

class CDbPrintingAdjust;
class CGlobalParam;
class DialogFrame;
class QWidget;
struct TaskItem;

namespace task_dialogs {

// Cut print of the task's region (modal; "打印" starts the print through the frame).
int OpenCutPrint(DialogFrame* frame, const TaskItem& task, QWidget* parent);

// The task's top-layer file (modal); Accepted when the task's files were stored.
int OpenTwoLayerFiles(TaskItem& task, QWidget* parent);

// Front and rear files of the task's job file (modal); addFile opens a file
// into the task list, front then rear, after a successful build.
int OpenDoubleSideSetup(const TaskItem& task, std::function<void(const std::string&)> addFile,
                        QWidget* parent);

// The fine adjustment window: made once, later only shown again (modeless).
// Lives until CloseDoubleSideAdjust (the task list's end).
CDbPrintingAdjust* OpenDoubleSideAdjust(QWidget* parent);
// The window when it was made, else null (a print's reset refreshes it:
// RefreshOffsets, from any thread).
CDbPrintingAdjust* DoubleSideAdjust();
void CloseDoubleSideAdjust();

// Layered printing of the task (modal), named by the task list's share of
// it; the manager takes the task first. Nothing opens for a task gone.
int OpenLaminationPrint(DialogFrame* frame, std::weak_ptr<TaskItem> task, QWidget* parent);

// The production statistics page alone (modal).
int OpenOutputStatistics(QWidget* parent);

}  // namespace task_dialogs
