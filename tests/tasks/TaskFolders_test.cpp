/*
 * Checks on real files in a temporary program folder what deleting a task's previews and clearing
 * the works folder remove, and what both must leave alone. The last test is about TaskItem::Assign
 * and needs no files: it compares the hand-made records of source and copy, which covers the
 * stored fields in one step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TaskFixture.h"
#include "platform/TempProgramFolder.h"
#include "tasks/TaskFolders.h"

// The companion names are formed from the path without its last four characters: job_12.jpg gives
// job_12_White.jpg and job_12_Original.jpg. For a.jp nothing would remain in front, and the name
// would be _White.jpg, a file that must survive.
TEST(TaskFolders, DeletingPreviewsTakesTheCompanionsOfALongPathOnly) {
    TempProgramFolder home;
    const std::string preview = home.Write("Works/job_12.jpg", "c");
    home.Write("Works/job_12_White.jpg", "w");
    home.Write("Works/job_12_Original.jpg", "o");
    home.Write("Works/other.jpg", "x");
    TaskItem task;
    task.m_strPreviewPath = preview;
    TaskFolders::DeleteTaskPreviews(task);
    EXPECT_FALSE(home.Exists("Works/job_12.jpg"));
    EXPECT_FALSE(home.Exists("Works/job_12_White.jpg"));
    EXPECT_FALSE(home.Exists("Works/job_12_Original.jpg"));
    EXPECT_TRUE(home.Exists("Works/other.jpg"));
    TaskFolders::DeleteTaskPreviews(task);  // gone already: no harm

    // A path of exactly four characters has no companions.
    const std::filesystem::path old = std::filesystem::current_path();
    // The short path is relative, so the working folder has to be the temporary one. It belongs to
    // the whole process and is set back at the end for the tests that follow.
    std::filesystem::current_path(home.Path());
    home.Write("a.jp", "c");
    home.Write("_White.jpg", "w");
    TaskItem shortTask;
    shortTask.m_strPreviewPath = "a.jp";
    TaskFolders::DeleteTaskPreviews(shortTask);
    EXPECT_FALSE(home.Exists("a.jp"));
    EXPECT_TRUE(home.Exists("_White.jpg"));
    std::filesystem::current_path(old);
}

TEST(TaskFolders, ClearingEmptiesTheFolderButKeepsItAndWhatLinksPointAt) {
    TempProgramFolder home;
    home.Write("Works/a.jpg", "a");
    home.Write("Works/Groups/Group0001_12.prtm", "g");
    home.Write("Works/Groups/deep/x", "x");
    const std::string outside = home.Write("outside.txt", "keep");
    std::filesystem::create_symlink(outside, home.PathOf("Works/link"));
    // This link leads back to the folder above Works. Clearing has to remove the link itself;
    // following it would reach outside.txt.
    std::filesystem::create_directory_symlink(home.Path(), home.PathOf("Works/Groups/up"));

    TaskFolders::ClearWorksFolder(home.PathOf("Works"));
    EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("Works")));
    EXPECT_TRUE(std::filesystem::is_empty(home.PathOf("Works")));
    EXPECT_EQ(home.Read("outside.txt"), "keep");

    TaskFolders::ClearWorksFolder("");  // nothing at all
    EXPECT_EQ(home.Read("outside.txt"), "keep");
}

TEST(TaskItemAssign, CopiesTheStoredFieldsAndStartsAFreshSavedTask) {
    const TaskItem source = DistinctTask(6);
    TaskItem copy;
    copy.m_bGroup = 1;
    copy.Assign(source);
    // Starts from the source's bytes and then zeroes the two fields in which the copy differs:
    // m_nPrintedCount at 117 and m_nReserved1 at 93.
    std::vector<uint8_t> expected = RecordByHand(source);
    // The copy has not printed and keeps nothing in its first reserved field.
    Put(expected, 117, 0, 4);
    Put(expected, 93, 0, 4);
    EXPECT_EQ(RecordByHand(copy), expected);
    EXPECT_EQ(copy.m_nPrintXDpi, source.m_nPrintXDpi);
    EXPECT_EQ(copy.m_nPrintYDpi, source.m_nPrintYDpi);
    EXPECT_EQ(copy.m_bSaved, 1);
    // The source has this mark and the next one set, so a zero here shows that they are not taken
    // over.
    EXPECT_EQ(copy.m_bResume, 0);
    EXPECT_EQ(copy.m_bPowerLost, 0);
    EXPECT_TRUE(copy.m_modeNumbers.empty());
    EXPECT_EQ(copy.m_bBoardGen3, 0);
    EXPECT_EQ(copy.m_fCutWidth, 1.0f);
    EXPECT_EQ(copy.m_fileStatus.accessed, 0);
    EXPECT_TRUE(copy.m_fileStatus.fullName.empty());
    EXPECT_EQ(copy.m_bGroup, 1) << "the caller decides the group mark";
}
