#pragma once

// The task list view as the group task properties window sees it: the
// member list of the group shown, its group file, the composite preview
// worker and the previews. The task list view implements it.

#include <vector>

struct TaskItem;

class MultipleTaskHost {
public:
    virtual ~MultipleTaskHost() = default;

    // The view's member list of the selected group task, in order.
    virtual std::vector<TaskItem*> Members() = 0;
    // Swaps members a and b (0-based) of the view's member list.
    virtual void SwapMembers(int a, int b) = 0;
    // Writes the member list into the group's file.
    virtual bool SaveGroupFile(TaskItem* group) = 0;
    // Reads the group task's own row of the task list back into it.
    virtual void ReadRowIntoTask(TaskItem* group) = 0;
    // 1 while the composite preview may be rebuilt (no worker runs).
    virtual bool CompositeAllowed() const = 0;
    virtual const TaskItem* RunningTask() const = 0;
    // The preview of the view's selected task, or of one member.
    virtual void ShowSelectedTaskPreview() = 0;
    virtual void ShowMemberPreview(const TaskItem& member) = 0;
    // Starts the composite preview worker; it calls the window's
    // OnThumbnailsDone when it has finished.
    virtual void StartThumbnails() = 0;
};
