// The whole print road against the board stand-in, with the real board
// status thread: a print from ready through printing back to ready with
// every pass's bytes on the board, pause and continue (from the program and
// from the board's key), cancel while printing and while paused, reset
// after a cancel, and the reset after a job the engine aborted.

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/PrintState.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/StringTable.h"
#include "platform/Clock.h"
#include "shell/FrameCommands.h"
#include "shell/PrintRoad.h"

namespace {

using namespace print_road_test;

constexpr int kPasses = 6;
constexpr int kUnits = 512;  // 2048 bytes a band: 32 for each of 64 columns
constexpr uint32_t kColumnBytes = 32;

// The frame's commands run one after another on a thread of their own, as
// the user-interface thread would run the status thread's posts.
class CommandRunner : public FrameCommandSink {
public:
    ~CommandRunner() override { Stop(); }
    void Bind(MachineControl* machine) { machine_ = machine; }
    void PostFrameCommand(int code, intptr_t) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(code);
        posted_.push_back(code);
        wake_.notify_one();
    }
    void Start() {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!quit_) {
                if (queue_.empty()) {
                    wake_.wait(lock);
                    continue;
                }
                const int code = queue_.front();
                queue_.pop_front();
                lock.unlock();
                Run(code);
                lock.lock();
            }
        });
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            wake_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }
    std::vector<int> Posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    void Run(int code) {
        if (!machine_) return;
        if (code == FRAMECMD_PAUSE) machine_->OnPrintPause();
        if (code == FRAMECMD_CONTINUE) machine_->OnPrintContinue();
        if (code == FRAMECMD_CANCEL) machine_->OnPrintCancel();
    }
    MachineControl* machine_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<int> queue_;
    std::vector<int> posted_;
    bool quit_ = false;
    std::thread thread_;
};

class PrintRoadStandInTest : public ::testing::Test {
protected:
    PrintRoadStandInTest() {
        ResetProcessState();
        ResetPrintRoadGlobals();
        param = CGlobalParam::GetInstance();
        SetUpPrintableMachine(*param);
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->MoveCardNum = 1;
        param->PowerOnFlash = 0;
        param->IfQueryMainTankInkLevel = 0;
        param->IfQuerySystemAlarm = 0;
        param->RollerFlatIfInstall = 0;
        param->MediaTypeSwitchIfInstall = 0;
        param->AlarmFeedingMediaSW = 0;
        param->AlarmWasteTankSensorSW = 0;
        param->StayPosition = 9;  // no end move: the carriage stays
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetColumnBytes(kColumnBytes);
        machine = std::make_unique<MachineControl>(*param, &display, &runner);
        machine->SetDevice(std::make_unique<CKtPCIE>());
        machine->Gate().FillAllowedOps(0);
        runner.Bind(machine.get());
        runner.Start();

        jobPath = home.Home() + "/job.prt";
        WriteJobFile(jobPath, 4, 80, 50);
        EXPECT_TRUE(tasks.AddTaskFile(jobPath, false));
        road = std::make_unique<PrintRoad>(*machine, tasks);
        road->SetJobFactory([this](PrintFrame& frame, PrintTaskView& view, TaskItem& task,
                                   bool moreCopies, int, bool batch) -> std::unique_ptr<CPrint> {
            jobFlags.push_back({moreCopies, batch});
            auto job = std::make_unique<KnownPassJob>(&frame, &view, &task, kPasses, kUnits);
            expected = job->ExpectedData();
            job->afterPass = [this](int pass) {
                if (afterPass) afterPass(pass);
            };
            return job;
        });
    }
    ~PrintRoadStandInTest() override {
        road.reset();
        runner.Stop();
        machine->StopStatusThread();
        machine.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_bPrintAborted = 0;
        CGlobalParam::DestroyInstance();
    }

    void StartReady() {
        ASSERT_TRUE(machine->StartStatusThread());
        ASSERT_TRUE(WaitUntil([&] { return State() == MS_READY; })) << int(State());
        // The board's start-up chatter has settled.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        model->ClearPasses();
    }
    uint8_t State() const { return machine->MachineState(); }

    // Runs the print start and records every state the machine passes
    // through until the print thread has ended.
    std::vector<uint8_t> PrintAndWatch(bool batch = false) {
        std::vector<uint8_t> states{State()};
        std::atomic<bool> watch{true};
        std::thread watcher([&] {
            while (watch) {
                const uint8_t s = State();
                if (s != states.back()) states.push_back(s);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        if (batch)
            road->Start().StartBatchPrint();
        else
            road->Start().OnPrintStart();
        EXPECT_TRUE(WaitUntil([&] { return !road->Threads().Running(); }, std::chrono::seconds(30)));
        road->Threads().Join();
        watch = false;
        watcher.join();
        if (State() != states.back()) states.push_back(State());
        return states;
    }

    // The bytes the board took, pass after pass.
    std::vector<uint8_t> BoardData() const {
        std::vector<uint8_t> all;
        for (const boardsim::SimPass& p : model->Passes()) {
            const std::vector<uint8_t> bytes = p.data[0].Bytes();
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }
    std::vector<uint8_t> FirstBands(size_t passes) const {
        const size_t band = expected.size() / kPasses;
        return {expected.begin(), expected.begin() + static_cast<long>(band * passes)};
    }

    void CancelAndReset(bool paused);

    void WaitForState(uint8_t state) {
        ASSERT_TRUE(WaitUntil([&] { return State() == state; })) << "state " << int(State());
    }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    RecordingDisplay display;
    CommandRunner runner;
    std::unique_ptr<MachineControl> machine;
    Boxes boxes;
    RecordingTasks tasks;
    std::string jobPath;
    std::unique_ptr<PrintRoad> road;
    std::vector<uint8_t> expected;
    std::vector<std::pair<bool, bool>> jobFlags;  // (more copies, batch) of each job built
    std::function<void(int)> afterPass;
};

template <typename T>
bool Contains(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(PrintRoadStandInTest, PrintGoesFromReadyThroughPrintingBackToReadyWithEveryPass) {
    StartReady();
    const std::vector<uint8_t> states = PrintAndWatch();
    EXPECT_EQ(states.front(), MS_READY);
    EXPECT_TRUE(Contains<uint8_t>(states, MS_PRINTING));
    EXPECT_EQ(states.back(), MS_READY);
    EXPECT_EQ(machine->GetStateTextId(), TXT_READY);
    ASSERT_EQ(model->PassCount(), static_cast<size_t>(kPasses));
    EXPECT_TRUE(BoardData() == expected) << "every band reached the board as the job made it";
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    ASSERT_FALSE(tasks.copiesCells.empty());
    EXPECT_EQ(tasks.copiesCells.front(), "1(1)") << "the thread's copies cell comes first";
    EXPECT_EQ(tasks.RunningTask(), nullptr);
    EXPECT_EQ(tasks.Task(0)->m_nPrintedCount, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A print waits at the end of the X travel the board told for that print
// (the lamps' end move): a print whose travel queries go unanswered (their
// answers spoilt on the way) moves to no travel an earlier print was told;
// the carriage stays where the print left it, and the operator reads why.
TEST_F(PrintRoadStandInTest, APrintsEndMoveGoesToTheTravelToldForThatPrintOnly) {
    param->UVLampCtrl = 1;
    param->StayPosition = 0;  // wait at the end of the travel
    constexpr int32_t kTravel = 150000;
    model->SetAxisTravel(0, kTravel);
    std::mutex saidMutex;
    std::vector<std::string> said;
    road->SetStatusText([&](const std::string& text) {
        std::lock_guard lock(saidMutex);
        said.push_back(text);
    });
    StartReady();
    PrintAndWatch();
    ASSERT_EQ(model->PassCount(), static_cast<size_t>(kPasses));
    EXPECT_EQ(model->AxisPosition(0), kTravel) << "the first print was told its travel";

    // The range check's and the print's travel answers are both lost.
    sim->CorruptMessageCrc(2, 774);
    model->ClearPasses();
    PrintAndWatch();
    ASSERT_EQ(model->PassCount(), static_cast<size_t>(kPasses)) << "the job is judged by its configured range";
    EXPECT_NE(model->AxisPosition(0), kTravel) << "the end move took the first print's travel";
    EXPECT_EQ(State(), MS_READY);
    std::lock_guard lock(saidMutex);
    EXPECT_EQ(said, (std::vector<std::string>{platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredCheck),
                                              platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredEnd)}));
}

TEST_F(PrintRoadStandInTest, BatchPrintChecksEveryMemberAndPrintsTheGroupAsOneJob) {
    // The selected task is the group; its two members are files of their own.
    TaskItem member = *tasks.Task(0);
    tasks.members = {member, member};
    tasks.Task(0)->m_nVertCopies = 3;  // a batch is never a job of copies
    tasks.SelectTaskRow(1);
    StartReady();
    const std::vector<uint8_t> states = PrintAndWatch(true);
    EXPECT_TRUE(Contains<uint8_t>(states, MS_PRINTING));
    EXPECT_EQ(states.back(), MS_READY);
    ASSERT_EQ(jobFlags.size(), 1u) << "one job for the whole group";
    EXPECT_EQ(jobFlags[0], std::make_pair(false, true));
    EXPECT_TRUE(BoardData() == expected) << "every band reached the board";
    EXPECT_EQ(tasks.RunningTask(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());

    // A member whose file changed refuses the batch, after the gate: ready again.
    // Asked once nothing holds a start any more (a batch asked for before
    // waits as the pending start instead of running at once).
    tasks.members[1].m_fileStatus.size += 1;
    jobFlags.clear();
    ASSERT_TRUE(WaitUntil([&] { return !road->Start().MustWait(); })) << int(State());
    road->Start().StartBatchPrint();
    EXPECT_EQ(State(), MS_READY);
    EXPECT_TRUE(jobFlags.empty());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back(), Str(4152) + "\n" + tasks.members[1].m_strRipPath) << "naming the file";

    // A group without members has nothing to print.
    tasks.members.clear();
    boxes.Clear();
    road->Start().StartBatchPrint();
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back(), Str(204));
    EXPECT_EQ(State(), MS_READY);
}

TEST_F(PrintRoadStandInTest, PauseAndContinueAtTwoPassesKeepEveryBand) {
    StartReady();
    std::thread operatorThread;
    afterPass = [&](int pass) {
        if (pass != 1 && pass != 3) return;
        machine->OnPrintPause();
        EXPECT_EQ(State(), MS_PAUSE_REQUESTED);
    };
    std::atomic<int> continued{0};
    operatorThread = std::thread([&] {
        for (int i = 0; i < 2; ++i) {
            if (!WaitUntil([&] { return State() == MS_PAUSED; })) return;
            const size_t printed = model->PassCount();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            EXPECT_EQ(model->PassCount(), printed) << "nothing prints while paused";
            machine->OnPrintContinue();
            ++continued;
            WaitUntil([&] { return State() != MS_PAUSED && State() != MS_CONTINUE_REQUESTED; });
        }
    });
    const std::vector<uint8_t> states = PrintAndWatch();
    operatorThread.join();
    EXPECT_EQ(continued, 2) << "the board confirmed both pauses";
    EXPECT_EQ(states.back(), MS_READY);
    EXPECT_TRUE(BoardData() == expected);
}

TEST_F(PrintRoadStandInTest, BoardsPauseKeyPausesAndItsContinueKeyGoesOn) {
    StartReady();
    afterPass = [&](int pass) {
        if (pass == 2) model->SendKey(2);  // the board's pause key
    };
    std::atomic<bool> paused{false};
    std::thread operatorThread([&] {
        if (!WaitUntil([&] { return State() == MS_PAUSED; })) return;
        paused = true;
        model->SendKey(3);  // and its continue key
    });
    const std::vector<uint8_t> states = PrintAndWatch();
    operatorThread.join();
    EXPECT_TRUE(Contains<int>(runner.Posted(), FRAMECMD_PAUSE));
    EXPECT_TRUE(Contains<int>(runner.Posted(), FRAMECMD_CONTINUE));
    EXPECT_TRUE(paused) << "the board confirmed the pause";
    EXPECT_EQ(states.back(), MS_READY);
    EXPECT_TRUE(BoardData() == expected);
}

// Cancels at the third pass, from printing or from paused, then resets.
void PrintRoadStandInTest::CancelAndReset(bool paused) {
    StartReady();
    std::atomic<int> cancelState{-1};
    afterPass = [&](int pass) {
        if (pass != 2) return;
        if (paused) {
            machine->OnPrintPause();
            return;
        }
        boxes.Answer(platform::IDYES);
        machine->OnPrintCancel();
        cancelState = State();
    };
    std::thread operatorThread([&] {
        if (!paused) return;
        if (!WaitUntil([&] { return State() == MS_PAUSED; })) return;
        machine->OnPrintCancel();  // no question when paused
        cancelState = State();
    });
    PrintAndWatch();
    operatorThread.join();
    EXPECT_EQ(cancelState, MS_CANCEL_REQUESTED);
    EXPECT_EQ(g_bPrintCancelled, 1);
    EXPECT_EQ(boxes.Shown().size(), paused ? 0u : 1u);
    EXPECT_LT(model->PassCount(), static_cast<size_t>(kPasses));
    // What the board printed are the job's first bands, unchanged.
    EXPECT_TRUE(BoardData() == FirstBands(model->PassCount()));
    EXPECT_NE(State(), MS_PRINTING);
    EXPECT_EQ(tasks.RunningTask(), nullptr);

    // Reset after the cancel: the board is reset and comes back ready.
    EXPECT_EQ(machine->OnPrintReset(), 1);
    WaitForState(MS_READY);
}

TEST_F(PrintRoadStandInTest, CancelWhilePrintingEndsTheJobEarlyAndResetMakesItReady) {
    CancelAndReset(false);
}

TEST_F(PrintRoadStandInTest, CancelWhilePausedEndsTheJobEarlyAndResetMakesItReady) {
    CancelAndReset(true);
}

TEST_F(PrintRoadStandInTest, JobAbortedByTheEngineIsFollowedByAResetWithoutQuestion) {
    StartReady();
    afterPass = [&](int pass) {
        if (pass == 1) g_bPrintAborted = 1;
    };
    sim->ClearFrames();
    {
        std::lock_guard lock(display.mutex);
        display.texts.clear();
    }
    PrintAndWatch();
    EXPECT_TRUE(boxes.Shown().empty()) << "the worker thread asks nothing";
    // The reset showed the offline text of connecting, and the board's reset
    // brought the machine back.
    {
        std::lock_guard lock(display.mutex);
        EXPECT_TRUE(Contains<uint16_t>(display.texts, TXT_OFFLINE));
    }
    WaitForState(MS_READY);
    const auto frames = sim->Frames(0);
    // The board reset as the main controller receives it: unit 0x20, opcode
    // 0x0100, no values.
    boardsim::SimFrame reset{0x55, 0x20, 0x00, 0x01, 0xF0};
    reset[15] = boardsim::BoardCrc8(reset.data(), 15);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                            [&](const auto& f) { return f.bytes == reset; }))
        << "the board reset (3000) reached the main controller";
    g_bPrintAborted = 0;
}

// The hot folder with the real print start and print thread: the file is
// marked done (1444 deletes it) only when the print thread reports its print
// whole; a print the engine aborted after two of six passes leaves the file
// to the operator's question, and No keeps it.
TEST_F(PrintRoadStandInTest, HotFolderDeletesAFileOnlyAfterItsWholePrint) {
    StartReady();
    const std::string folder = home.Home() + "/hot";
    std::filesystem::create_directories(folder);
    param->AutoDetectFilePrintIfUse = 1;
    param->AutoDetectFilePrintPath = folder;
    param->AutoDetectFileOrderByTime = 0;
    param->AutoDetectFileJustOpen = 0;
    param->AutoDetectKeepFileWhenCancel = 0;
    std::mutex mutex;
    std::vector<std::string> marks;
    road->SetFrameCommandSender([&](int code, intptr_t arg) {
        // A print command carries its request, not a path.
        const std::string path = arg && code != FRAMECMD_PRINT ? reinterpret_cast<const char*>(arg) : "";
        if (code == FRAMECMD_OPEN_FILE_AUTO) tasks.AddTaskFile(path, true);
        if (code == FRAMECMD_PRINT) road->Start().OnPrintStart();
        if (code == FRAMECMD_TASK_DONE || code == FRAMECMD_TASK_UNDONE) {
            std::lock_guard lock(mutex);
            marks.push_back(std::to_string(code) + " " + path);
            if (code == FRAMECMD_TASK_DONE) std::filesystem::remove(path);
        }
        return 0;
    });
    const auto drop = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        WriteJobFile(path, 4, 80, 50);
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
        return path;
    };
    const auto shown = [&](int id) {
        const auto all = boxes.Shown();
        return std::count(all.begin(), all.end(), Str(id));
    };

    const std::string aborted = drop("a.prt");
    afterPass = [&](int pass) {
        if (pass == 1) g_bPrintAborted = 1;
    };
    boxes.Answer(platform::IDYES);  // print the file waiting at start
    boxes.Answer(platform::IDNO);   // keep the file that failed
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] { return shown(4181) == 1; }, std::chrono::seconds(30)));
    road->Hot().Stop();
    EXPECT_LT(model->PassCount(), static_cast<size_t>(kPasses));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(marks.empty()) << marks.front();
    }
    EXPECT_TRUE(std::filesystem::exists(aborted));

    WaitForState(MS_READY);
    g_bPrintAborted = 0;
    afterPass = nullptr;
    model->ClearPasses();
    const std::string whole = drop("b.prt");
    boxes.Answer(platform::IDYES);
    road->Hot().Start();
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !marks.empty();
    }, std::chrono::seconds(30)));
    road->Hot().Stop();
    EXPECT_EQ(model->PassCount(), static_cast<size_t>(kPasses));
    std::lock_guard lock(mutex);
    EXPECT_EQ(marks, std::vector<std::string>{std::to_string(FRAMECMD_TASK_DONE) + " " + whole});
    EXPECT_EQ(shown(4181), 1) << "no question after the whole print";
    EXPECT_TRUE(std::filesystem::exists(aborted));
}

}  // namespace
