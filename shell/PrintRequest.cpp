/*
 * Builds print requests, fixing asker and target at the moment of asking.
 */
#include "shell/PrintRequest.h"

#include "engine/TaskItem.h"

PrintRequest PrintRequest::OfTask(Asker asker, const std::shared_ptr<TaskItem>& task) {
    PrintRequest request;
    request.asker = asker;
    request.what = What::Task;
    request.task = task;
    // A group goes by its group path; a null task leaves the name empty.
    if (task) request.name = task->m_bGroup ? task->m_strGroupPath : task->m_strRipPath;
    return request;
}

PrintRequest PrintRequest::OfLayer() {
    PrintRequest request;
    request.asker = Asker::Unattended;
    request.what = What::Layer;
    return request;
}
