// The hot folder's ends of a print, through the main window on the board
// stand-in: a print the operator cancelled while files are kept on cancel, a
// print that failed (its box first, then the question about the file), a
// task the operator deleted while its print ended, the window closed while a
// whole print was in its final steps, a file whose preview found no folder
// to go to, and one whose preview found no room on the disk.

#include <QMetaObject>
#include <QTableWidget>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "HeldLampBox.h"
#include "HotFolderFrameFixture.h"
#include "platform/DiskSpace.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/HotFolder.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskListFile.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

constexpr int kBoardPassDone = 917;
constexpr int kTextReady = 187;
constexpr int kTextSuspended = 189;
constexpr const char* kFailureBox = "作业未完整打印";
// A bound a loaded machine's prints stay inside.

// Message boxes as modal boxes: each box is written down with whether it
// opened on top of another one. The box of a print that did not print whole
// stays open, running the window's events as its own loop would, until the
// hot folder is seen waiting for it to close, or another box opens on top of
// it; then the operator closes it and does what afterClose says.
class ModalBoxes {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags = 0;
        bool onTopOfAnother = false;
    };

    explicit ModalBoxes(std::function<bool()> hotFolderWaits)
        : hotFolderWaits_(std::move(hotFolderWaits)) {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                return Show(text, caption, flags);
            });
    }
    ~ModalBoxes() { platform::SetMessageBoxHandler(previous_); }

    std::vector<Box> Shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    int Count(const std::string& part) {
        int n = 0;
        for (const Box& box : Shown()) n += box.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::function<void()> afterClose;

private:
    int Show(const std::string& text, const std::string& caption, unsigned flags) {
        {
            std::lock_guard lock(mutex_);
            shown_.push_back({text, caption, flags, open_ > 0});
            if (open_ > 0) onTop_ = true;
        }
        if (text.find(kFailureBox) == std::string::npos) return platform::DefaultAnswer(flags);
        ++open_;
        ProcessEventsUntil([&] { return onTop_ || hotFolderWaits_(); }, kHotFolderBoundMs);
        --open_;
        if (afterClose) afterClose();
        return platform::IDOK;
    }

    std::function<bool()> hotFolderWaits_;
    platform::MessageBoxHandler previous_;
    std::mutex mutex_;
    std::vector<Box> shown_;
    std::atomic<int> open_{0};
    std::atomic<bool> onTop_{false};
};

class FrameHotFolderTest : public HotFolderFrameFixture {
protected:
    CTaskView& View() { return *frame->m_pTaskView; }
    // The task list's task of the file; null when it has none.
    TaskItem* TaskOf(const std::string& path) {
        for (const auto& task : View().Tasks())
            if (task->m_strRipPath == path) return task.get();
        return nullptr;
    }
    bool HotFolderWaitsForABox() { return frame->Road()->Notices().Waiting() > 0; }
};

// Files kept on cancel: the operator cancels the hot folder's print halfway.
// The task stays in the list, suspended, with its file, also in the task
// list file; the scans after it print the files dropped later and pass this
// one by: it is not printed again until the operator prints it.
TEST_F(FrameHotFolderTest, ACancelledPrintKeptOnCancelStaysSuspendedAndIsNotPrintedAgain) {
    const std::string cancelled = Drop("a.prt", 600);
    const uint64_t before = frame->Road()->Threads().PrintsRun();
    model->HoldPassesAfter(1);
    StartHotFolder(1);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return model->PassCount() >= 1 && frame->MachineState() == MS_PRINTING; }, kHotFolderBoundMs));
    boxes.Answer(platform::IDYES);  // cancel the print
    const auto stopsBefore = model->StopsTaken();
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
    // The held pass goes only once the board took the stop: a board let go
    // before the print thread looked would print the copy whole.
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->StopsTaken() > stopsBefore; }, kHotFolderBoundMs))
        << "the cancel stops the board";
    model->ReleasePasses();
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_UNDONE, cancelled));
    const size_t passesOfTheCancelledPrint = model->PassCount();

    // Two later scans, each printing a file dropped meanwhile.
    const std::string b = Drop("b.prt", 120);
    const std::string c = Drop("c.prt", 120);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, c));
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, b), 1);

    EXPECT_EQ(Sent(FRAMECMD_OPEN_FILE_AUTO, cancelled), 1) << "opened once";
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 3) << "the cancelled file's print never started again";
    EXPECT_EQ(frame->Road()->Threads().PrintsRun(), before + 3);
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, cancelled), 0);
    EXPECT_TRUE(fs::exists(cancelled));
    EXPECT_GT(model->PassCount(), passesOfTheCancelledPrint) << "the later files printed";
    const TaskItem* task = TaskOf(cancelled);
    ASSERT_NE(task, nullptr) << "the task stays in the list";
    EXPECT_EQ(task->m_nStatusId, kTextSuspended);
    const int row = View().FindTaskRow(task);
    ASSERT_GT(row, 0);
    const QTableWidgetItem* status = View().Grid()->item(row - 1, TaskRows::ColStatus);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), TaskTexts::Text(kTextSuspended));
    EXPECT_NE(status->text().toStdString(), TaskTexts::Text(kTextReady));
    // The task list file keeps it as it stands: a restart passes the file by too.
    const TaskListLoad saved = TaskListFile::Load(TaskFolders::TaskListPath());
    ASSERT_EQ(saved.file.tasks.size(), 1u);
    EXPECT_EQ(saved.file.tasks[0]->m_strRipPath, cancelled);
    EXPECT_EQ(saved.file.tasks[0]->m_nStatusId, kTextSuspended);
}

// A hot-folder print fails (the board's first pass report is lost). The
// print thread's box of the failure opens first; the hot folder asks about
// the file only once the operator has closed that box, never on top of it
// (where the Enter meant for the box would answer the question), and the
// question's default keeps the file. The next scan prints the next file.
TEST_F(FrameHotFolderTest, TheQuestionAboutAFailedFileWaitsForTheFailureBoxAndDefaultsToKeep) {
    const std::string failed = Drop("a.prt", 600);
    const std::string next = Drop("b.prt", 120);
    sim->CorruptMessageCrc(1, kBoardPassDone);
    ModalBoxes modal([this] { return HotFolderWaitsForABox(); });
    StartHotFolder(0);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, next));
    const std::string question = Str(kStrDeleteFailedFile);

    const std::vector<ModalBoxes::Box> shown = modal.Shown();
    const auto failure = std::find_if(shown.begin(), shown.end(), [](const ModalBoxes::Box& box) {
        return box.text.find(kFailureBox) != std::string::npos;
    });
    const auto asked = std::find_if(shown.begin(), shown.end(), [&](const ModalBoxes::Box& box) {
        return box.text == question;
    });
    ASSERT_NE(failure, shown.end()) << "the operator is told of the failure";
    ASSERT_NE(asked, shown.end());
    EXPECT_LT(failure - shown.begin(), asked - shown.begin());
    EXPECT_FALSE(asked->onTopOfAnother) << "asked on top of the failure box";
    EXPECT_EQ(asked->caption, "自动检测打印");
    EXPECT_EQ(asked->flags & platform::MB_BUTTONMASK, platform::MB_YESNO);
    EXPECT_EQ(asked->flags & platform::MB_DEFMASK, platform::MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(modal.Count(question), 1);
    // Nobody pressed Yes: the file and its task stay.
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, failed), 0);
    EXPECT_TRUE(fs::exists(failed));
    EXPECT_NE(TaskOf(failed), nullptr);
}

// The operator closes the failure box and deletes the file's task (in the
// hot folder, the file goes with it) before the hot folder asks: nothing is
// asked about the file and nothing is marked; the next scan goes on with
// the next file.
TEST_F(FrameHotFolderTest, NoQuestionAboutAFileWhoseTaskTheOperatorDeletedWhileItsPrintEnded) {
    const std::string failed = Drop("a.prt", 600);
    const std::string next = Drop("b.prt", 120);
    sim->CorruptMessageCrc(1, kBoardPassDone);
    ModalBoxes modal([this] { return HotFolderWaitsForABox(); });
    modal.afterClose = [this, failed] {
        QMetaObject::invokeMethod(
            frame.get(),
            [this, failed] {
                View().SelectTaskRow(View().FindTaskRow(TaskOf(failed)));
                View().OnDeleteTask();
            },
            Qt::QueuedConnection);
    };
    StartHotFolder(0);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, next));
    EXPECT_EQ(modal.Count(kFailureBox), 1);
    EXPECT_EQ(TaskOf(failed), nullptr) << "the operator deleted the task";
    EXPECT_FALSE(fs::exists(failed)) << "and its file with it";
    EXPECT_EQ(modal.Count(Str(kStrDeleteFailedFile)), 0) << "no question about a file gone";
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, failed), 0);
    EXPECT_EQ(Sent(FRAMECMD_TASK_UNDONE, failed), 0);
}

// The window is closed while the hot folder's print is in its final steps
// (the machine shows ready; the last lamp query goes unanswered and its box
// holds the print thread until the close waits for it). The print ended
// whole: its file is deleted and its task goes, as after any whole print of
// the folder, and "Tasks.dat" does not bring it back.
TEST_F(FrameHotFolderTest, ClosingDuringTheFinalStepsOfAWholePrintDeletesItsFile) {
    param->UVLampCtrl = 1;
    param->UvLampType = 0;
    const std::string printed = Drop("a.prt", 600);
    HeldLampBox lamp;
    // The board holds the second pass while the lamp's answer is spoilt, so
    // that the spoilt answer is the final steps' one.
    model->HoldPassesAfter(1);
    StartHotFolder(0);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return model->PassCount() >= 1 && model->PassesWaiting() >= 1; }, kHotFolderBoundMs));
    sim->CorruptMessageCrc(1, kBoardLampStatus);
    model->ReleasePasses();
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, kHotFolderBoundMs));
    ASSERT_EQ(frame->MachineState(), MS_READY) << "ready while the final steps go on";
    ASSERT_NE(TaskOf(printed), nullptr);
    QMetaObject::invokeMethod(frame.get(), [&lamp] { lamp.Release(); }, Qt::QueuedConnection);
    EXPECT_TRUE(frame->close());

    EXPECT_FALSE(frame->Road()->Threads().Running());
    ASSERT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_FALSE(fs::exists(printed)) << "the file of a whole print is deleted";
    EXPECT_EQ(TaskOf(printed), nullptr);
    const TaskListLoad saved = TaskListFile::Load(TaskFolders::TaskListPath());
    for (const auto& task : saved.file.tasks) EXPECT_NE(task->m_strRipPath, printed);
}

// Where the previews go a file stands in place of the folder: the preview
// of a good job file cannot be written. The file is not taken for a bad one:
// every later scan tries it again (a file that does not open as a job is
// reported once and passed by), and once the folder can be written it prints.
TEST_F(FrameHotFolderTest, AFileWhosePreviewCouldNotBeWrittenIsTriedAgainOnceItCanBe) {
    const std::string bad = folder + "/a.prt";
    std::ofstream(bad, std::ios::binary) << std::string(20, 'x');  // too short for a job header
    fs::last_write_time(bad, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    const std::string good = Drop("b.prt", 120);
    const std::string works = TaskFolders::WorksFolder();
    fs::remove_all(works);
    std::ofstream(works) << "not a folder";
    const auto notSaved = [&] {
        int n = 0;
        for (const std::string& text : boxes.Shown())
            n += text.find("无法保存到") != std::string::npos;
        return n;
    };
    StartHotFolder(0);
    // Two scans in a row meet the folder that cannot be written.
    ASSERT_TRUE(ProcessEventsUntil([&] { return notSaved() >= 2; }, 60000))
        << "the good file was tried once only";
    EXPECT_EQ(Sent(FRAMECMD_OPEN_FILE_AUTO, bad), 1) << "the bad file is reported once";
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 0);
    EXPECT_EQ(TaskOf(good), nullptr);

    fs::remove(works);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, good));
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 1);
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_FALSE(fs::exists(good));
    EXPECT_EQ(Sent(FRAMECMD_OPEN_FILE_AUTO, bad), 1);
    EXPECT_TRUE(fs::exists(bad));
}

// The disk of the previews is full (the free-space source says so, so no
// preview fits): the hot folder's file is reported "Disk full" once, and
// the scans after it look at the room and wait without another box; once
// room has been freed the file is opened again and prints.
TEST_F(FrameHotFolderTest, AFullDiskIsReportedOnceAndTheFilePrintsOnceRoomIsFreed) {
    std::atomic<int64_t> room{1000};
    std::atomic<int> looks{0};
    struct Source {
        platform::FreeSpaceSource previous;
        ~Source() { platform::SetFreeSpaceSource(previous); }
    } source{platform::SetFreeSpaceSource([&](const std::string&) {
        ++looks;
        return room.load();
    })};
    const std::string job = Drop("a.prt", 120);
    const auto diskFull = [&] {
        int n = 0;
        for (const std::string& text : boxes.Shown())
            n += text.find("磁盘已满") != std::string::npos;
        return n;
    };
    StartHotFolder(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return diskFull() >= 1; }, kHotFolderBoundMs));
    // Three more scans look at the room.
    const int looked = looks;
    ASSERT_TRUE(ProcessEventsUntil([&] { return looks >= looked + 3; }, kHotFolderBoundMs));
    EXPECT_EQ(diskFull(), 1) << "said once";
    EXPECT_EQ(Sent(FRAMECMD_OPEN_FILE_AUTO, job), 1);
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 0);
    EXPECT_EQ(TaskOf(job), nullptr);

    room = int64_t{1} << 40;
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, job));
    EXPECT_EQ(diskFull(), 1);
    EXPECT_EQ(Sent(FRAMECMD_OPEN_FILE_AUTO, job), 2);
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 1);
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_FALSE(fs::exists(job));
}

}  // namespace
