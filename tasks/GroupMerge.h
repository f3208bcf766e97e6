#pragma once

// Making a group task out of several tasks, and the copies of the tasks
// that become its members. No files here: the task list view names, writes
// and previews them.

#include <memory>
#include <string>
#include <vector>

#include "engine/TaskItem.h"

namespace GroupMerge {

// The group task for the tasks, in order; null when one of them is a group
// task or has another plane count than the first (the operator is told
// "Not support").
std::unique_ptr<TaskItem> MakeGroupTask(const std::vector<const TaskItem*>& tasks);

// The member copy of a task: its vertical copies become the member's
// copies; it prints one copy each way.
std::unique_ptr<TaskItem> MakeMember(const TaskItem& task);

// How many members side by side the composite preview is scaled for: from
// the group's rows per dot of width; never more than the member count.
int CompositeColumns(int groupRows, int groupWidthDots, int memberCount);

}  // namespace GroupMerge
