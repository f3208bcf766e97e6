/*
 * Checks the single record: where the writer puts each field, what the reader takes back, and how
 * many bytes it reports as used. Most tests set RecordByHand against TaskRecord, so a wrong offset
 * shared by reader and writer still shows. The others cover records of other lengths: shorter ones
 * with four-byte times, bytes that end too early, and texts longer than their arrays.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "tasks/TaskRecord.h"

namespace {

// Drops the result of Write, which tells whether a text was cut. The texts of DistinctTask fit, so
// nothing is lost for its callers.
std::vector<uint8_t> Written(const TaskItem& task) {
    std::vector<uint8_t> out;
    TaskRecord::Write(task, out);
    return out;
}

// Uses EXPECT and not ASSERT, so one run names every field that differs. A field added to the
// record has to be added here as well, or a loss in reading it is seen only in the byte
// comparison.
void ExpectStoredFieldsEqual(const TaskItem& a, const TaskItem& b) {
    EXPECT_EQ(a.m_nStatusId, b.m_nStatusId);
    EXPECT_EQ(a.m_nPlanes, b.m_nPlanes);
    EXPECT_EQ(a.m_nRows, b.m_nRows);
    EXPECT_EQ(a.m_nWidthDots, b.m_nWidthDots);
    EXPECT_EQ(a.m_nBytesPerRow, b.m_nBytesPerRow);
    EXPECT_EQ(a.m_nResolutionIndex, b.m_nResolutionIndex);
    EXPECT_EQ(a.m_nSpeedIndex, b.m_nSpeedIndex);
    EXPECT_EQ(a.m_nPassValue, b.m_nPassValue);
    EXPECT_EQ(a.m_nDirectionIndex, b.m_nDirectionIndex);
    EXPECT_EQ(a.m_nVertCopies, b.m_nVertCopies);
    EXPECT_EQ(a.m_nHoriCopies, b.m_nHoriCopies);
    EXPECT_EQ(a.m_nSourceKind, b.m_nSourceKind);
    EXPECT_EQ(a.m_nResumePass, b.m_nResumePass);
    EXPECT_EQ(a.m_nResumePosition, b.m_nResumePosition);
    EXPECT_EQ(a.m_nFileXDpi, b.m_nFileXDpi);
    EXPECT_EQ(a.m_nFileYDpi, b.m_nFileYDpi);
    EXPECT_EQ(a.m_nModeValue, b.m_nModeValue);
    EXPECT_EQ(a.m_nPassIndex, b.m_nPassIndex);
    EXPECT_EQ(a.m_nPrintTypeIndex, b.m_nPrintTypeIndex);
    EXPECT_EQ(a.m_nMirrorIndex, b.m_nMirrorIndex);
    EXPECT_EQ(a.m_nInterpIndex, b.m_nInterpIndex);
    EXPECT_EQ(a.m_nCutFirstRow, b.m_nCutFirstRow);
    EXPECT_EQ(a.m_nCutLastRow, b.m_nCutLastRow);
    // Compared as set or not set: the original holds 5, and the record gives back 1.
    EXPECT_EQ(a.m_bCut != 0, b.m_bCut != 0);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_nReserved2, b.m_nReserved2);
    EXPECT_EQ(a.m_nBitsPerDot, b.m_nBitsPerDot);
    EXPECT_EQ(a.m_nMemberCopies, b.m_nMemberCopies);
    EXPECT_EQ(a.m_nCutFirstByte, b.m_nCutFirstByte);
    EXPECT_EQ(a.m_nCutLastByte, b.m_nCutLastByte);
    EXPECT_EQ(a.m_nPrintedCount, b.m_nPrintedCount);
    EXPECT_EQ(a.m_strTimeText, b.m_strTimeText);
    EXPECT_EQ(a.m_strPreviewPath, b.m_strPreviewPath);
    EXPECT_EQ(a.m_strRipPath, b.m_strRipPath);
    EXPECT_EQ(a.m_strSecondRipPath, b.m_strSecondRipPath);
    EXPECT_EQ(a.m_fileStatus.created, b.m_fileStatus.created);
    EXPECT_EQ(a.m_fileStatus.modified, b.m_fileStatus.modified);
    EXPECT_EQ(a.m_fileStatus.size, b.m_fileStatus.size);
}

}  // namespace

TEST(TaskRecord, WritesEveryFieldAtItsOffset) {
    for (int seed : {0, 1, 7}) {
        const TaskItem task = DistinctTask(seed);
        const std::vector<uint8_t> record = Written(task);
        // Ends the test on a wrong size, before record[92] is read.
        ASSERT_EQ(record.size(), 973u);
        EXPECT_EQ(record, RecordByHand(task)) << "seed " << seed;
        EXPECT_EQ(record[92], 1) << "a cut flag of 5 is written as 1";
    }
}

TEST(TaskRecord, ReadsStoredFieldsOnlyAndWritesTheSameBytesAgain) {
    const TaskItem original = DistinctTask(3);
    const std::vector<uint8_t> bytes = RecordByHand(original);
    TaskItem read;
    // Read returns the number of bytes it used, which is how a caller finds the start of the next
    // record.
    ASSERT_EQ(TaskRecord::Read(bytes.data(), bytes.size(), read), 973u);
    ExpectStoredFieldsEqual(read, original);
    EXPECT_EQ(read.m_bCut, 1);
    // What the record does not hold keeps its fresh value.
    EXPECT_TRUE(read.m_modeNumbers.empty());
    EXPECT_EQ(read.m_bResume, 0);
    EXPECT_EQ(read.m_bPowerLost, 0);
    EXPECT_EQ(read.m_bSaved, 0);
    EXPECT_EQ(read.m_nPrintXDpi, 0);
    EXPECT_EQ(read.m_bBoardGen3, 0);
    EXPECT_EQ(read.m_fCutWidth, 1.0f);
    EXPECT_EQ(read.m_fileStatus.accessed, 0);
    EXPECT_EQ(Written(read), bytes);
}

TEST(TaskRecord, AnyNonZeroCutByteReadsAsSet) {
    std::vector<uint8_t> bytes = RecordByHand(DistinctTask(0));
    // 0x80 and 0xFF are negative as signed bytes; they must still give 1, neither 0 nor the stored
    // value.
    for (uint8_t stored : {0x00, 0x01, 0x80, 0xFF}) {
        bytes[92] = stored;
        TaskItem read;
        ASSERT_EQ(TaskRecord::Read(bytes.data(), bytes.size(), read), 973u);
        EXPECT_EQ(read.m_bCut, stored ? 1 : 0) << int{stored};
    }
}

// A time is stored either as the four bytes 0x8000000A followed by eight bytes, or bare, as four
// bytes alone. Each bare time makes the record 8 bytes shorter: 973, 965, 957. The size after the
// times moves forward accordingly, so it cannot be read at a fixed offset.
TEST(TaskRecord, ABareTimeIsAThirtyTwoBitValueAndShortensTheRecord) {
    const TaskItem task = DistinctTask(2);
    const std::vector<uint8_t> full = RecordByHand(task);
    // Both times bare: 941 + 4 + 4 + 8 bytes.
    std::vector<uint8_t> both(full.begin(), full.begin() + 941);
    // Lowest byte first, this is 0xFFFFFFF0. It has to be widened with its sign, or it would come
    // out as 4294967280.
    for (uint8_t b : {0xF0, 0xFF, 0xFF, 0xFF}) both.push_back(b);  // -16
    for (uint8_t b : {0xE8, 0x03, 0x00, 0x00}) both.push_back(b);  // 1000
    // Continues from offset 965 of the full record, behind both long times, with the eight bytes
    // of the size.
    both.insert(both.end(), full.begin() + 965, full.end());
    TaskItem read;
    ASSERT_EQ(TaskRecord::Read(both.data(), both.size(), read), 957u);
    EXPECT_EQ(read.m_fileStatus.created, -16);
    EXPECT_EQ(read.m_fileStatus.modified, 1000);
    EXPECT_EQ(read.m_fileStatus.size, task.m_fileStatus.size);

    // Only the second bare: 965 bytes.
    std::vector<uint8_t> second(full.begin(), full.begin() + 953);
    // Differs from the announcing value 0x8000000A in its lowest byte alone, so a reader that
    // looks at less than all four bytes would take it for a long time.
    for (uint8_t b : {0x00, 0x00, 0x00, 0x80}) second.push_back(b);  // INT32_MIN
    second.insert(second.end(), full.begin() + 965, full.end());
    TaskItem read2;
    ASSERT_EQ(TaskRecord::Read(second.data(), second.size(), read2), 965u);
    EXPECT_EQ(read2.m_fileStatus.created, task.m_fileStatus.created);
    EXPECT_EQ(read2.m_fileStatus.modified, INT32_MIN);
}

TEST(TaskRecord, BytesEndingInsideTheRecordReadNothingWhole) {
    const std::vector<uint8_t> bytes = RecordByHand(DistinctTask(0));
    // The ends fall before and inside the first integer, right before the cut flag at 92, inside
    // the preview path, inside the 0x8000000A at 941, one byte before the end of the first time
    // and one byte before the end of the record. A result of 0 stands for no whole record.
    for (size_t size : {size_t{0}, size_t{3}, size_t{92}, size_t{300}, size_t{944}, size_t{952},
                        size_t{972}}) {
        TaskItem read;
        EXPECT_EQ(TaskRecord::Read(bytes.data(), size, read), 0u) << size;
    }
}

TEST(TaskRecord, TextsTooLongForTheirArraysAreCutAtACharacterBoundary) {
    struct Case {
        const char* what;
        std::string text;
        size_t array;
        std::string fitted;
    };
    const std::string han = "海";  // three bytes
    std::string hans;
    for (int i = 0; i < 100; ++i) hans += han;
    std::string hansFitted;
    // An array of 260 leaves 259 bytes for text, as one is kept for the closing zero.
    for (int i = 0; i < 86; ++i) hansFitted += han;  // 258 bytes: an 87th would need 261
    const std::string four = "\xF0\x9F\x96\xA8";   // a four-byte character
    const Case cases[] = {
        {"fits", "12:00", 40, "12:00"},
        {"exactly the room", std::string(39, 'a'), 40, std::string(39, 'a')},
        {"one byte over", std::string(40, 'a'), 40, std::string(39, 'a')},
        {"three-byte characters", hans, 260, hansFitted},
        {"four-byte character across the end", std::string(37, 'a') + four, 40,
         std::string(37, 'a')},
        {"a zero ends the text", std::string("ab\0cd", 5), 40, "ab"},
    };
    // In the case with the four-byte character, 37 + 4 = 41 bytes exceed the room of 39. Two of
    // its bytes would still fit, but the character is dropped whole.
    for (const Case& c : cases) {
        EXPECT_EQ(TaskRecord::FitText(c.text, c.array), c.fitted) << c.what;
    }

    TaskItem task = DistinctTask(0);
    std::vector<uint8_t> out;
    EXPECT_TRUE(TaskRecord::Write(task, out));
    // 259 - 6 = 253 bytes remain after /jobs/, enough for 84 characters of three bytes. That makes
    // the 252 below and a stored text of 258 bytes.
    task.m_strRipPath = "/jobs/" + hans;  // 306 bytes
    out.clear();
    EXPECT_FALSE(TaskRecord::Write(task, out)) << "a cut is reported";
    ASSERT_EQ(out.size(), 973u);
    const std::string stored(reinterpret_cast<const char*>(out.data()) + 421);  // up to its zero
    EXPECT_EQ(stored, "/jobs/" + hansFitted.substr(0, 252));
    // The array runs from 421 to 680. The text ends at 678, so both the byte after it and the last
    // byte of the array must be zero.
    EXPECT_EQ(out[421 + 258], 0);
    EXPECT_EQ(out[680], 0);
    TaskItem read;
    ASSERT_EQ(TaskRecord::Read(out.data(), out.size(), read), 973u);
    // The shortened text reads back as it was stored; the rest of the long path is lost, which is
    // why Write reports the cut.
    EXPECT_EQ(read.m_strRipPath, stored);
}
