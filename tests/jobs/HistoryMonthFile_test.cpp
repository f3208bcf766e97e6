/*
 * Appends print jobs to the monthly history files in a temporary program folder and compares the
 * resulting bytes and return values. The fixture rebuilds the settings singleton and fills one
 * task; a test alters that task, appends through HistoryMonthFile and reads the month's file back.
 * For a file job the end time picks the month's file and opens the line, while the start time
 * closes it. The append returns the copies to count and leaves the task's own count alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "jobs/HistoryMonthFile.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HistoryTime At(int y, int mo, int d, int h, int mi, int s) { return {y, mo, d, h, mi, s}; }

class HistoryTest : public ::testing::Test {
protected:
    // The ini is in the folder before GetInstance runs, and any instance left from before is
    // dropped first, so settings of another test cannot leak in.
    HistoryTest() {
        home.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
        CGlobalParam::DestroyInstance();
        store = CGlobalParam::GetInstance();
        // m_nPassIndex looks into this list: index 2 picks "4", written as 04, and an index past
        // the five entries is written as 00.
        store->ToTalPassList = {"1", "2", "4", "8", "16"};
        task.m_strRipPath = "/jobs/Poster A.prt";
        task.m_nPassIndex = 2;
        task.m_nDirectionIndex = 1;
        task.m_nPrintXDpi = 720;
        task.m_nPrintYDpi = 600;
        // 2 across x 3 down makes the 6 copies the tests expect when a job counts.
        task.m_nHoriCopies = 2;
        task.m_nVertCopies = 3;
        // Not zero, so that a changed count would show.
        task.m_nPrintedCount = 1;
    }
    // The body runs before the members go, so the singleton is destroyed while the folder still
    // exists.
    ~HistoryTest() override { CGlobalParam::DestroyInstance(); }

    std::string Month(const char* name) const { return home.Read(std::string("History/") + name); }

    TempProgramFolder home;
    CGlobalParam* store = nullptr;
    TaskItem task;
    // Start and end lie on either side of a month's end, which shows which of the two picks the
    // file.
    const HistoryTime start = At(2024, 1, 31, 23, 50, 7);
    const HistoryTime end = At(2024, 2, 1, 0, 0, 5);
};

}  // namespace

TEST_F(HistoryTest, TheFileJobLineHoldsItsEightFieldsAndEndsInTextMode) {
    HistoryMonthFile::AppendFileJob(task, *store, 12.5, 40, 50, start, end);
    // 4-pass mode, direction 1, 12.5 sqm x 40/50, 80 %; written on the first
    // of February, so into February's file though the job began in January.
    EXPECT_EQ(Month("202402.dat"),
              "20240201000005>Poster A.prt>04>01>720X600>10.00>80.0>20240131235007\r\r\n");
    EXPECT_FALSE(home.Exists("History/202401.dat"));
}

TEST_F(HistoryTest, LinesAreAppendedNeverTruncated) {
    HistoryMonthFile::AppendFileJob(task, *store, 1.0, 50, 50, start, end);
    // The name is cut after a backslash as well as after a slash, whatever the platform's own
    // separator is.
    task.m_strRipPath = "C:\\RIP\\Out\\banner.prn";
    task.m_nPassIndex = 9;  // beyond the list: 0 passes
    // 60 of 50 passes: the area follows the ratio, 3.0 x 60 / 50 = 3.60, but the percent stops at
    // 100.0.
    HistoryMonthFile::AppendFileJob(task, *store, 3.0, 60, 50, start, At(2024, 2, 9, 13, 4, 5));
    EXPECT_EQ(Month("202402.dat"),
              "20240201000005>Poster A.prt>04>01>720X600>1.00>100.0>20240131235007\r\r\n"
              "20240209130405>banner.prn>00>01>720X600>3.60>100.0>20240131235007\r\r\n");
}

TEST_F(HistoryTest, OnlyMoreThanNinetyPercentOfAWholeImageCountsItsCopies) {
    struct Case {
        int done;
        int total;
        bool cut;
        int copies;
        const char* percent;
    };
    // The limit is strict: 45/50 is exactly 90 % and counts nothing, 46/50 is 92 % and counts 2 x
    // 3 = 6. A cut image counts nothing at the same 92 %. A total of 0 gives zero area and percent
    // instead of a division by zero.
    const Case cases[] = {
        {45, 50, false, 0, ">90.0>"},
        {46, 50, false, 6, ">92.0>"},
        {46, 50, true, 0, ">92.0>"},
        {9, 10, false, 0, ">90.0>"},
        {91, 100, false, 6, ">91.0>"},
        {0, 0, false, 0, ">0.00>0.0>"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the cut flag does not carry over.
        TaskItem t = task;
        t.m_bCut = c.cut ? 1 : 0;
        const int copies = HistoryMonthFile::AppendFileJob(t, *store, 2.0, c.done, c.total, start,
                                                           end);
        EXPECT_EQ(copies, c.copies) << c.done << "/" << c.total;
        EXPECT_EQ(t.m_nPrintedCount, 1) << "the task list counts them, not the history";
        const HistoryRecord record =
            HistoryMonthFile::FileJobRecord(t, *store, 2.0, c.done, c.total, start, end);
        EXPECT_NE(record.FileJobLine().find(c.percent), std::string::npos)
            << record.FileJobLine();
    }
}

TEST_F(HistoryTest, FileNamesNeverBreakTheLine) {
    struct Case {
        const char* path;
        const char* name;
    };
    // '>' parts the fields and a line break ends the record, so each such character becomes one
    // '_': CR LF gives two. Other characters, Chinese ones included, stay as they are.
    const Case cases[] = {
        {"plain.prt", "plain.prt"},
        {"/a/b/c.prt", "c.prt"},
        {"D:\\jobs\\c.prt", "c.prt"},
        {"RIP", "RIP"},
        {"/jobs/a>b.prt", "a_b.prt"},
        {"/jobs/two\r\nlines\n.prt", "two__lines_.prt"},
        {"/jobs/海报.prt", "海报.prt"},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryFileName(c.path), c.name) << c.path;

    task.m_strRipPath = "/jobs/x>y\nz.prt";
    HistoryMonthFile::AppendFileJob(task, *store, 1.0, 1, 1, start, end);
    const std::string file = Month("202402.dat");
    // Seven separators mean eight fields, and one line feed means one record, despite both
    // characters being in the path.
    EXPECT_EQ(std::count(file.begin(), file.end(), '>'), 7);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);
}

TEST_F(HistoryTest, DriverJobsWriteTheShortLine) {
    task.m_strRipPath = "RIP";
    // The short line has four fields and a date without time: 4.0 x 3 / 4 = 3.00 at 75.0 %. A
    // total of 0 again gives zeros.
    EXPECT_TRUE(HistoryMonthFile::AppendDriverJob(task, 4.0, 3, 4, At(2023, 12, 5, 8, 9, 10)));
    EXPECT_TRUE(HistoryMonthFile::AppendDriverJob(task, 4.0, 3, 0, At(2023, 12, 6, 8, 9, 10)));
    EXPECT_EQ(Month("202312.dat"), "20231205>RIP>3.00>75.0\r\r\n20231206>RIP>0.00>0.0\r\r\n");
}

TEST_F(HistoryTest, TimesThatCannotBeFormedAndTheLocalClock) {
    EXPECT_EQ(HistoryTime{}.Stamp(), "00000000-1-1-1");
    const std::time_t when = 1700000000;
    std::tm local {};
    // The expected parts come from the C library, so the test holds in any time zone.
    ASSERT_NE(::localtime_r(&when, &local), nullptr);
    const HistoryTime t = HistoryTime::FromEpoch(when);
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_EQ(t.month, local.tm_mon + 1);
    EXPECT_EQ(t.second, local.tm_sec);
}

TEST_F(HistoryTest, AFileThatCannotBeOpenedLosesTheLineOnly) {
    // A folder where the month's file should be.
    home.Write("History/202402.dat/x", "");
    const int copies = HistoryMonthFile::AppendFileJob(task, *store, 1.0, 50, 50, start, end);
    EXPECT_EQ(copies, 6) << "the copies count though the line is lost";
    // Append itself reports the failure, which AppendFileJob does not show in its count of copies.
    EXPECT_FALSE(HistoryMonthFile::Append("x\r\n", end));
}
