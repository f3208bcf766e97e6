/*
 * Checks the dated log files by writing lines at fixed local times and reading the files back byte
 * for byte from a temporary program folder. LocalTime supplies the moments, so the file names and
 * stamps are known beforehand; the fixture makes the Test folder, without which nothing is
 * written.
 */
#include "config/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/TempProgramFolder.h"

namespace {

// Local time of the given calendar moment.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // With -1, mktime works out for itself whether summer time holds; the 0 left by tm{} would
    // claim winter time and could shift a summer hour.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class TestLogTest : public ::testing::Test {
protected:
    void SetUp() override { home.Write("Test/.keep", ""); }
    TempProgramFolder home;
};

TEST_F(TestLogTest, EachDayHasItsOwnFile) {
    WriteTestLogAt("command.log", "late", true, LocalTime(2024, 3, 7, 23, 59, 59));
    WriteTestLogAt("command.log", "early", true, LocalTime(2024, 3, 8, 0, 0, 0));
    WriteTestLogAt("passtime.txt", "Pass 001", false, LocalTime(2024, 3, 8, 0, 0, 1));
    EXPECT_EQ(home.Read("Test/2024_03_07_command.log"), "2024/03/07 23:59:59 late\r\n");
    EXPECT_EQ(home.Read("Test/2024_03_08_command.log"), "2024/03/08 00:00:00 early\r\n");
    EXPECT_EQ(home.Read("Test/2024_03_08_passtime.txt"), "Pass 001\r\n");
}

TEST_F(TestLogTest, LinesAreCutTo255BytesWithTheLineBreak) {
    const std::time_t when = LocalTime(2024, 1, 2, 3, 4, 5);
    WriteTestLogAt("a.log", std::string(300, 'x'), true, when);
    WriteTestLogAt("a.log", std::string(300, 'y'), false, when);
    // A cut never splits a character: 84 three-byte characters are 252 bytes.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xE7\x99\xBD";
    WriteTestLogAt("a.log", wide, false, when);
    std::istringstream lines(home.Read("Test/2024_01_02_a.log"));
    std::string line;
    std::getline(lines, line);
    // The stamp's 20 bytes count towards the limit: 20 + 234 = 254 before the line break, the same
    // 254 as the unstamped line below. getline has taken off the LF, so the CR stays.
    EXPECT_EQ(line, "2024/01/02 03:04:05 " + std::string(234, 'x') + "\r");
    std::getline(lines, line);
    EXPECT_EQ(line, std::string(254, 'y') + "\r");
    std::getline(lines, line);
    // 252 bytes and the CR; an 85th character would need 255 and pass 254. The last character
    // starts at 249.
    EXPECT_EQ(line.size(), 253u);
    EXPECT_EQ(line.substr(249), "\xE7\x99\xBD\r");
}

TEST_F(TestLogTest, WithoutTheFolderNothingIsWritten) {
    std::filesystem::remove_all(home.PathOf("Test"));
    WriteTestLog("command.log", "lost", true);
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    // The next call tries again.
    home.Write("test/.keep", "");
    // The folder came back in lower case, and the line must land in it under that spelling.
    WriteTestLogAt("command.log", "kept", false, LocalTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(home.Read("test/2024_05_06_command.log"), "kept\r\n");
}

TEST_F(TestLogTest, TwoThreadsWriteWholeLines) {
    const std::time_t when = LocalTime(2024, 2, 3, 4, 5, 6);
    auto writer = [when](char c) {
        for (int i = 0; i < 200; ++i)
            WriteTestLogAt("command.log", std::string(200, c), true, when);
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    std::istringstream lines(home.Read("Test/2024_02_03_command.log"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Stamp, text and CR. Torn or mixed lines fail here or below, and the assert keeps
        // line[20] in range.
        ASSERT_EQ(line.size(), 20u + 200u + 1u);
        const char c = line[20];
        EXPECT_EQ(line.substr(20, 200), std::string(200, c));
    }
    EXPECT_EQ(count, 400);
}

}  // namespace
