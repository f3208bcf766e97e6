// A run of edits reaches the file as one replace, with the bytes the same
// edits give one call at a time, and loses no change another writer made
// meanwhile.
#include "platform/IniEdit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "TempProgramFolder.h"
#include "platform/IniProfile.h"

using platform::IniEdit;

namespace {

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

const char* const kStart =
    "\xEF\xBB\xBF; model\n"
    "[P]\r\n"
    "A=1\r\n"
    " b = 2 \r\n"
    "A=dup\r\n"
    "\r\n"
    "[P_LIST]\n"
    "L=x&y\n"
    "[p]\r\n"
    "A=late\r\n";

TEST(IniEdit, ReadsSeeTheRunsOwnEditsAndTheFileIsReplacedOnce) {
    TempProgramFolder home;
    const std::string path = home.Write("m.ini", kStart);
    const ino_t before = InodeOf(path);
    IniEdit edit(path);
    ASSERT_TRUE(edit.Write("p", "a", "10"));
    ASSERT_TRUE(edit.Write("P", "New", "n"));
    ASSERT_TRUE(edit.Write("Q", "K", "q"));
    edit.EraseKey("P_LIST", "L");
    EXPECT_EQ(edit.Read("P", "A").value_or(""), "10");
    EXPECT_EQ(edit.Read("Q", "K").value_or(""), "q");
    EXPECT_FALSE(edit.Read("P_LIST", "L").has_value());
    // Nothing reaches the file before the commit.
    EXPECT_EQ(home.Read("m.ini"), kStart);
    EXPECT_EQ(InodeOf(path), before);
    ASSERT_TRUE(edit.Commit());
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(home.Read("m.ini"),
              "\xEF\xBB\xBF; model\r\n[P]\r\nA=10\r\n b = 2 \r\nA=dup\r\nNew=n\r\n\r\n"
              "[P_LIST]\r\n[p]\r\nA=late\r\n\r\n[Q]\r\nK=q\r\n");
}

TEST(IniEdit, EditsThatChangeNothingLeaveTheFileAlone) {
    TempProgramFolder home;
    const std::string path = home.Write("m.ini", "[P]\r\nA=1\r\n");
    const ino_t before = InodeOf(path);
    IniEdit edit(path);
    edit.Write("P", "A", "2");
    edit.Write("P", "A", "1");
    edit.EraseKey("P", "Missing");
    EXPECT_TRUE(edit.Commit());
    EXPECT_EQ(InodeOf(path), before);

    IniEdit none(home.PathOf("none.ini"));
    none.EraseSection("P");
    EXPECT_TRUE(none.Commit());
    EXPECT_FALSE(home.Exists("none.ini"));
}

TEST(IniEdit, AChangeOfAnotherWriterBeforeTheCommitIsKept) {
    TempProgramFolder home;
    const std::string path = home.Write("m.ini", "[P]\r\nA=1\r\n");
    IniEdit edit(path);
    edit.Write("P", "A", "2");
    edit.Write("P", "B", "3");
    ASSERT_TRUE(platform::WriteIniValue(path, "P", "C", "other"));
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(home.Read("m.ini"), "[P]\r\nA=2\r\nC=other\r\nB=3\r\n");
    // The run goes on from the file as it now stands.
    edit.Write("P", "D", "4");
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(home.Read("m.ini"), "[P]\r\nA=2\r\nC=other\r\nB=3\r\nD=4\r\n");
}

TEST(IniEdit, AFileThatCannotBeWrittenFailsAndStaysAsItWas) {
    TempProgramFolder home;
    IniEdit edit(home.PathOf("missing/m.ini"));
    edit.Write("P", "A", "1");
    EXPECT_FALSE(edit.Commit());
    EXPECT_FALSE(edit.Pending());
}

// Random runs of writes and erases on a file with duplicate sections and keys,
// blank lines, comments and LF lines: one commit gives the same bytes as the
// same edits made one call at a time.
TEST(IniEdit, ARunGivesTheBytesOfSingleEdits) {
    const char* const sections[] = {"P", "p ", "P_LIST", "New", " Other"};
    const char* const keys[] = {"A", "a", " b", "C", "Long", "x y"};
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        TempProgramFolder home;
        const std::string single = home.Write("single.ini", kStart);
        const std::string batch = home.Write("batch.ini", kStart);
        IniEdit edit(batch);
        for (int step = 0; step < 25; ++step) {
            const std::string section = sections[random() % std::size(sections)];
            const std::string key = keys[random() % std::size(keys)];
            const std::string value = std::to_string(random() % 100);
            switch (random() % 8) {
                case 0:
                    ASSERT_TRUE(platform::EraseIniKey(single, section, key));
                    edit.EraseKey(section, key);
                    break;
                case 1:
                    ASSERT_TRUE(platform::EraseIniSection(single, section));
                    edit.EraseSection(section);
                    break;
                default:
                    ASSERT_TRUE(platform::WriteIniValue(single, section, key, value));
                    ASSERT_TRUE(edit.Write(section, key, value));
                    break;
            }
        }
        ASSERT_TRUE(edit.Commit());
        EXPECT_EQ(home.Read("batch.ini"), home.Read("single.ini"));
    }
}

}  // namespace
