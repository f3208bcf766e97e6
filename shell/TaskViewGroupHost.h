#pragma once

// The group task window's view of the task list: the members of the
// selected group task as the task list view holds them, their order, the
// group file and the composite preview.

#include <vector>

#include "ui/tasks/MultipleTaskHost.h"

class CGlobalParam;
class CStelmarDoc;
class CTaskView;

class TaskViewGroupHost : public MultipleTaskHost {
public:
    TaskViewGroupHost(CTaskView& view, CStelmarDoc* document, CGlobalParam* param)
        : m_view(view), m_pDocument(document), m_pParam(param) {}

    std::vector<TaskItem*> Members() override;
    void SwapMembers(int a, int b) override;
    bool SaveGroupFile(TaskItem* group) override;
    void ReadRowIntoTask(TaskItem* group) override;
    bool CompositeAllowed() const override;
    const TaskItem* RunningTask() const override;
    void ShowSelectedTaskPreview() override;
    void ShowMemberPreview(const TaskItem& member) override;
    void StartThumbnails() override;

private:
    CTaskView& m_view;
    CStelmarDoc* m_pDocument;
    CGlobalParam* m_pParam;
};
