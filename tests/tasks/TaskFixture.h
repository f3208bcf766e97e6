/*
 * Supplies the task tests with sample tasks and with the bytes those tasks should become on disk.
 * DistinctTask fills a TaskItem, RecordByHand turns it into a 973-byte record through Put and
 * PutText, and FileByHand sets a count in front of such records. AsString then makes the bytes
 * comparable with file content read as text. A record is a snapshot, so a test changes the fields
 * of a task before it calls RecordByHand.
 */
#pragma once

// Tasks with a distinct value in every stored field, and their records laid
// out by hand, offset by offset, from the record's published layout (not from
// the writer's own table).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/TaskItem.h"

// The seed shifts most numbers and texts, so tasks of different seeds can be told apart after a
// load. The status, the direction and a few others stay the same for every seed. A one-digit seed
// keeps the time text in the form 01:02:0N.
inline TaskItem DistinctTask(int seed) {
    TaskItem t;
    t.m_nStatusId = 187;
    t.m_nPlanes = 4 + seed;
    t.m_nRows = 10000 + seed;
    t.m_nWidthDots = 7990 + seed;
    t.m_nBytesPerRow = 1000 + seed;
    t.m_nResolutionIndex = 2 + seed;
    t.m_nSpeedIndex = 3 + seed;
    t.m_nPassValue = 4 + seed;
    t.m_nDirectionIndex = 1;
    t.m_nVertCopies = 5 + seed;
    t.m_nHoriCopies = 6 + seed;
    t.m_nSourceKind = 0;
    t.m_nResumePass = 77 + seed;
    // Negative, so that a reader that loses the sign of a 32-bit field is noticed.
    t.m_nResumePosition = -123456 - seed;
    t.m_nFileXDpi = 720;
    t.m_nFileYDpi = 600 + seed;
    t.m_nModeValue = 2;
    t.m_nPassIndex = 7 + seed;
    t.m_nPrintTypeIndex = 8 + seed;
    t.m_nMirrorIndex = 1;
    t.m_nInterpIndex = 1;
    t.m_nCutFirstRow = 11 + seed;
    t.m_nCutLastRow = 9000 + seed;
    // Neither 0 nor 1: the record must hold 1 here, so copying the value as it stands would show.
    t.m_bCut = 5;
    // Four different bytes, which lie in the record as 04 03 02 01, so a wrong byte order shows.
    t.m_nReserved1 = 0x01020304;
    t.m_nReserved2 = -2;
    t.m_nBitsPerDot = 2;
    t.m_nMemberCopies = 3 + seed;
    t.m_nCutFirstByte = 12 + seed;
    t.m_nCutLastByte = 990 + seed;
    t.m_nPrintedCount = 9 + seed;
    t.m_strTimeText = "01:02:0" + std::to_string(seed);
    t.m_strPreviewPath = "/home/op/Works/海报_" + std::to_string(seed) + "_1234.jpg";
    t.m_strRipPath = "/jobs/海报" + std::to_string(seed) + ".prt";
    t.m_strSecondRipPath = "/jobs/white" + std::to_string(seed) + ".prn";
    t.m_fileStatus.created = 0x0000001122334455LL + seed;
    t.m_fileStatus.modified = 1700000000LL + seed;
    // Needs more than 32 bits, and its lower half has the top bit set: both a cut to four bytes
    // and a wrong sign extension would change it.
    t.m_fileStatus.size = 0x0000000280000030LL + seed;
    // Not stored: these must not reach the record.
    t.m_modeNumbers = {600, 4};
    t.m_bResume = 1;
    t.m_bPowerLost = 1;
    t.m_bSaved = 1;
    t.m_nPrintXDpi = 720;
    t.m_nPrintYDpi = 600;
    t.m_bBoardGen3 = 1;
    t.m_fCutWidth = 0.5f;
    t.m_fCutHeight = 0.25f;
    t.m_fileStatus.accessed = 42;
    t.m_fileStatus.fullName = "x";
    return t;
}

// Stores the lowest bytes first whatever the byte order of the machine: -2 cast to uint32_t
// becomes FE FF FF FF. The count may be 8 at most, as a shift by 64 is undefined. Writing past the
// end throws, through at().
inline void Put(std::vector<uint8_t>& b, size_t offset, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

// Copies no closing zero; the zeros the record was filled with end the text. The text must
// therefore be shorter than its array, and nothing here checks that.
inline void PutText(std::vector<uint8_t>& b, size_t offset, const std::string& text) {
    std::memcpy(b.data() + offset, text.data(), text.size());
}

// The 973 bytes of the task's record, field by field at the offsets of the layout.
inline std::vector<uint8_t> RecordByHand(const TaskItem& t) {
    std::vector<uint8_t> b(973, 0);
    Put(b, 0, static_cast<uint32_t>(t.m_nStatusId), 4);
    Put(b, 4, static_cast<uint32_t>(t.m_nPlanes), 4);
    Put(b, 8, static_cast<uint32_t>(t.m_nRows), 4);
    Put(b, 12, static_cast<uint32_t>(t.m_nWidthDots), 4);
    Put(b, 16, static_cast<uint32_t>(t.m_nBytesPerRow), 4);
    Put(b, 20, static_cast<uint32_t>(t.m_nResolutionIndex), 4);
    Put(b, 24, static_cast<uint32_t>(t.m_nSpeedIndex), 4);
    Put(b, 28, static_cast<uint32_t>(t.m_nPassValue), 4);
    Put(b, 32, static_cast<uint32_t>(t.m_nDirectionIndex), 4);
    Put(b, 36, static_cast<uint32_t>(t.m_nVertCopies), 4);
    Put(b, 40, static_cast<uint32_t>(t.m_nHoriCopies), 4);
    Put(b, 44, static_cast<uint32_t>(t.m_nSourceKind), 4);
    Put(b, 48, static_cast<uint32_t>(t.m_nResumePass), 4);
    Put(b, 52, static_cast<uint32_t>(t.m_nResumePosition), 4);
    Put(b, 56, static_cast<uint32_t>(t.m_nFileXDpi), 4);
    Put(b, 60, static_cast<uint32_t>(t.m_nFileYDpi), 4);
    Put(b, 64, static_cast<uint32_t>(t.m_nModeValue), 4);
    Put(b, 68, static_cast<uint32_t>(t.m_nPassIndex), 4);
    Put(b, 72, static_cast<uint32_t>(t.m_nPrintTypeIndex), 4);
    Put(b, 76, static_cast<uint32_t>(t.m_nMirrorIndex), 4);
    Put(b, 80, static_cast<uint32_t>(t.m_nInterpIndex), 4);
    Put(b, 84, static_cast<uint32_t>(t.m_nCutFirstRow), 4);
    Put(b, 88, static_cast<uint32_t>(t.m_nCutLastRow), 4);
    // The flag takes a single byte, so the integers after it start at odd offsets such as 93 and
    // 97, with no padding.
    b[92] = t.m_bCut ? 1 : 0;
    Put(b, 93, static_cast<uint32_t>(t.m_nReserved1), 4);
    Put(b, 97, static_cast<uint32_t>(t.m_nReserved2), 4);
    Put(b, 101, static_cast<uint32_t>(t.m_nBitsPerDot), 4);
    Put(b, 105, static_cast<uint32_t>(t.m_nMemberCopies), 4);
    Put(b, 109, static_cast<uint32_t>(t.m_nCutFirstByte), 4);
    Put(b, 113, static_cast<uint32_t>(t.m_nCutLastByte), 4);
    Put(b, 117, static_cast<uint32_t>(t.m_nPrintedCount), 4);
    // The text arrays take 40, 260, 260 and 260 bytes: 121 + 40 = 161, then 421, 681 and 941.
    PutText(b, 121, t.m_strTimeText);
    PutText(b, 161, t.m_strPreviewPath);
    PutText(b, 421, t.m_strRipPath);
    PutText(b, 681, t.m_strSecondRipPath);
    // These four bytes announce a time of eight bytes. Without them the reader takes a time of
    // four bytes, which shortens the record.
    Put(b, 941, 0x8000000A, 4);
    Put(b, 945, static_cast<uint64_t>(t.m_fileStatus.created), 8);
    Put(b, 953, 0x8000000A, 4);
    Put(b, 957, static_cast<uint64_t>(t.m_fileStatus.modified), 8);
    Put(b, 965, static_cast<uint64_t>(t.m_fileStatus.size), 8);
    return b;
}

// A task list or group file: the count, then the records.
inline std::vector<uint8_t> FileByHand(int32_t count, const std::vector<std::vector<uint8_t>>& records) {
    // The count is given apart from the records, so that a test can build a file whose count does
    // not match its content.
    std::vector<uint8_t> b(4);
    Put(b, 0, static_cast<uint32_t>(count), 4);
    for (const auto& r : records) b.insert(b.end(), r.begin(), r.end());
    return b;
}

inline std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
