/*
 * Converts a TaskItem to and from its binary record by walking one table, kFields, in both
 * directions. Write and Read therefore share the field order, and a change to the table changes
 * the file format for both. Each field carries a member pointer that says where in the task, or in
 * its file status, the value lives. Records follow one another without separators, so Read tells
 * how many bytes it used.
 */
#include "tasks/TaskRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// A new kind needs a case in FieldBytes, WriteField and ReadField alike.
enum class Kind { Int32, Flag, Text, Time, Size };

// One field of the record. Only the member of the field's kind is set.
struct RecordField {
    // The helper functions below fill this struct by position, so reordering its members would
    // break them.
    Kind kind;
    int32_t TaskItem::*number = nullptr;
    uint8_t TaskItem::*flag = nullptr;
    std::string TaskItem::*text = nullptr;
    int64_t TaskFileStatus::*time = nullptr;
    size_t arraySize = 0;  // texts
};

constexpr RecordField Int(int32_t TaskItem::*member) { return {Kind::Int32, member}; }
constexpr RecordField Flag(uint8_t TaskItem::*member) { return {Kind::Flag, nullptr, member}; }
constexpr RecordField Text(std::string TaskItem::*member, size_t size) {
    return {Kind::Text, nullptr, nullptr, member, nullptr, size};
}
constexpr RecordField Time(int64_t TaskFileStatus::*member) {
    return {Kind::Time, nullptr, nullptr, nullptr, member};
}
// Needs no member pointer: the read and write code names m_fileStatus.size directly.
constexpr RecordField Size() { return {Kind::Size}; }

// The record's fields in file order.
constexpr RecordField kFields[] = {
    Int(&TaskItem::m_nStatusId),        // 0
    Int(&TaskItem::m_nPlanes),          // 4
    Int(&TaskItem::m_nRows),            // 8
    Int(&TaskItem::m_nWidthDots),       // 12
    Int(&TaskItem::m_nBytesPerRow),     // 16
    Int(&TaskItem::m_nResolutionIndex), // 20
    Int(&TaskItem::m_nSpeedIndex),      // 24
    Int(&TaskItem::m_nPassValue),       // 28
    Int(&TaskItem::m_nDirectionIndex),  // 32
    Int(&TaskItem::m_nVertCopies),      // 36
    Int(&TaskItem::m_nHoriCopies),      // 40
    Int(&TaskItem::m_nSourceKind),      // 44
    Int(&TaskItem::m_nResumePass),      // 48
    Int(&TaskItem::m_nResumePosition),  // 52
    Int(&TaskItem::m_nFileXDpi),        // 56
    Int(&TaskItem::m_nFileYDpi),        // 60
    Int(&TaskItem::m_nModeValue),       // 64
    Int(&TaskItem::m_nPassIndex),       // 68
    Int(&TaskItem::m_nPrintTypeIndex),  // 72
    Int(&TaskItem::m_nMirrorIndex),     // 76
    Int(&TaskItem::m_nInterpIndex),     // 80
    Int(&TaskItem::m_nCutFirstRow),     // 84
    Int(&TaskItem::m_nCutLastRow),      // 88
    Flag(&TaskItem::m_bCut),            // 92
    Int(&TaskItem::m_nReserved1),       // 93
    Int(&TaskItem::m_nReserved2),       // 97
    Int(&TaskItem::m_nBitsPerDot),      // 101
    Int(&TaskItem::m_nMemberCopies),    // 105
    Int(&TaskItem::m_nCutFirstByte),    // 109
    Int(&TaskItem::m_nCutLastByte),     // 113
    Int(&TaskItem::m_nPrintedCount),    // 117
    Text(&TaskItem::m_strTimeText, 40),        // 121
    Text(&TaskItem::m_strPreviewPath, 260),    // 161
    Text(&TaskItem::m_strRipPath, 260),        // 421
    Text(&TaskItem::m_strSecondRipPath, 260),  // 681
    Time(&TaskFileStatus::created),     // 941
    Time(&TaskFileStatus::modified),    // 953
    Size(),                             // 965
};

// Gives the size as written. A time counts as 12 bytes here, though ReadField also accepts one of
// 4.
constexpr size_t FieldBytes(const RecordField& field) {
    switch (field.kind) {
        case Kind::Int32: return 4;
        case Kind::Flag: return 1;
        case Kind::Text: return field.arraySize;
        case Kind::Time: return 12;
        case Kind::Size: return 8;
    }
    return 0;
}

constexpr size_t RecordBytes() {
    size_t total = 0;
    for (const RecordField& field : kFields) total += FieldBytes(field);
    return total;
}
// Stops the build when a table change alters the record's length. The last field starts at 965 and
// takes 8 bytes, which makes 973. Swapping two fields of equal size goes unnoticed here.
static_assert(RecordBytes() == TaskRecord::kSize);

// Low byte first, whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t GetLe(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    // Widened to 64 bits before the shift, since a byte promoted to int could not be shifted by up
    // to 56.
    for (int i = 0; i < bytes; ++i) value |= uint64_t{p[i]} << (8 * i);
    return value;
}

void WriteField(const RecordField& field, const TaskItem& task, std::vector<uint8_t>& out,
                bool& cut) {
    switch (field.kind) {
        case Kind::Int32:
            PutLe(out, static_cast<uint32_t>(task.*field.number), 4);
            break;
        case Kind::Flag:
            out.push_back(task.*field.flag != 0 ? 1 : 0);
            break;
        case Kind::Text: {
            const std::string& text = task.*field.text;
            const std::string fitted = TaskRecord::FitText(text, field.arraySize);
            // Once set it stays set, so one shortened text marks the whole record.
            cut = cut || fitted.size() != text.size();
            out.insert(out.end(), fitted.begin(), fitted.end());
            // FitText leaves at least one byte of the array free, so this padding also ends the
            // text with a zero.
            out.insert(out.end(), field.arraySize - fitted.size(), 0);
            break;
        }
        case Kind::Time:
            // The marker announces the 8-byte time that follows; ReadField would otherwise take
            // these 4 bytes for a time of their own.
            PutLe(out, TaskRecord::kTimeMarker, 4);
            PutLe(out, static_cast<uint64_t>(task.m_fileStatus.*field.time), 8);
            break;
        case Kind::Size:
            PutLe(out, static_cast<uint64_t>(task.m_fileStatus.size), 8);
            break;
    }
}

// Reads one field at p; gives the bytes taken, 0 when fewer than needed are left.
size_t ReadField(const RecordField& field, const uint8_t* p, size_t left, TaskItem& task) {
    switch (field.kind) {
        case Kind::Int32:
            if (left < 4) return 0;
            task.*field.number = static_cast<int32_t>(GetLe(p, 4));
            return 4;
        case Kind::Flag:
            if (left < 1) return 0;
            task.*field.flag = p[0] != 0 ? 1 : 0;
            return 1;
        case Kind::Text: {
            if (left < field.arraySize) return 0;
            const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, field.arraySize));
            // The search stops at the array's end, so a text that fills its array without a zero
            // is taken at full length.
            const size_t length = end ? static_cast<size_t>(end - p) : field.arraySize;
            task.*field.text = std::string(reinterpret_cast<const char*>(p), length);
            return field.arraySize;
        }
        // Two forms are read: the marker followed by a 64-bit time, or a lone 32-bit time. With
        // both times short the record is 957 bytes instead of 973, so the offsets noted in the
        // table hold past the first time only for the long form.
        case Kind::Time: {
            if (left < 4) return 0;
            const auto first = static_cast<uint32_t>(GetLe(p, 4));
            if (first != TaskRecord::kTimeMarker) {
                // Goes through int32_t so that a negative short time keeps its sign when widened.
                task.m_fileStatus.*field.time = static_cast<int32_t>(first);
                return 4;
            }
            if (left < 12) return 0;
            task.m_fileStatus.*field.time = static_cast<int64_t>(GetLe(p + 4, 8));
            return 12;
        }
        case Kind::Size:
            if (left < 8) return 0;
            task.m_fileStatus.size = static_cast<int64_t>(GetLe(p, 8));
            return 8;
    }
    return 0;
}

}  // namespace

// Gives the part of a text that the record can hold, keeping one byte for the closing zero: an
// array of 260 takes 259 bytes. Sizes are bytes, not characters, and an array size of 0 gives an
// empty text.
std::string TaskRecord::FitText(const std::string& text, size_t arraySize) {
    const size_t room = arraySize > 0 ? arraySize - 1 : 0;
    // A zero byte inside the text ends it in the record anyway.
    const size_t length = std::min(text.find('\0'), text.size());
    if (length <= room) return text.substr(0, length);
    // The first byte left out must not continue a character begun before it.
    size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // A three-byte UTF-8 character starting at byte 258 does not fit in 259 bytes: the loop steps
    // back from byte 259 to its lead byte, and 258 bytes are kept.
    return text.substr(0, end);
}

// Appends to out without clearing it, so records can be gathered in one buffer. False means that a
// text lost bytes; the record is still there at its full length.
bool TaskRecord::Write(const TaskItem& task, std::vector<uint8_t>& out) {
    bool cut = false;
    for (const RecordField& field : kFields) WriteField(field, task, out, cut);
    return !cut;
}

// Returns the bytes used, by which a caller can step to the next record, or 0 when the data ends
// too early. Fields read before that point have already been stored in the task, so after a 0 it
// is only partly filled.
size_t TaskRecord::Read(const uint8_t* data, size_t size, TaskItem& task) {
    size_t at = 0;
    for (const RecordField& field : kFields) {
        // No field takes more than the bytes left, so size - at cannot wrap below zero.
        const size_t took = ReadField(field, data + at, size - at, task);
        if (took == 0) return 0;
        at += took;
    }
    return at;
}
