/*
 * Checks the task list file and the group files against bytes laid out by hand, in both
 * directions: what Save puts on disk, and what Load makes of a given file. Load gives a status for
 * the file as a whole, the tasks it accepted and, apart from these, messages about records it
 * refused. A file can thus be whole and still give fewer tasks than it counts. Beyond the bytes,
 * the tests fix what loading adds or changes: marks, group paths, the group counter and the state
 * of an interrupted print.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "TaskFixture.h"
#include "platform/TempProgramFolder.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskListFile.h"
#include "tasks/TaskRecordFile.h"

namespace {

using Status = TaskRecordFileRead::Status;

// GoogleTest builds a new fixture for every test, so no test sees the files of another. The member
// home is constructed before the constructor's body runs, and MakeTaskFolders therefore already
// works inside the temporary folder.
class TaskListFileTest : public ::testing::Test {
protected:
    TaskListFileTest() { TaskFolders::MakeTaskFolders(); }

    std::string ListPath() const { return TaskFolders::TaskListPath(); }
    // Reads the raw bytes without the loader, so a fault shared by Save and Load cannot hide.
    std::string Disk() const { return home.Read("Works/Tasks.dat"); }
    void PutOnDisk(const std::vector<uint8_t>& bytes) const {
        home.Write("Works/Tasks.dat", AsString(bytes));
    }

    TempProgramFolder home;
};

}  // namespace

TEST_F(TaskListFileTest, FoldersAreInTheProgramFolder) {
    EXPECT_EQ(TaskFolders::WorksFolder(), home.PathOf("Works"));
    EXPECT_EQ(TaskFolders::GroupsFolder(), home.PathOf("Works/Groups"));
    EXPECT_EQ(ListPath(), home.PathOf("Works/Tasks.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("Works/Groups")));
}

TEST_F(TaskListFileTest, SavesExactlyTheSavedTasksInListOrder) {
    TaskItem a = DistinctTask(1), b = DistinctTask(2), c = DistinctTask(3);
    a.m_bSaved = 0;
    b.m_bSaved = 1;
    c.m_bSaved = 0;
    // The count is that of the tasks written, not of the list passed in: three go in, one is
    // marked as saved, and the file has 4 + 973 = 977 bytes.
    ASSERT_TRUE(TaskListFile::Save(ListPath(), {&a, &b, &c}));
    EXPECT_EQ(Disk(), AsString(FileByHand(1, {RecordByHand(b)})));
    EXPECT_EQ(Disk().size(), 4u + 973u);

    a.m_bSaved = 1;
    // A second save replaces the file instead of adding to it: two records, with a before b as in
    // the list.
    ASSERT_TRUE(TaskListFile::Save(ListPath(), {&a, &b, &c}));
    EXPECT_EQ(Disk(), AsString(FileByHand(2, {RecordByHand(a), RecordByHand(b)})));
}

TEST_F(TaskListFileTest, AFileMadeByHandLoadsAndSavesBackByteForByte) {
    TaskItem first = DistinctTask(4), second = DistinctTask(5);
    // The first task keeps its cut flag set, so both values of the flag make the round trip.
    second.m_bCut = 0;
    const std::vector<uint8_t> file = FileByHand(2, {RecordByHand(first), RecordByHand(second)});
    PutOnDisk(file);

    TaskListLoad load = TaskListFile::Load(ListPath());
    ASSERT_EQ(load.file.status, Status::Whole) << load.file.message;
    ASSERT_EQ(load.file.tasks.size(), 2u);
    for (const auto& task : load.file.tasks) {
        EXPECT_EQ(task->m_bSaved, 1);
        EXPECT_EQ(task->m_bGroup, 0);
        EXPECT_TRUE(task->m_strGroupPath.empty());
    }
    EXPECT_EQ(load.file.tasks[0]->m_strRipPath, first.m_strRipPath);
    EXPECT_EQ(load.file.tasks[1]->m_nRows, second.m_nRows);
    EXPECT_EQ(load.groupCounter, 0);

    // Removed first, so that the bytes compared below can only come from Save.
    std::filesystem::remove(ListPath());
    // Save takes plain pointers; the tasks stay owned by load, which has to outlive the call.
    ASSERT_TRUE(TaskListFile::Save(ListPath(), {load.file.tasks[0].get(), load.file.tasks[1].get()}));
    EXPECT_EQ(Disk(), AsString(file));
}

TEST_F(TaskListFileTest, GroupTasksGetTheirGroupFileAndRaiseTheCounter) {
    // The group number is padded to four digits, and the other two numbers follow the underscore
    // with nothing between them: 41 and 7 give 417.
    EXPECT_EQ(GroupTaskFile::FileName(12, 41, 7), "Group0012_417.prtm");
    TaskItem g12 = DistinctTask(0), g3 = DistinctTask(1), capitals = DistinctTask(2);
    g12.m_strRipPath = GroupTaskFile::FileName(12, 41, 7);
    g3.m_strRipPath = GroupTaskFile::FileName(3, 1, 2);
    capitals.m_strRipPath = "GROUP0030_12.PRTM";
    // Group numbers 3, 12 and 30 in file order. The 30 stands in a name with capital letters,
    // which is no group name, so the counter must end at 12 and not at 30.
    PutOnDisk(FileByHand(3, {RecordByHand(g3), RecordByHand(g12), RecordByHand(capitals)}));

    const TaskListLoad load = TaskListFile::Load(ListPath());
    ASSERT_EQ(load.file.status, Status::Whole);
    ASSERT_EQ(load.file.tasks.size(), 3u);
    EXPECT_EQ(load.file.tasks[0]->m_bGroup, 1);
    // No group file exists in this test: the mark and the path follow from the stored name alone.
    EXPECT_EQ(load.file.tasks[0]->m_strGroupPath, home.PathOf("Works/Groups/Group0003_12.prtm"));
    EXPECT_EQ(load.file.tasks[1]->m_bGroup, 1);
    EXPECT_EQ(load.file.tasks[1]->m_strGroupPath, home.PathOf("Works/Groups/Group0012_417.prtm"));
    EXPECT_EQ(load.file.tasks[2]->m_bGroup, 0) << "capital letters name an ordinary file";
    EXPECT_TRUE(load.file.tasks[2]->m_strGroupPath.empty());
    EXPECT_EQ(load.groupCounter, 12);
}

TEST_F(TaskListFileTest, MissingAndEmptyFilesGiveNoTask) {
    TaskListLoad missing = TaskListFile::Load(ListPath());
    // An absent file has a status of its own, so a caller can tell it from a list that was saved
    // with no tasks.
    EXPECT_EQ(missing.file.status, Status::Missing);
    EXPECT_TRUE(missing.file.tasks.empty());

    PutOnDisk(FileByHand(0, {}));
    TaskListLoad empty = TaskListFile::Load(ListPath());
    EXPECT_EQ(empty.file.status, Status::Whole);
    EXPECT_TRUE(empty.file.tasks.empty());
}

// Load gives as many tasks as both the count and the bytes allow. Any mismatch between the two
// makes the file Damaged, but the whole records in front are still returned.
TEST_F(TaskListFileTest, ADamagedFileGivesItsWholeRecordsAndSaysWhatIsWrong) {
    const auto r1 = RecordByHand(DistinctTask(1));
    const auto r2 = RecordByHand(DistinctTask(2));
    // The first 500 of 973 bytes, so the record ends inside its third text, the one that starts at
    // 421.
    std::vector<uint8_t> half(r2.begin(), r2.begin() + 500);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t whole;
    };
    std::vector<uint8_t> extra = FileByHand(1, {r1});
    extra.push_back(0x55);
    // The last number of a case is the count of tasks expected. A count of 3 over two records
    // gives 2, and a count of 1 over two records gives 1. A count of -1 gives none, although a
    // whole record follows it. 0x7FFFFFFF records would take about two million megabytes, so the
    // count cannot be trusted for reserving memory, nor its product with 973 be held in 32 bits.
    const Case cases[] = {
        {"fewer records than counted", FileByHand(3, {r1, r2}), 2},
        {"a record cut short", FileByHand(2, {r1, half}), 1},
        {"more bytes than counted", FileByHand(1, {r1, r2}), 1},
        {"one stray byte", extra, 1},
        {"a count far beyond the file", FileByHand(0x7FFFFFFF, {r1}), 1},
        {"a negative count", FileByHand(-1, {r1}), 0},
        {"too short for the count", {0x01, 0x00}, 0},
        {"only a count", FileByHand(1, {}), 0},
    };
    for (const Case& c : cases) {
        PutOnDisk(c.bytes);
        const TaskListLoad load = TaskListFile::Load(ListPath());
        EXPECT_EQ(load.file.status, Status::Damaged) << c.what;
        EXPECT_EQ(load.file.tasks.size(), c.whole) << c.what;
        EXPECT_NE(load.file.message.find("Tasks.dat"), std::string::npos) << load.file.message;
        // Loading must not repair or rewrite a damaged file; its bytes are still there afterwards.
        EXPECT_EQ(Disk(), AsString(c.bytes)) << "the file is left as it was: " << c.what;
    }
    // The whole records are the file's own.
    PutOnDisk(FileByHand(3, {r1, r2}));
    const TaskListLoad load = TaskListFile::Load(ListPath());
    ASSERT_EQ(load.file.tasks.size(), 2u);
    EXPECT_EQ(load.file.tasks[1]->m_strRipPath, DistinctTask(2).m_strRipPath);
}

TEST_F(TaskListFileTest, RecordsWithCopiesOrSizesNoTaskTakesAreLeftOutAndTold) {
    // Copies are accepted from 1 to 9999: 0, 10000 and the largest int are refused, and 9999
    // passes. Negative sizes are refused, while even the largest positive size is not.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    TaskItem good = DistinctTask(1), huge = DistinctTask(2), manyDown = DistinctTask(3),
             noneAcross = DistinctTask(4), manyAcross = DistinctTask(5), backwards = DistinctTask(6);
    huge.m_nWidthDots = huge.m_nRows = kMost;  // large, but a task may be so
    huge.m_nVertCopies = huge.m_nHoriCopies = 9999;
    manyDown.m_nVertCopies = kMost;
    noneAcross.m_nHoriCopies = 0;
    manyAcross.m_nHoriCopies = 10000;
    backwards.m_nWidthDots = -7;
    // The huge task stands third on disk, between refused ones, which shows that a refusal does
    // not stop the reading of later records.
    PutOnDisk(FileByHand(6, {RecordByHand(good), RecordByHand(manyDown), RecordByHand(huge),
                             RecordByHand(noneAcross), RecordByHand(manyAcross),
                             RecordByHand(backwards)}));

    const TaskListLoad load = TaskListFile::Load(ListPath());
    // Refused values are not damage: count and length agree, so the status stays Whole and the
    // refusals are told through load.refused.
    EXPECT_EQ(load.file.status, Status::Whole) << "the file itself is whole";
    ASSERT_EQ(load.file.tasks.size(), 2u);
    EXPECT_EQ(load.file.tasks[0]->m_strRipPath, good.m_strRipPath);
    EXPECT_EQ(load.file.tasks[1]->m_strRipPath, huge.m_strRipPath);
    EXPECT_EQ(load.file.tasks[1]->m_nWidthDots, kMost);
    // The numbers are places in the file, counted from 1, not places in the loaded list: 2, 4, 5
    // and 6, as the first and third records were accepted. Each message also names the stored path
    // and the value at fault.
    const std::vector<std::string> expected = {
        "第2个任务（“" + manyDown.m_strRipPath + "”）未列出：竖直份数2147483647",
        "第4个任务（“" + noneAcross.m_strRipPath + "”）未列出：水平份数0",
        "第5个任务（“" + manyAcross.m_strRipPath + "”）未列出：水平份数10000",
        "第6个任务（“" + backwards.m_strRipPath + "”）未列出：宽度-7点",
    };
    ASSERT_EQ(load.refused.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(load.refused[i].find(expected[i]), std::string::npos) << load.refused[i];
        EXPECT_NE(load.refused[i].find(ListPath()), std::string::npos) << load.refused[i];
    }
}

TEST_F(TaskListFileTest, AFailedWriteSaysSoAndLeavesNothingBehind) {
    // A folder in the file's place cannot be replaced by the new file.
    std::filesystem::create_directories(ListPath() + "/keep");
    // The folder holds another one, so it is not empty, and Save must neither remove it nor report
    // success.
    TaskItem task = DistinctTask(0);
    std::string error;
    EXPECT_FALSE(TaskListFile::Save(ListPath(), {&task}, &error));
    EXPECT_NE(error.find("Tasks.dat"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(ListPath() + "/keep"));
    // A new file that could not take its place must be gone as well, or each failed save would
    // leave one more in the works folder.
    for (const auto& entry : std::filesystem::directory_iterator(TaskFolders::WorksFolder())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << entry.path();
    }
    // Save does not make missing folders; it reports the failure.
    EXPECT_FALSE(TaskListFile::Save(home.PathOf("no/such/folder/Tasks.dat"), {&task}, &error));
}

TEST_F(TaskListFileTest, GroupFilesKeepEveryMemberAndMarkThemOnLoad) {
    TaskItem group;
    // The print resolution is not part of a record. Loaded members take it from the group task
    // passed to Load, here 1440 x 1200 and not the 720 x 600 the members had in memory.
    group.m_nPrintXDpi = 1440;
    group.m_nPrintYDpi = 1200;
    TaskItem m1 = DistinctTask(1), m2 = DistinctTask(2);
    m1.m_bSaved = 0;  // members are written whatever their mark
    // A path left in memory is not written, and the member comes back with an empty one.
    m2.m_strGroupPath = "stale";
    const std::string path = GroupTaskFile::PathOf(GroupTaskFile::FileName(7, 1, 2));
    ASSERT_TRUE(GroupTaskFile::Save(path, {&m1, &m2}));
    EXPECT_EQ(home.Read("Works/Groups/Group0007_12.prtm"),
              AsString(FileByHand(2, {RecordByHand(m1), RecordByHand(m2)})));

    const TaskRecordFileRead read = GroupTaskFile::Load(path, group);
    ASSERT_EQ(read.status, Status::Whole);
    ASSERT_EQ(read.tasks.size(), 2u);
    for (const auto& member : read.tasks) {
        // Members carry the group mark without a group path. In the task list, a group's own entry
        // has both.
        EXPECT_EQ(member->m_bGroup, 1);
        EXPECT_EQ(member->m_bSaved, 1);
        EXPECT_TRUE(member->m_strGroupPath.empty());
        EXPECT_EQ(member->m_nPrintXDpi, 1440);
        EXPECT_EQ(member->m_nPrintYDpi, 1200);
    }
    EXPECT_EQ(read.tasks[0]->m_nMemberCopies, m1.m_nMemberCopies);
    EXPECT_EQ(read.tasks[1]->m_strRipPath, m2.m_strRipPath);
}

// A member's copies repeat it in the group's print, so a damaged count would
// make the print hold billions of entries.
TEST_F(TaskListFileTest, GroupMembersWithCopiesOrSizesNoTaskTakesAreLeftOutAndTold) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    TaskItem group;
    TaskItem good = DistinctTask(1), manyRepeats = DistinctTask(2), noRepeat = DistinctTask(3),
             manyDown = DistinctTask(4), backwards = DistinctTask(5), most = DistinctTask(6);
    // Unlike in the list test, m_nMemberCopies is checked here too, with the same range of 1 to
    // 9999.
    manyRepeats.m_nMemberCopies = kMost;
    noRepeat.m_nMemberCopies = 0;
    manyDown.m_nVertCopies = 10000;
    backwards.m_nRows = -1;
    // The highest count still accepted. As the sixth record it also shows that loading goes on
    // after four refusals in a row.
    most.m_nMemberCopies = 9999;
    const std::string path = GroupTaskFile::PathOf(GroupTaskFile::FileName(3, 1, 2));
    ASSERT_TRUE(GroupTaskFile::Save(path, {&good, &manyRepeats, &noRepeat, &manyDown, &backwards, &most}));

    std::vector<std::string> refused;
    // The list for the messages is optional. With or without it, the same members are left out.
    const TaskRecordFileRead read = GroupTaskFile::Load(path, group, &refused);
    EXPECT_EQ(read.status, Status::Whole) << "the file itself is whole";
    ASSERT_EQ(read.tasks.size(), 2u);
    EXPECT_EQ(read.tasks[0]->m_strRipPath, good.m_strRipPath);
    EXPECT_EQ(read.tasks[1]->m_nMemberCopies, 9999);
    const std::vector<std::string> expected = {
        "第2个成员（“" + manyRepeats.m_strRipPath + "”）未装载：成员份数2147483647",
        "第3个成员（“" + noRepeat.m_strRipPath + "”）未装载：成员份数0",
        "第4个成员（“" + manyDown.m_strRipPath + "”）未装载：竖直份数10000",
        "第5个成员（“" + backwards.m_strRipPath + "”）未装载：行数-1",
    };
    ASSERT_EQ(refused.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(refused[i].find(expected[i]), std::string::npos) << refused[i];
        EXPECT_NE(refused[i].find(path), std::string::npos) << refused[i];
    }
    EXPECT_EQ(GroupTaskFile::Load(path, group).tasks.size(), 2u) << "the same without a list to tell";
}

TEST_F(TaskListFileTest, GroupNumbersAreTheFourCharactersAfterGroup) {
    // The digits are the characters at positions 5 to 8. A name too short to have them gives 0,
    // which does not raise the group counter.
    EXPECT_EQ(GroupTaskFile::GroupNumberOf("Group0012_417.prtm"), 12);
    EXPECT_EQ(GroupTaskFile::GroupNumberOf("Group9999_1.prtm"), 9999);
    EXPECT_EQ(GroupTaskFile::GroupNumberOf("Group"), 0);
    EXPECT_EQ(GroupTaskFile::GroupNumberOf("x.prtm"), 0);
    EXPECT_TRUE(GroupTaskFile::IsGroupFileName("a.prtm"));
    // The ending is compared with its case, and a name shorter than the ending, such as rtm, is no
    // group name.
    EXPECT_FALSE(GroupTaskFile::IsGroupFileName("a.PRTM"));
    EXPECT_FALSE(GroupTaskFile::IsGroupFileName("rtm"));
}

// A print-queue job's task ("RIP") names no file: its data was a stream that
// ended with the job. It is never written, and one in a file of an earlier
// version does not come back.
TEST_F(TaskListFileTest, APrintQueueTaskIsNeitherWrittenNorReadBack) {
    TaskItem file = DistinctTask(1), queue = DistinctTask(2), last = DistinctTask(3);
    queue.m_strRipPath = "RIP";
    // The queue task is marked as saved like the other two, so its name alone keeps it out. The
    // count is 2, in line with the records written.
    ASSERT_TRUE(TaskListFile::Save(ListPath(), {&file, &queue, &last}));
    EXPECT_EQ(Disk(), AsString(FileByHand(2, {RecordByHand(file), RecordByHand(last)})));

    // Here the count of 3 agrees with three records on disk. Leaving one out while loading
    // therefore does not make the file Damaged.
    PutOnDisk(FileByHand(3, {RecordByHand(file), RecordByHand(queue), RecordByHand(last)}));
    TaskListLoad load = TaskListFile::Load(ListPath());
    ASSERT_EQ(load.file.status, Status::Whole) << load.file.message;
    ASSERT_EQ(load.file.tasks.size(), 2u);
    EXPECT_EQ(load.file.tasks[0]->m_strRipPath, file.m_strRipPath);
    EXPECT_EQ(load.file.tasks[1]->m_strRipPath, last.m_strRipPath);
}

// A task stored while its print ran (the program ended or fell meanwhile)
// comes back suspended: no print of the new run goes on with it. The other
// states come back as stored.
TEST_F(TaskListFileTest, ATaskStoredWhilePrintingComesBackSuspended) {
    // Pairs of the stored status and the one expected after loading: 188 turns into 189, while 187
    // and 189 stay.
    const std::pair<int, int> cases[] = {{187, 187}, {188, 189}, {189, 189}};
    std::vector<TaskItem> stored;
    std::vector<std::vector<uint8_t>> records;
    for (const auto& [status, loaded] : cases) {
        // The seed grows with the tasks already stored (1, 2, 3), so the records differ in more
        // than their status.
        TaskItem task = DistinctTask(static_cast<int>(stored.size()) + 1);
        task.m_nStatusId = status;
        records.push_back(RecordByHand(task));
        stored.push_back(task);
    }
    PutOnDisk(FileByHand(static_cast<int>(records.size()), records));
    const TaskListLoad load = TaskListFile::Load(ListPath());
    ASSERT_EQ(load.file.status, Status::Whole) << load.file.message;
    // Has to hold before the loop below, which uses the place in cases as the index into the
    // loaded tasks.
    ASSERT_EQ(load.file.tasks.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(load.file.tasks[i]->m_nStatusId, cases[i].second) << "stored " << cases[i].first;
}
