#pragma once

// The task list file "Tasks.dat": the saved tasks of the task list, in row
// order. The task list view saves it after every change of its saved tasks
// and loads it once at start-up.

#include <string>
#include <vector>

#include "engine/TaskItem.h"
#include "tasks/TaskRecordFile.h"

struct TaskListLoad {
    TaskRecordFileRead file;  // status, message and the tasks read, in order
    int groupCounter = 0;     // the highest group number among the group tasks read
    // One line per record whose values no task can hold (see
    // TaskRows::StoredTaskFault): naming the record and why. Such a record is
    // not among the tasks.
    std::vector<std::string> refused;
};

namespace TaskListFile {

// A print-queue job's task ("RIP"): its data came as a stream that is gone
// once the job ended and no file of it is kept, so it cannot be printed again
// and has no place in the task list file.
bool IsDriverTask(const TaskItem& task);

// Writes the tasks whose m_bSaved is set, in list order, with their number
// as the count; a print-queue job's task is never written. The old file
// stays when the write fails.
bool Save(const std::string& path, const std::vector<const TaskItem*>& tasks,
          std::string* error = nullptr);

// Reads the file. Every task read is saved; a task whose RIP path names a
// group file becomes a group task with its group file in the groups folder,
// and its group number raises the counter. A print-queue job's task (written
// by an earlier version) is dropped. A missing file or a count of 0 gives no
// task: the caller then empties the works folder of an earlier run. A record
// with values outside what a task takes is left out and told in `refused`.
// A task stored while it printed reads as suspended: no print of this run
// goes on with it.
TaskListLoad Load(const std::string& path);

}  // namespace TaskListFile
