#pragma once

// Group files: the members of a group task, framed as the task list file is
// (a count, then one task record per member), in the groups folder under a
// name "Group%04d_%d%d.prtm" that carries the group's number. A group task's
// RIP path holds that bare name.

#include <memory>
#include <string>
#include <vector>

#include "engine/TaskItem.h"
#include "tasks/TaskRecordFile.h"

namespace GroupTaskFile {

// "Group%04d_%d%d.prtm" of the group number and two numbers that tell files
// of one group number apart.
std::string FileName(int groupNumber, int first, int second);

// A RIP path names a group file when its last four characters are exactly
// "prtm" (letters of another case name an ordinary file).
bool IsGroupFileName(const std::string& ripPath);

// The group number a group file name carries: the four characters after
// "Group", read as a number.
int GroupNumberOf(const std::string& name);

// The full path of a group file of that bare name, in the groups folder.
std::string PathOf(const std::string& name);

// Writes every member, in order (see TaskRecordFile::Write).
bool Save(const std::string& path, const std::vector<const TaskItem*>& members,
          std::string* error = nullptr);

// Reads the members of the group task. Each member is marked a saved group
// member without a group file of its own, and prints at the group's
// resolution. A damaged file gives its whole records (see TaskRecordFile).
// A member whose copies or sizes no task takes is left out, so that a
// damaged count cannot make the print repeat it billions of times; each is
// told in refused, with its place in the file.
TaskRecordFileRead Load(const std::string& path, const TaskItem& group,
                        std::vector<std::string>* refused = nullptr);

}  // namespace GroupTaskFile
