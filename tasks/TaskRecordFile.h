#pragma once

// The framing of the task list file and of group files: an int32 count,
// then that many TaskRecords, nothing else.
//
// The count is never trusted on its own: a file is whole only when it holds
// exactly the records it announces and no byte more. A damaged file gives the
// records it holds whole, in order, and says what is wrong with the rest.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TaskItem.h"

struct TaskRecordFileRead {
    enum class Status {
        Whole,       // exactly the announced records
        Missing,     // no such file
        Unreadable,  // the file exists but cannot be read
        Damaged,     // the count and the bytes disagree; tasks holds the whole records
    };
    Status status = Status::Missing;
    int32_t announced = 0;  // the count at the start of the file
    std::vector<std::unique_ptr<TaskItem>> tasks;
    std::string message;    // names the file and what is wrong; empty when whole or missing
};

class TaskRecordFile {
public:
    static TaskRecordFileRead Read(const std::string& path);

    // Replaces the file by the count and the records of the tasks, in order.
    // The new file is written beside the old one and renamed over it, so a
    // failed write leaves the old file as it was. False, with the reason in
    // error (when given), when the file could not be written. Texts too long
    // for their arrays are cut (see TaskRecord).
    static bool Write(const std::string& path, const std::vector<const TaskItem*>& tasks,
                      std::string* error = nullptr);
};
