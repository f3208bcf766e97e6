#pragma once

// Where the task list keeps its files: the works folder ("Works" in the
// program folder) with the previews and "Tasks.dat", and the groups folder
// ("Works/Groups") with the group files.

#include <string>

#include "engine/TaskItem.h"

namespace TaskFolders {

std::string WorksFolder();
std::string GroupsFolder();
// The task list file, "Tasks.dat" in the works folder.
std::string TaskListPath();

// Creates both folders when missing (an existing folder is no error).
void MakeTaskFolders();

// Empties a folder: removes every file and subfolder in it; the folder
// itself stays. Nothing for an empty name. Links are removed, never followed.
void ClearWorksFolder(const std::string& folder);

// Removes the task's colour preview and, when its path is longer than four
// characters, the white and original companions. Missing files are no error.
void DeleteTaskPreviews(const TaskItem& task);

}  // namespace TaskFolders
