/*
 * Checks how CIniFile reads, writes and shares ini files below the program folder, and how
 * ParseHexDigits turns text into a number. Most tests write a file into a temporary program
 * folder, open it by a relative path, and compare either the value read back or the exact bytes on
 * disk. The byte comparisons fix the line ends, the blank line between sections and the place of
 * new keys. A file that is missing either ends the process or, with IfMissing::Create, appears on
 * the first write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/CIniFile.h"
#include "config/ModuleFolder.h"
#include "platform/StringTable.h"
#include "platform/TempProgramFolder.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // A fresh folder for each test, since the framework builds a new fixture object every time;
    // files of one test can't be seen by the next.
    TempProgramFolder home;
};

TEST_F(IniFileTest, WritesNumbersInTheirFixedForms) {
    home.Write("a.ini", "");
    CIniFile file("a.ini");
    // Two digits give two decimals, while the other counts tried here (0, 4 and 10) all give four:
    // 1.23456 with 10 digits is written as "1.2346".
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.23456, 2, "1.23"}, {1.23456, 4, "1.2346"}, {1.23456, 10, "1.2346"},
        {-0.5, 2, "-0.50"},   {0.0, 4, "0.0000"},     {1e6, 0, "1000000.0000"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(file.WriteDouble("S", "D", c.value, c.digits));
        EXPECT_EQ(file.GetString("S", "D"), c.text) << c.value << " digits " << c.digits;
    }
    // The smallest int has to be written as a subtraction, because 2147483648 doesn't fit an int
    // and so can't simply be negated.
    ASSERT_TRUE(file.WriteInt("S", "I", -2147483647 - 1));
    EXPECT_EQ(file.GetString("S", "I"), "-2147483648");
    EXPECT_EQ(file.GetInt("S", "I", 5), -2147483647 - 1);
}

TEST_F(IniFileTest, ReadsNumbersAsTheCRuntimeDoes) {
    home.Write("a.ini", "[S]\r\nmm=12.5mm\r\nletters=abc\r\nempty=\r\nOriginPos=7\r\n");
    CIniFile file("a.ini");
    EXPECT_DOUBLE_EQ(file.GetDouble("S", "mm"), 12.5);
    EXPECT_DOUBLE_EQ(file.GetDouble("S", "letters"), 0.0);
    EXPECT_DOUBLE_EQ(file.GetDouble("S", "missing"), 0.0);
    // A key that holds text without a number gives 0, not the default 9; the default is for
    // missing and empty keys.
    EXPECT_EQ(file.GetInt("S", "letters", 9), 0);
    // A missing or empty key gives the default, even one no range would accept.
    EXPECT_EQ(file.GetInt("S", "missing", -77), -77);
    EXPECT_EQ(file.GetInt("S", "empty", -77), -77);
    EXPECT_EQ(file.GetInt("s", "originpos", 0), 7);
    EXPECT_EQ(file.GetString("S", "missing"), "");
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
    home.Write("cfg/M.ini", "[P]\r\nA=1\r\n");
    CIniFile first("\\cfg\\M.ini");
    CIniFile second("\\CFG\\m.ini");  // the same file, named in another case
    EXPECT_EQ(first.FilePath(), second.FilePath());
    ASSERT_TRUE(first.WriteString("P", "A", "2"));
    EXPECT_EQ(second.GetInt("P", "A", 0), 2);
    ASSERT_TRUE(second.WriteString("P_LIST", "L", "x&y"));
    EXPECT_EQ(first.GetString("p_list", "l"), "x&y");
    // A new section is added at the end after a blank line, and the changed value stays in its old
    // place.
    EXPECT_EQ(home.Read("cfg/M.ini"), "[P]\r\nA=2\r\n\r\n[P_LIST]\r\nL=x&y\r\n");
}

TEST_F(IniFileTest, LongValuesAreReadAndWrittenWhole) {
    home.Write("a.ini", "");
    CIniFile file("a.ini");
    std::string value;
    for (int i = 0; i < 600; ++i) value += std::to_string(i) + ",";
    // Guards the test itself: the text has 20 + 270 + 2000 = 2290 characters, and a shorter one
    // would no longer show that values beyond 2047 survive.
    ASSERT_GT(value.size(), 2047u);
    ASSERT_TRUE(file.WriteString("S", "Long", value));
    EXPECT_EQ(file.GetString("S", "Long"), value);
}

TEST_F(IniFileTest, FoldersOfTheProgram) {
    home.Write("a.ini", "");
    CIniFile file("a.ini");
    EXPECT_EQ(GetModuleFolder(), home.Path());
    EXPECT_EQ(file.ProgramFolder(), home.Path() + "/");
    EXPECT_EQ(file.FilePath(), home.PathOf("a.ini"));
}

TEST_F(IniFileTest, AMissingFileEndsTheProgramWithAnError) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The constructor runs in a child process, because it ends the program; the pattern is matched
    // against what that process writes to its error output.
    EXPECT_EXIT(CIniFile("\\cfg\\none.ini"), ::testing::ExitedWithCode(kMissingConfigExitCode),
                "none\\.ini");
    // The operator is told with string 40.
    const std::string text = platform::LoadStringRes(40);
    // An empty text would be found in any output, and the check below would then prove nothing.
    ASSERT_FALSE(text.empty());
    EXPECT_EXIT(CIniFile("none.ini"), ::testing::ExitedWithCode(kMissingConfigExitCode),
                ::testing::HasSubstr(text));
}

TEST_F(IniFileTest, AFileThatMayBeMissingAppearsWithTheFirstWrite) {
    CIniFile file("Test\\P_CALI.ini", CIniFile::IfMissing::Create);
    EXPECT_EQ(file.GetString("CALISYS", "CaliList"), "");
    home.Write("Test/.keep", "");
    ASSERT_TRUE(file.WriteString("CALISYS", "CaliList", "A&B"));
    EXPECT_EQ(home.Read("Test/P_CALI.ini"), "[CALISYS]\r\nCaliList=A&B\r\n");
    // The name is matched without regard to case, and removing the last section leaves an empty
    // file, not a deleted one.
    EXPECT_TRUE(file.EraseSection("calisys"));
    EXPECT_EQ(home.Read("Test/P_CALI.ini"), "");
}

TEST(ParseHexDigits, ReadsEachPositionAsADigit) {
    // Each position shifts the result by four bits and a character that is no hex digit adds 0, so
    // "0x10" reads as 0, 0, 1, 0 = 16. Nine digits push the first one out of the 32 bits, and
    // eight times f sets every bit, which is -1.
    const struct {
        const char* text;
        int count;
        int expected;
    } cases[] = {
        {"1A", 2, 26},       {"1a", 2, 26},
        {"00ff", 4, 255},    {"12 4", 4, 0x1204},  // a blank counts as 0
        {"0x10", 4, 16},     {"123456789", 9, 0x23456789},
        {"ffffffff", 8, -1}, {"abc", 2, 171},
        {"1A", 0, 0},        {"1A", -3, 0},
        {"1A", 4, 0x1A00},  // positions past the end count as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHexDigits(c.text, c.count), c.expected) << c.text << " " << c.count;
    }
}

}  // namespace
