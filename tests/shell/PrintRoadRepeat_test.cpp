// Loop and queue printing, and the hot folder, on a fake board: a print
// start that is written down and a machine that prints for a while and
// comes back ready (or to the flash position) as the status thread would
// make it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "platform/Clock.h"
#include "shell/HotFolder.h"
#include "shell/PrintRoad.h"

namespace {

using namespace print_road_test;

class PrintRoadRepeatTest : public MachineTest {
protected:
    PrintRoadRepeatTest() {
        ResetPrintRoadGlobals();
        SetUpPrintableMachine(*param);
        for (const char* name : {"a.prt", "b.prt"}) {
            const std::string path = home.Home() + "/" + name;
            WriteJobFile(path, 4, 80, 50);
            EXPECT_TRUE(tasks.AddTaskFile(path, false));
        }
        tasks.SelectTaskRow(1);
        road = std::make_unique<PrintRoad>(*machine, tasks);
        road->SetFrameCommandSender([this](int code, intptr_t arg) { return OnCommand(code, arg); });
        Put(MS_READY, TXT_READY);
        machineThread = std::thread([this] { RunMachine(); });
    }
    ~PrintRoadRepeatTest() override {
        {
            std::lock_guard lock(mutex);
            printEnds = false;
        }
        road.reset();
        quit = true;
        machineThread.join();
        ResetPrintRoadGlobals();
    }

    // The print start's stand-in: enters printing, and a "board" ends the
    // print a little later in the state the test asks for.
    void FakePrint() {
        std::lock_guard lock(mutex);
        prints.push_back({param->MultiOriginIndex, g_nGroupMemberIndex.load(),
                          g_nGroupCopyIndex.load()});
        const TaskItem* task = tasks.Task(tasks.GetSelectedTaskIndex());
        printedPaths.push_back(task ? task->m_strRipPath : std::string());
        Put(MS_PRINTING, TXT_PRINTING);
    }
    // The machine ends every print a little after it began; the print
    // thread's end reports the outcome before the machine shows ready.
    void RunMachine() {
        while (!quit) {
            if (State() == MS_PRINTING) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                {
                    std::lock_guard lock(mutex);
                    if (printEnds && road) road->Hot().OnPrintEnded(printedPaths.back(), printWhole);
                }
                Put(endState, endState == MS_READY ? TXT_READY : TXT_FLASH);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int OnCommand(int code, intptr_t arg) {
        std::lock_guard lock(mutex);
        // A print command carries its request, not a path.
        const std::string path = arg && code != FRAMECMD_PRINT ? reinterpret_cast<const char*>(arg) : "";
        commands.push_back(std::to_string(code) + (path.empty() ? "" : " " + path));
        if (code == FRAMECMD_OPEN_FILE || code == FRAMECMD_OPEN_FILE_AUTO) tasks.AddTaskFile(path, true);
        if (code == FRAMECMD_PRINT) {
            mutex.unlock();
            if (realStart) {
                road->Start().OnPrintStart();
            } else if (refuse) {
                g_bHotFolderJobOk = 0;
            } else {
                FakePrint();
            }
            mutex.lock();
        }
        return 0;
    }
    std::vector<std::string> Commands() {
        std::lock_guard lock(mutex);
        return commands;
    }
    size_t Prints() {
        std::lock_guard lock(mutex);
        return prints.size();
    }

    platform::ScopedClockScale fast{400};
    Boxes boxes;
    RecordingTasks tasks;
    std::unique_ptr<PrintRoad> road;
    std::mutex mutex;
    std::vector<std::vector<int>> prints;  // station, member, copy of each print
    std::vector<std::string> printedPaths;   // the RIP path of each print
    bool printEnds = true;                   // the fake print reports its end
    std::vector<std::string> commands;
    std::atomic<uint8_t> endState{MS_READY};
    std::atomic<bool> refuse{false};
    std::atomic<bool> realStart{false};     // the print command runs the real print start
    std::atomic<bool> printWhole{true};     // the fake print ends whole
    std::atomic<bool> quit{false};
    std::thread machineThread;
};

void UseFakeStart(PrintRoad& road, std::function<void()> fake) {
    road.Repeat().SetPrintStart(std::move(fake));
}

TEST_F(PrintRoadRepeatTest, LoopPrintPrintsTheAskedNumberAlternatingTheStations) {
    param->TaskLoopCopiesNo = 4;
    param->TaskLoopMode = 1;
    param->MultiOriginIndex = 0;
    road->Repeat().SetStationSelect([this](int station) { param->MultiOriginIndex = station; });
    std::atomic<int> enabled{0};
    road->Repeat().SetDialogEnable([&](bool on) { enabled += on ? 1 : 0; });
    UseFakeStart(*road, [this] { FakePrint(); });
    road->Repeat().StartLoopPrint();
    ASSERT_TRUE(WaitUntil([&] { return !road->Repeat().Running(); }));
    road->Repeat().Stop();
    ASSERT_EQ(Prints(), 4u);
    EXPECT_EQ(prints[0][0], 0);
    EXPECT_EQ(prints[1][0], 1);
    EXPECT_EQ(prints[2][0], 0);
    EXPECT_EQ(prints[3][0], 1);
    // The fake prints run no print job: no copy printed whole, none counted.
    EXPECT_EQ(tasks.Counters(), (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(g_nLoopPrintCounter, 0);
}

TEST_F(PrintRoadRepeatTest, LoopPrintOfNoCopiesPrintsNothing) {
    param->TaskLoopCopiesNo = 0;
    std::atomic<int> enabled{0};
    road->Repeat().SetDialogEnable([&](bool on) { enabled += on ? 1 : 0; });
    UseFakeStart(*road, [this] { FakePrint(); });
    road->Repeat().StartLoopPrint();
    ASSERT_TRUE(WaitUntil([&] { return !road->Repeat().Running(); }));
    road->Repeat().Stop();
    EXPECT_EQ(Prints(), 0u);
    EXPECT_EQ(enabled, 1);
}

TEST_F(PrintRoadRepeatTest, LoopPrintReturnsFromTheFlashPositionBetweenPrints) {
    param->TaskLoopCopiesNo = 2;
    param->AutoFlash = 1;
    endState = MS_AT_FLASH_POS;
    board->OnCommand([this](int code, const std::vector<int>&) {
        if (code == CMD_FLASH_STOP) Put(MS_READY, TXT_READY);
    });
    UseFakeStart(*road, [this] { FakePrint(); });
    road->Repeat().StartLoopPrint();
    ASSERT_TRUE(WaitUntil([&] { return !road->Repeat().Running(); }));
    road->Repeat().Stop();
    EXPECT_EQ(Prints(), 2u);
    const auto calls = board->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "3017 -1 -1 -1 -1 0"), 1)
        << "one return, between the two prints";
}

TEST_F(PrintRoadRepeatTest, QueuePrintPrintsEachMemberItsCopiesWithTheWaitBetween) {
    TaskItem group = *tasks.Task(0);
    group.m_bGroup = 1;
    *tasks.Task(0) = group;
    TaskItem m1 = group, m2 = group;
    m1.m_nMemberCopies = 2;
    m2.m_nMemberCopies = 1;
    tasks.members = {m1, m2};
    param->ZRNTaskLoopWaitSignal = 1;
    UseFakeStart(*road, [this] { FakePrint(); });
    road->Repeat().StartQueuePrint();
    // Each print after the first waits for the go signal.
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(WaitUntil([&] { return Prints() == n; })) << n;
        if (n < 3) {
            // The next copy is under way and waits for its signal.
            ASSERT_TRUE(WaitUntil([&] { return g_nLoopPrintCounter == static_cast<int>(n) + 1; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(Prints(), n) << "no print before the signal";
            // The queue resets the signal before it waits for it: one given
            // before that is not seen, so it is given until the print comes.
            ASSERT_TRUE(WaitUntil([&] {
                g_evtLoopPrintGo.Set();
                return Prints() == n + 1;
            })) << n + 1;
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return !road->Repeat().Running(); }));
    road->Repeat().Stop();
    // The fake prints run no print job: no copy printed whole, none counted.
    EXPECT_EQ(tasks.Counters(), (std::vector<std::vector<int>>{{0, 1, 1}, {0, 1, 2}, {0, 2, 1}}));
    // The job prints member 1 twice, then member 2.
    EXPECT_EQ(prints, (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}));
    EXPECT_EQ(g_bGroupMemberPrint, 0);
}

TEST_F(PrintRoadRepeatTest, ClearingTheLoopFlagEndsAQueueWaitingForItsSignal) {
    TaskItem& group = *tasks.Task(0);
    group.m_bGroup = 1;
    TaskItem m = group;
    m.m_nMemberCopies = 3;
    tasks.members = {m};
    param->ZRNTaskLoopWaitSignal = 1;
    UseFakeStart(*road, [this] { FakePrint(); });
    road->Repeat().StartQueuePrint();
    ASSERT_TRUE(WaitUntil([&] { return Prints() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    g_bLoopPrintRunning = 0;
    ASSERT_TRUE(WaitUntil([&] { return !road->Repeat().Running(); }, std::chrono::seconds(2)));
    road->Repeat().Stop();
    EXPECT_EQ(Prints(), 1u);
    EXPECT_EQ(g_bGroupMemberPrint, 0);
}

// ---- hot folder ---------------------------------------------------------------------------

class HotFolderTest : public PrintRoadRepeatTest {
protected:
    HotFolderTest() {
        folder = home.Home() + "/hot";
        std::filesystem::create_directories(folder);
        param->AutoDetectFilePrintIfUse = 1;
        param->AutoDetectFilePrintPath = folder;
        param->AutoDetectFileOrderByTime = 0;
        param->AutoDetectFileJustOpen = 0;
        param->AutoDetectKeepFileWhenCancel = 0;
        param->AutoFlash = 0;
    }
    // A job file written a while ago (no longer being written).
    std::string Drop(const std::string& name) {
        const std::string path = folder + "/" + name;
        WriteJobFile(path, 4, 80, 50);
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
        std::filesystem::last_write_time(path, old);
        return path;
    }
    std::string folder;
};

TEST_F(HotFolderTest, JobFilesAreTheFourSpellingsOnly) {
    for (const char* name : {"a.prt", "a.prn", "a.PRT", "a.PRN"}) EXPECT_TRUE(HotFolder::IsJobFile(name)) << name;
    for (const char* name : {"a.Prt", "a.pRN", "a.prt.txt", "prt", "a.tif"})
        EXPECT_FALSE(HotFolder::IsJobFile(name)) << name;
}

TEST_F(HotFolderTest, AFileStillBeingWrittenIsNotTaken) {
    const std::string done = Drop("a.prt");
    const std::string fresh = folder + "/b.prt";
    WriteJobFile(fresh, 4, 80, 50);  // just written
    const std::string locked = Drop("c.prt");
    const int fd = ::open(locked.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Another process writes it: a lock held from a child process, which
    // says so once it holds it and keeps it until it is ended.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        const char locked = ::fcntl(fd, F_SETLK, &l) == 0 ? 'L' : 'F';
        if (::write(held[1], &locked, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(held[1]);
    char lock = 0;
    EXPECT_EQ(::read(held[0], &lock, 1), 1);
    ::close(held[0]);
    EXPECT_EQ(lock, 'L') << "the child holds the lock";
    std::string dir = folder;
    std::vector<std::string> files;
    HotFolder::ListRipFiles(dir, files);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fd);
    EXPECT_EQ(dir, folder + "/");
    EXPECT_EQ(files, std::vector<std::string>{done});
}

TEST_F(HotFolderTest, EachDroppedFilePrintsOnceOnePerScan) {
    const std::string a = Drop("a.prt");
    const std::string b = Drop("b.prn");
    Drop("c.Prt");  // not a job file
    const std::string auto_ = std::to_string(FRAMECMD_OPEN_FILE_AUTO);
    const std::string print = std::to_string(FRAMECMD_PRINT);
    const std::string done = std::to_string(FRAMECMD_TASK_DONE);
    road->Hot().Start();
    // The second file's mark comes last.
    ASSERT_TRUE(WaitUntil([&] {
        const auto all = Commands();
        return std::find(all.begin(), all.end(), done + " " + b) != all.end();
    }));
    // Several scans more: nothing prints twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    road->Hot().Stop();
    EXPECT_EQ(Prints(), 2u);
    EXPECT_EQ(Commands(), (std::vector<std::string>{auto_ + " " + a, print, done + " " + a,
                                                    auto_ + " " + b, print, done + " " + b}));
    EXPECT_TRUE(g_evtHotFolderExit.TryWait());
}

TEST_F(HotFolderTest, FilesWaitingAtStartAreAskedAboutAndNoTurnsItOff) {
    Drop("a.prt");
    boxes.Answer(platform::IDNO);
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Shown().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    road->Hot().Stop();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(4180)});
    EXPECT_EQ(boxes.Captions(), std::vector<std::string>{"自动检测打印"});
    EXPECT_EQ(param->AutoDetectFilePrintIfUse, 0);
    EXPECT_EQ(Prints(), 0u);
}

TEST_F(HotFolderTest, JustOpenAddsEveryNewFileAndPrintsNone) {
    param->AutoDetectFileJustOpen = 1;
    const std::string a = Drop("a.prt");
    const std::string b = Drop("b.prt");
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] { return Commands().size() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    road->Hot().Stop();
    const std::string open = std::to_string(FRAMECMD_OPEN_FILE);
    EXPECT_EQ(Commands(), (std::vector<std::string>{open + " " + a, open + " " + b}));
    EXPECT_EQ(Prints(), 0u);
}

TEST_F(HotFolderTest, RefusedFileIsMarkedDoneOnlyWhenTheOperatorSaysSo) {
    const std::string a = Drop("a.prt");
    refuse = true;
    boxes.Answer(platform::IDYES);  // print the waiting file automatically
    boxes.Answer(platform::IDYES);  // and delete it when it fails
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] { return Commands().size() >= 3; }));
    road->Hot().Stop();
    EXPECT_EQ(boxes.Shown(), (std::vector<std::string>{Str(4180), Str(4181)}));
    const std::vector<std::string> c = Commands();
    EXPECT_EQ(c[2], std::to_string(FRAMECMD_TASK_DONE) + " " + a);
}

// Only the print thread's report of a whole print of the file lets the hot
// folder mark it done (1444 deletes the file); a print that ended otherwise
// and a refusal after the print start's gate leave it to the operator.
TEST_F(HotFolderTest, AFileIsMarkedDoneOnlyAfterItsWholePrint) {
    struct Case {
        const char* name;
        bool whole;      // the fake print ends whole
        bool realStart;  // the real print start, refusing after its gate
        bool done;       // 1444 is sent without a question
    };
    const Case cases[] = {
        {"whole print", true, false, true},
        {"print ended short (abort, dropped board)", false, false, false},
        {"refused after the gate (more copies than media)", true, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Drop("h" + std::to_string(n++) + ".prt");
        printWhole = c.whole;
        realStart = c.realStart;
        param->OriginPrintStyle = c.realStart ? 1 : 0;
        param->NumOfPaper = c.realStart ? 0 : 1;
        boxes.Clear();
        const size_t before = Commands().size();
        boxes.Answer(platform::IDYES);                 // the files waiting at start print
        if (c.realStart) boxes.Answer(platform::IDOK);  // the start's refusal
        if (!c.done) boxes.Answer(platform::IDNO);     // a failed file is kept
        road->Hot().Start();
        const std::string open = std::to_string(FRAMECMD_OPEN_FILE_AUTO) + " " + path;
        const std::string done = std::to_string(FRAMECMD_TASK_DONE) + " " + path;
        if (c.done) {
            ASSERT_TRUE(WaitUntil([&] {
                const auto all = Commands();
                return std::find(all.begin(), all.end(), done) != all.end();
            }));
        } else {
            ASSERT_TRUE(WaitUntil([&] {
                const auto shown = boxes.Shown();
                return std::find(shown.begin(), shown.end(), Str(4181)) != shown.end();
            }));
        }
        road->Hot().Stop();
        const auto all = Commands();
        const std::vector<std::string> mine(all.begin() + static_cast<long>(before), all.end());
        ASSERT_GE(mine.size(), 2u);
        EXPECT_EQ(mine[0], open);
        EXPECT_EQ(mine[1], std::to_string(FRAMECMD_PRINT));
        EXPECT_EQ(std::count(mine.begin(), mine.end(), done), c.done ? 1 : 0);
        if (c.realStart) {
            const auto shown = boxes.Shown();
            EXPECT_NE(std::find(shown.begin(), shown.end(), Str(22)), shown.end())
                << "the start refused after entering the printing state";
            EXPECT_EQ(State(), MS_READY);
        }
    }
}

TEST_F(HotFolderTest, AFileThatDoesNotOpenIsReportedOnceAndPrintsNoOtherTask) {
    const std::string bad = folder + "/a.prt";
    {
        std::ofstream out(bad, std::ios::binary);
        out << std::string(20, 'x');  // far too short for a job header
    }
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    std::filesystem::last_write_time(bad, old);
    const std::string openBad = std::to_string(FRAMECMD_OPEN_FILE_AUTO) + " " + bad;
    const auto count = [&](const std::string& command) {
        const auto all = Commands();
        return std::count(all.begin(), all.end(), command);
    };
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] { return count(openBad) == 1; }));
    // A good file dropped afterwards prints in a later scan, which passes the
    // bad one by.
    const std::string good = Drop("z.prt");
    const std::string doneGood = std::to_string(FRAMECMD_TASK_DONE) + " " + good;
    ASSERT_TRUE(WaitUntil([&] { return count(doneGood) == 1; }));
    EXPECT_EQ(count(openBad), 1) << "reported once";
    EXPECT_EQ(count(std::to_string(FRAMECMD_PRINT)), 1) << "only the good file printed";
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(printedPaths, std::vector<std::string>{good});
    }
    // Written anew, it is tried again (and now prints).
    WriteJobFile(bad, 4, 80, 50);
    std::filesystem::last_write_time(bad, old + std::chrono::seconds(1));
    const std::string doneBad = std::to_string(FRAMECMD_TASK_DONE) + " " + bad;
    ASSERT_TRUE(WaitUntil([&] { return count(doneBad) == 1; }));
    road->Hot().Stop();
    EXPECT_EQ(count(openBad), 2);
    std::lock_guard lock(mutex);
    EXPECT_EQ(printedPaths, (std::vector<std::string>{good, bad}));
}

TEST_F(HotFolderTest, AFileHeldOpenForWritingWaitsHoweverSlowTheWriter) {
    // The writer holds the file open, takes no lock and has written nothing
    // for longer than the quiet time.
    const std::string path = Drop("a.prt");
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    std::filesystem::last_write_time(path, old);
    std::string dir = folder;
    std::vector<std::string> files;
    HotFolder::ListRipFiles(dir, files);
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(HotFolder::IsBeingWritten(path));
    ::close(fd);
    files.clear();
    HotFolder::ListRipFiles(dir, files);
    EXPECT_EQ(files, std::vector<std::string>{path});
    EXPECT_FALSE(HotFolder::IsBeingWritten(path));
}

TEST_F(HotFolderTest, EmptyFolderSettingTurnsItOff) {
    Drop("a.prt");
    param->AutoDetectFilePrintPath = "";
    road->Hot().Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several scans
    road->Hot().Stop();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
