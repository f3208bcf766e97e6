#pragma once

// TaskRecord: the stored form of one task in the task list file and in group
// files. 973 bytes, little-endian, no padding; the fields in a fixed order
// (see the table in TaskRecord.cpp). Texts are zero-ended in fixed arrays.
//
// A file time is written as the marker 0x8000000A and a 64-bit value; a
// record from an older writer may hold a bare 32-bit time instead, so a
// record read back is 973 bytes or 8 or 16 bytes shorter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TaskItem.h"

class TaskRecord {
public:
    static constexpr size_t kSize = 973;
    static constexpr uint32_t kTimeMarker = 0x8000000A;

    // Appends the task's record. A text longer than its array (less the
    // ending zero) is cut at a character boundary; gives false when one was.
    static bool Write(const TaskItem& task, std::vector<uint8_t>& out);

    // Reads one record from the bytes at data (size bytes available) into the
    // task's stored fields. Gives the bytes the record took, or 0 when the
    // bytes end before the record does (the task is then partly filled).
    static size_t Read(const uint8_t* data, size_t size, TaskItem& task);

    // The text as it fits an array of arraySize bytes with its ending zero:
    // at most arraySize - 1 bytes, never ending inside a UTF-8 character.
    static std::string FitText(const std::string& text, size_t arraySize);
};
