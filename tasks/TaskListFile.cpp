#include "tasks/TaskListFile.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"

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

namespace {

// Path, place in the file, the task's file, why.
constexpr int kTaskNotListed = 62547;

// Takes out the records no task can hold, each told with its place in the file.
void RefuseDamagedTasks(const std::string& path, TaskListLoad& load) {
    auto& tasks = load.file.tasks;
    size_t record = 0;
    for (auto it = tasks.begin(); it != tasks.end(); ++record) {
        const std::string fault = TaskRows::StoredTaskFault(**it);
        if (fault.empty()) {
            ++it;
            continue;
        }
        load.refused.push_back(platform::FillTextArgs(
            TaskTexts::Text(kTaskNotListed), {path, std::to_string(record + 1), (*it)->m_strRipPath, fault}));
        it = tasks.erase(it);
    }
}

}  // namespace

TaskListLoad Load(const std::string& path) {
    TaskListLoad load;
    load.file = TaskRecordFile::Read(path);
    // Damaged records are told by their place in the file, before any other
    // record leaves the list.
    RefuseDamagedTasks(path, load);
    std::erase_if(load.file.tasks, [](const auto& task) { return IsDriverTask(*task); });
    for (auto& task : load.file.tasks) {
        task->m_bSaved = 1;
        // The program ended (or fell) during its print: the print did not end whole.
        if (task->m_nStatusId == TaskItem::kStatusPrinting)
            task->m_nStatusId = TaskItem::kStatusSuspended;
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
