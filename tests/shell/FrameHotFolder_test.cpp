// The hot folder's ends of a print, through the main window on the board
// stand-in: a print the operator cancelled while files are kept on cancel,
// and a file whose preview found no folder to go to.

#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "FramePrintFixture.h"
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

constexpr int kTextReady = 187;
constexpr int kTextSuspended = 189;
// A bound a loaded machine's prints stay inside.
constexpr int kBoundMs = 240000;

class FrameHotFolderTest : public FramePrintFixture {
protected:
    FrameHotFolderTest() {
        folder = home.Home() + "/hot";
        fs::create_directories(folder);
    }
    ~FrameHotFolderTest() override {
        // The thread writes into this fixture: it ends before the fixture.
        g_bHotFolderQuit = 1;
        ProcessEventsUntil([] { return g_evtHotFolderExit.TryWait(); }, kBoundMs);
        frame->Road()->Hot().Stop();
    }

    // The program runs with the hot folder on (the thread the window started
    // with it off makes way for one started with it on), and the frame
    // commands it sends are written down on their way to the window.
    void StartHotFolder(int keepFileWhenCancel) {
        HotFolder& hot = frame->Road()->Hot();
        hot.Stop();
        param->AutoDetectFilePrintPath = folder;
        param->AutoDetectFileOrderByTime = 0;
        param->AutoDetectFileJustOpen = 0;
        param->AutoDetectKeepFileWhenCancel = keepFileWhenCancel;
        param->AutoDetectFilePrintIfUse = 1;
        frame->Road()->SetFrameCommandSender([this](int code, intptr_t arg) {
            const int result = frame->SendFrameCommand(code, arg);
            std::lock_guard lock(sentMutex);
            sent.emplace_back(code, arg ? reinterpret_cast<const char*>(arg) : "");
            return result;
        });
        hot.Start();
    }
    // A job file the RIP software finished a while ago, moved into the folder whole.
    std::string Drop(const std::string& name, int rows) {
        const std::string written = home.Home() + "/" + name;
        WriteJobFile(written, param->ColorNo - param->WhiteColorNo, 60, rows, 720, 720);
        fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::seconds(10));
        const std::string path = folder + "/" + name;
        fs::rename(written, path);
        return path;
    }
    int Sent(int code, const std::string& path = std::string()) {
        std::lock_guard lock(sentMutex);
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::make_pair(code, path)));
    }
    bool WaitSent(int code, const std::string& path) {
        return ProcessEventsUntil([&] { return Sent(code, path) > 0; }, kBoundMs);
    }
    CTaskView& View() { return *frame->m_pTaskView; }
    // The task list's task of the file; null when it has none.
    TaskItem* TaskOf(const std::string& path) {
        for (const auto& task : View().Tasks())
            if (task->m_strRipPath == path) return task.get();
        return nullptr;
    }

    std::string folder;
    std::mutex sentMutex;
    std::vector<std::pair<int, std::string>> sent;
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
        [&] { return model->PassCount() >= 1 && frame->MachineState() == MS_PRINTING; }, kBoundMs));
    boxes.Answer(platform::IDYES);  // cancel the print
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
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
            n += text.find("cannot be saved") != std::string::npos;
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

}  // namespace
