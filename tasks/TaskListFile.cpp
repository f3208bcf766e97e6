#include "tasks/TaskListFile.h"

#include <algorithm>

#include "tasks/GroupTaskFile.h"

namespace TaskListFile {

bool IsDriverTask(const TaskItem& task) { return task.m_strRipPath == "RIP"; }

bool Save(const std::string& path, const std::vector<const TaskItem*>& tasks,
          std::string* error) {
    std::vector<const TaskItem*> saved;
    for (const TaskItem* task : tasks) {
        if (task->m_bSaved && !IsDriverTask(*task)) saved.push_back(task);
    }
    return TaskRecordFile::Write(path, saved, error);
}

TaskListLoad Load(const std::string& path) {
    TaskListLoad load;
    load.file = TaskRecordFile::Read(path);
    std::erase_if(load.file.tasks, [](const auto& task) { return IsDriverTask(*task); });
    for (auto& task : load.file.tasks) {
        task->m_bSaved = 1;
        task->m_bGroup = 0;
        task->m_strGroupPath.clear();
        if (GroupTaskFile::IsGroupFileName(task->m_strRipPath)) {
            task->m_strGroupPath = GroupTaskFile::PathOf(task->m_strRipPath);
            task->m_bGroup = 1;
            load.groupCounter =
                std::max(load.groupCounter, GroupTaskFile::GroupNumberOf(task->m_strRipPath));
        }
    }
    return load;
}

}  // namespace TaskListFile
