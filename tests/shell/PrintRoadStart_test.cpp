// The print start and the job checks on a fake board: every refusal gives
// its one message and leaves the machine as it was (ready), the questions
// of the start, the width and carriage start rules, and a start that runs
// through the print thread's end steps.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "LateAnswer.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Clock.h"
#include "shell/FrameCommands.h"
#include "shell/PrintRoad.h"
#include "shell/StatusMessageTable.h"
#include "tasks/CutPrintRegion.h"
#include "shell/ShellCommandCodes.h"

namespace {

using namespace print_road_test;
using Calls = std::vector<std::string>;

// A job whose passes reach no board: its run goes through the pass loop
// offline, and the board's acknowledgement of its end comes as it ends.
class UnsentJob : public KnownPassJob {
public:
    UnsentJob(PrintFrame* frame, PrintTaskView* view, TaskItem* task) : KnownPassJob(frame, view, task, 1, 64) {
        m_nOfflineDebugMode = 1;
    }
    void RunEnded(bool whole) override {
        KnownPassJob::RunEnded(whole);
        g_evtJobEndAck.Set();
    }
};

class PrintRoadStartTest : public MachineTest {
protected:
    PrintRoadStartTest() {
        ResetPrintRoadGlobals();
        SetUpPrintableMachine(*param);
        jobPath = home.Home() + "/job.prt";
        WriteJobFile(jobPath, 4, 80, 50);
        EXPECT_TRUE(tasks.AddTaskFile(jobPath, false));
        road = std::make_unique<PrintRoad>(*machine, tasks);
        // The job the road prints runs its pass loop without board data:
        // these tests look at the road around it (the start's checks, the
        // end steps), which a job runs through as a printed one does.
        road->SetJobFactory([this](PrintFrame& frame, PrintTaskView& view, TaskItem& task, bool, int,
                                   bool) -> std::unique_ptr<CPrint> {
            ++jobsMade;
            return std::make_unique<UnsentJob>(&frame, &view, &task);
        });
        Put(MS_READY, TXT_READY);
        // The board answers moves and the end of a job at once.
        board->OnCommand([](int code, const std::vector<int>&) {
            if (code == CMD_MOVE_X_TO) g_evtMoveDone.Set();
            if (code == CMD_END_PRINT) g_evtJobEndAck.Set();
        });
    }
    ~PrintRoadStartTest() override {
        road.reset();
        ResetPrintRoadGlobals();
    }

    TaskItem& Task() { return *tasks.Task(0); }
    // Starts the print with the board answering the position query `query`
    // with `message` (the position `pulses`, in `axis`, when it is the
    // axis's own answer `ownMessage`), through the status thread's rows as
    // the board's answers go.
    void StartAnsweringPosition(int query, int ownMessage, int32_t& axis, int message, int32_t pulses) {
        axis = 0;
        board->OnCommand([&axis, query, ownMessage, message, pulses](int code, const std::vector<int>&) {
            if (code == query) {
                if (message == ownMessage) axis = pulses;
                SetRowEvents(*FindStatusMessage(kV3StatusMessages, message), g_deviceReply);
            }
            if (code == CMD_MOVE_X_TO) g_evtMoveDone.Set();
            if (code == CMD_END_PRINT) g_evtJobEndAck.Set();
        });
        boxes.Clear();
        board->ClearCalls();
        Start();
    }
    void Start() {
        road->Start().OnPrintStart();
        road->Threads().Join();
    }
    bool Sent(const std::string& call) {
        const Calls calls = board->Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    platform::ScopedClockScale fast{50};
    Boxes boxes;
    RecordingTasks tasks;
    std::string jobPath;
    std::unique_ptr<PrintRoad> road;
    std::atomic<int> jobsMade{0};
};

struct Refusal {
    const char* name;
    std::function<void(CGlobalParam&, TaskItem&, const std::string& path)> set;
    int message;  // string id
    const char* text = nullptr;  // the box's text, where it names more than the id's
};

TEST_F(PrintRoadStartTest, EveryRefusalShowsItsMessageAndLeavesTheMachineReady) {
    const Refusal refusals[] = {
        {"file touched since it was added",
         [](CGlobalParam&, TaskItem&, const std::string& path) {
             std::ofstream(path, std::ios::app) << "more";
         },
         4152},
        {"no vertical copy", [](CGlobalParam&, TaskItem& t, const std::string&) { t.m_nVertCopies = 0; },
         205},
        {"no horizontal copy",
         [](CGlobalParam&, TaskItem& t, const std::string&) { t.m_nHoriCopies = 0; }, 205},
        {"covering with skipping white",
         [](CGlobalParam& p, TaskItem&, const std::string&) {
             p.PassCoverNum = 2;
             p.IgnoreBlank = 1;
         },
         4184},
        {"three planes on four heads",
         [](CGlobalParam&, TaskItem& t, const std::string&) { t.m_nPlanes = 3; }, 62920,
         "打印作业有3个颜色平面，喷头打印4个颜色平面 ！请按喷头的颜色数重新RIP作业。"},
        {"resume while printing in reverse",
         [](CGlobalParam& p, TaskItem& t, const std::string&) {
             p.PrintVer = 5;
             p.ForcePrintYDir = 1;
             p.OriginY = 1;
             t.m_bResume = 1;
         },
         4194},
        // The X range refusals say what to change: the origin the job starts at.
        {"wider than the X range",
         [](CGlobalParam& p, TaskItem&, const std::string&) { p.MaxPrintWidth = 100; }, 62413},
        {"starts left of the X range",
         [](CGlobalParam& p, TaskItem&, const std::string&) { p.MaxOrigin = 150; }, 62413},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ResetProcessState();
        SetUpPrintableMachine(*param);
        WriteJobFile(jobPath, 4, 80, 50);
        Task() = TaskItem{};
        ASSERT_TRUE(PrintRoadTaskList::MakeTask(jobPath, Task()));
        Put(MS_READY, TXT_READY);
        g_bLoopPrintRunning = 1;
        g_bHotFolderJobOk = 1;
        boxes.Clear();
        board->ClearCalls();
        r.set(*param, Task(), jobPath);
        Start();
        // A changed file is named: the start may have been asked for
        // before the operator moved on to another row.
        const std::string told = r.text                ? std::string(r.text)
                                 : r.message == 4152 ? Str(r.message) + "\n" + jobPath
                                                     : Str(r.message);
        EXPECT_EQ(boxes.Shown(), std::vector<std::string>{told});
        EXPECT_EQ(State(), MS_READY);
        EXPECT_FALSE(Sent("3018 -1 -1 -1 -1 0")) << "no print ran";
        EXPECT_EQ(jobsMade, 0) << "no job was made";
        if (r.message != 4152) {
            EXPECT_EQ(g_bHotFolderJobOk, 0) << "the hot folder learns its file was refused";
        }
        // Only the X range refusal ends a running loop print.
        EXPECT_EQ(g_bLoopPrintRunning, r.message == 62413 ? 0 : 1);
        g_bLoopPrintRunning = 0;
    }
}

// The frame (and a test) may set the frame-command sender while a road
// thread, the hot folder's, sends through it: each send takes one sender
// whole, and never an older one after a newer.
TEST_F(PrintRoadStartTest, ASenderSetWhileAThreadSendsIsTakenWhole) {
    EXPECT_EQ(road->SendFrameCommand(FRAMECMD_PRINT, 0), -1) << "no sender yet";
    road->SetFrameCommandSender([](int, intptr_t) { return 0; });
    std::atomic<bool> done{false};
    std::atomic<int> sends{0};
    std::atomic<int> backwards{0};
    std::thread hot([&] {
        int last = 0;
        while (!done) {
            const int answer = road->SendFrameCommand(FRAMECMD_PRINT, 0);
            if (answer < last) ++backwards;
            last = answer;
            ++sends;
        }
    });
    // Each sender is set while the thread sends: the next waits for a send
    // made after the last was set.
    constexpr int kSenders = 40;
    for (int i = 1; i <= kSenders + 1; ++i) {
        const int before = sends;
        while (sends == before) std::this_thread::yield();
        if (i <= kSenders) road->SetFrameCommandSender([i](int, intptr_t) { return i; });
    }
    done = true;
    hot.join();
    EXPECT_EQ(backwards, 0) << "a send took an older sender after a newer";
    EXPECT_EQ(road->SendFrameCommand(FRAMECMD_PRINT, 0), kSenders);
}

TEST_F(PrintRoadStartTest, NoSelectedTaskAsksForOne) {
    RecordingTasks empty;
    PrintRoad bare(*machine, empty);
    bare.Start().OnPrintStart();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(204)});
    EXPECT_EQ(State(), MS_READY);
}

TEST_F(PrintRoadStartTest, WrongStateOrNoBoardStartsNothing) {
    Put(MS_OFFLINE, TXT_OFFLINE);
    Start();
    EXPECT_EQ(State(), MS_OFFLINE);
    EXPECT_TRUE(board->Calls().empty()) << "not even the door is asked";
    EXPECT_TRUE(boxes.Shown().empty());

    Put(MS_CLEANING, TXT_CLEANING);
    Start();
    EXPECT_EQ(State(), MS_CLEANING);
    EXPECT_TRUE(board->Calls().empty());
}

TEST_F(PrintRoadStartTest, FileGoneIsReportedByTheCheck) {
    std::filesystem::remove(jobPath);
    EXPECT_EQ(road->Checks().CheckPrintTask(Task(), 80), 0);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(15)});
}

TEST_F(PrintRoadStartTest, FourPlanesOnAnEightChannelModelPass) {
    param->ColorNo = 8;
    EXPECT_EQ(road->Checks().CheckPrintTask(Task(), 80), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PrintRoadStartTest, SilentBoardOnThePositionQueryRefusesThePrint) {
    param->Origin = 0;  // print from where the carriage stands: ask the board
    Start();
    EXPECT_TRUE(Sent("3011 -1 -1 -1 -1 0"));
    // That the board did not tell where the carriage stands: no width
    // refusal, which would send the operator to move a carriage that fits.
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(PrintXRangeCheck::kStrCarriageUnanswered)});
    EXPECT_EQ(Str(62414).rfind(Str(209), 0), 0u) << "the width refusal starts as it always did";
    EXPECT_EQ(State(), MS_READY);
}

// Where the carriage stands is read from the position's own answer. The
// last position read is home, where the job fits. An answer to another
// query that comes while the position is asked (the travel's, late past its
// own wait) does not stand for it: with the position's answer lost the
// carriage's place is unknown and the print is refused; the position's
// answer places the print where it says. The answers come through the
// status thread's rows, as the board's do.
struct PositionAnswer {
    const char* what;
    int message;     // the answer that comes while the position is asked
    int32_t pulses;  // where it says the carriage stands
    bool refused;
    bool lost;  // refused because no position came, not as out of range
};

TEST_F(PrintRoadStartTest, OnlyThePositionsOwnAnswerPlacesAPrintFromTheCarriage) {
    const PositionAnswer cases[] = {
        {"a late travel answer, the position's lost", MSG_AXIS_VALUE, 0, true, true},
        {"the position: home", MSG_X_POSITION, 0, false, false},
        {"the position: far past the printable width", MSG_X_POSITION, 10000000, true, false},
    };
    param->Origin = 0;  // print from where the carriage stands: ask the board
    for (const PositionAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        StartAnsweringPosition(CMD_GET_X_POSITION, MSG_X_POSITION, g_deviceReply.axisPos0, c.message, c.pulses);
        EXPECT_TRUE(Sent("3011 -1 -1 -1 -1 0"));
        const std::string refusal = Str(c.lost ? PrintXRangeCheck::kStrCarriageUnanswered : 62414);
        EXPECT_EQ(boxes.Shown(), c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(Sent("3018 -1 -1 -1 -1 0"), !c.refused) << "the job ran to its end";
        EXPECT_EQ(State(), MS_READY);
    }
}

// The same for where the table stands, on a model that checks the job's
// length on the table from there: a late answer to another query does not
// stand for the table's position.
TEST_F(PrintRoadStartTest, OnlyTheTablesOwnAnswerPlacesAPrintFromTheTable) {
    const PositionAnswer cases[] = {
        {"a late travel answer, the table's position lost", MSG_AXIS_VALUE, 0, true, true},
        {"the table: home", MSG_Y_POSITION, 0, false, false},
        {"the table: fed far past its travel", MSG_Y_POSITION, 100000000, true, false},
    };
    for (const PositionAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        param->PrintVer = 5;
        param->Origin = 1;   // the carriage's place is the origin's: no X query
        param->OriginY = 0;  // print from where the table stands: ask the board
        StartAnsweringPosition(CMD_GET_Y_POSITION, MSG_Y_POSITION, g_deviceReply.axisPos1, c.message, c.pulses);
        EXPECT_TRUE(Sent("3072 -1 -1 -1 -1 0"));
        const std::string refusal = Str(c.lost ? PrintXRangeCheck::kStrTableUnanswered
                                               : PrintXRangeCheck::LengthRefusalStringId(*param));
        EXPECT_EQ(boxes.Shown(), c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(Sent("3018 -1 -1 -1 -1 0"), !c.refused) << "the job ran to its end";
        EXPECT_EQ(State(), MS_READY);
    }
}

// A job that no longer fits from where the table stands is refused naming
// the arrow that runs the table home on this machine (YMotorHandMoveDir 0:
// the Down arrow, 1: the Up arrow), the one the operator holds next.
TEST_F(PrintRoadStartTest, TheTableRefusalNamesTheArrowThatRunsTheTableHome) {
    const struct {
        int handDir;
        const char* arrow;
        const char* other;
    } cases[] = {{0, "“下”", "“上”"}, {1, "“上”", "“下”"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handDir);
        param->PrintVer = 5;
        param->Origin = 1;
        param->OriginY = 0;
        param->YMotorHandMoveDir = c.handDir;
        StartAnsweringPosition(CMD_GET_Y_POSITION, MSG_Y_POSITION, g_deviceReply.axisPos1, MSG_Y_POSITION,
                               100000000);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown().front().find(c.arrow), std::string::npos) << boxes.Shown().front();
        EXPECT_EQ(boxes.Shown().front().find(c.other), std::string::npos) << "one arrow: " << boxes.Shown().front();
        EXPECT_FALSE(Sent("3018 -1 -1 -1 -1 0")) << "nothing ran";
    }
}

// The X travel the range check of the PCIe board reads is the travel's own
// answer's. The board answers the travel query late: a late answer to the
// position query comes first, the travel's while the query still waits. A
// check that took the first for the travel's would read the travel of no
// answer (0) and let the job run without the travel's limit.
struct TravelAnswer {
    const char* what;
    int32_t travel;  // pulses
    bool refused;
};

TEST_F(PrintRoadStartTest, OnlyTheTravelsOwnAnswerLimitsThePrintOnThePcieBoard) {
    // The job starts at the origin, 7000 pulses from home, and needs about
    // 8500 more.
    const TravelAnswer cases[] = {
        {"a travel that ends before the job does", 7001, true},
        {"a travel long enough", 10000000, false},
    };
    param->OutputInterface = "UV_PCIE_V3";
    param->MmPerPulseX = 0.01;
    for (const TravelAnswer& c : cases) {
        SCOPED_TRACE(c.what);
        g_deviceReply.axisValue[0] = 0;
        stelmar_test::LateAnswers answers(
            [](int code) { SetRowEvents(*FindStatusMessage(kV3StatusMessages, code), g_deviceReply); });
        board->OnCommand([&answers, travel = c.travel](int code, const std::vector<int>&) {
            if (code == CMD_QUERY_X_TRAVEL)
                answers.Answer(MSG_X_POSITION, MSG_AXIS_VALUE,
                               [travel] {
                                   g_deviceReply.axisValue[kAxisXTravel] = travel;
                                   g_deviceReply.axisAnswered = kAxisXTravel;
                               });
            if (code == CMD_MOVE_X_TO) g_evtMoveDone.Set();
            if (code == CMD_END_PRINT) g_evtJobEndAck.Set();
        });
        boxes.Clear();
        board->ClearCalls();
        Start();
        answers.Join();
        board->OnCommand({});
        EXPECT_TRUE(Sent("3515 -1 -1 -1 -1 0"));
        const std::string refusal = Str(PrintXRangeCheck::RefusalStringId(*param));
        EXPECT_EQ(boxes.Shown(), c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(Sent("3018 -1 -1 -1 -1 0"), !c.refused) << "the job ran to its end";
        EXPECT_EQ(State(), MS_READY);
    }
}

TEST_F(PrintRoadStartTest, DoorOpenAsksAndNoStopsBeforeTheGate) {
    board->OnCommand([](int code, const std::vector<int>&) {
        if (code == CMD_QUERY_INPUTS) {
            g_deviceReply.alarmBits2[3] = 1;
            ReplyWait::Post(MSG_INPUTS, g_deviceReply);
        }
    });
    boxes.Answer(platform::IDNO);
    Start();
    EXPECT_EQ(board->Calls(), Calls{"269 32 2 5 -1 0"});
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(kStrDoorQuestion)});
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(g_bDoorOpen, 0);
}

TEST_F(PrintRoadStartTest, AcceptedPrintRunsToTheEndStepsAndEndsReady) {
    g_bDoorOpen = 1;
    board->OnCommand([](int code, const std::vector<int>&) {
        if (code == CMD_QUERY_INPUTS) {
            g_deviceReply.alarmBits2[3] = 0;  // the door is closed now
            ReplyWait::Post(MSG_INPUTS, g_deviceReply);
        }
        if (code == CMD_MOVE_X_TO) g_evtMoveDone.Set();
        if (code == CMD_END_PRINT) g_evtJobEndAck.Set();
    });
    std::vector<uint8_t> states;
    std::atomic<bool> watch{true};
    std::thread watcher([&] {
        uint8_t last = 255;
        while (watch) {
            const uint8_t s = State();
            if (s != last) states.push_back(last = s);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    Start();
    watch = false;
    watcher.join();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(g_bDoorOpen, 0);
    // The carriage start (100 - 10 - 20 mm at 0.01 mm a pulse) is where the
    // carriage returns: (20 - 30 + 10) mm behind it.
    const Calls calls = board->Calls();
    const auto move = std::find(calls.begin(), calls.end(), "3012 7000 -1 -1 -1 0");
    ASSERT_NE(move, calls.end());
    EXPECT_EQ(Calls(move, calls.end()),
              (Calls{"3012 7000 -1 -1 -1 0", "3018 -1 -1 -1 -1 0", "pipe reset"}));
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(Text(), TXT_READY);
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.front(), MS_READY);
    EXPECT_NE(std::find(states.begin(), states.end(), MS_PRINTING), states.end());
    EXPECT_EQ(tasks.RunningTask(), nullptr) << "the thread clears the running task";
    // The road's and the job's run's cell: each says the one copy.
    ASSERT_FALSE(tasks.copiesCells.empty());
    for (const std::string& cell : tasks.copiesCells) EXPECT_EQ(cell, "1(1)");
}

TEST_F(PrintRoadStartTest, TestPrintLeavesTheFlashPositionFirstAndAsksTheGate) {
    Put(MS_AT_FLASH_POS, TXT_FLASH);
    board->OnCommand([this](int code, const std::vector<int>&) {
        if (code == CMD_FLASH_STOP) Put(MS_READY, TXT_READY);
    });
    EXPECT_TRUE(road->Start().TryEnterTestPrint(OP_PRINT));
    EXPECT_EQ(board->Calls(), (Calls{"269 32 2 5 -1 0", "3017 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_PRINTING);

    // The door open and the operator declining: nothing more.
    Put(MS_READY, TXT_READY);
    board->ClearCalls();
    board->OnCommand([](int code, const std::vector<int>&) {
        if (code == CMD_QUERY_INPUTS) {
            g_deviceReply.alarmBits2[3] = 1;
            ReplyWait::Post(MSG_INPUTS, g_deviceReply);
        }
    });
    boxes.Answer(platform::IDNO);
    EXPECT_FALSE(road->Start().TryEnterTestPrint(OP_PRINT));
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(kStrDoorQuestion)});

    // The machine dropping offline while it waits to leave the flash position.
    Put(MS_AT_FLASH_POS, TXT_FLASH);
    board->OnCommand([this](int code, const std::vector<int>&) {
        if (code == CMD_FLASH_STOP) Put(MS_OFFLINE, TXT_OFFLINE);
    });
    EXPECT_FALSE(road->Start().TryEnterTestPrint(OP_PRINT));
    EXPECT_EQ(State(), MS_OFFLINE);
}

TEST_F(PrintRoadStartTest, WidthAndCarriageStartFollowTheOriginRules) {
    TaskItem t = Task();  // 80 bytes a row at 360 dpi
    CGlobalParam& p = *param;
    PrintStart& start = road->Start();
    EXPECT_EQ(start.Placement().TotalWidth(t), 80);
    t.m_nBitsPerDot = 2;
    EXPECT_EQ(start.Placement().TotalWidth(t), 40);
    t.m_nBitsPerDot = 1;
    t.m_fCutWidth = 0.5f;
    EXPECT_EQ(start.Placement().TotalWidth(t), 40);
    t.m_fCutWidth = 1.0f;
    // Three copies with 10 mm gaps: 2 x (int)(10 / 25.4 x 360 / 8) = 2 x 17.
    p.TaskGapHoriList = {10};
    t.m_nHoriCopies = 3;
    EXPECT_EQ(start.Placement().TotalWidth(t), 3 * 80 + 34);
    t.m_nHoriCopies = 1;
    // A colour strip of 5 + 5 mm on both sides: 2 x (int)(10 / 25.4 x 45).
    p.Strip = 1;
    p.StripWidth = 5;
    p.StripTrueWidth = 5;
    p.StripPos = 2;
    EXPECT_EQ(start.Placement().TotalWidth(t), 80 + 2 * 17);
    p.Strip = 0;

    // Origin printing: (OriginPos - MaxAccDist - HeadToSensorDist) / MmPP.
    EXPECT_EQ(start.Placement().StartPosition(t, 80), 7000);
    // From the carriage: (SensorToUv - HeadToSensor - MaxAcc) / MmPP + carriage.
    p.Origin = 0;
    road->m_carriageXPos.Set(500);
    EXPECT_EQ(start.Placement().StartPosition(t, 80), 0 + 500);
    // A carriage told at home is at 0.
    road->m_carriageXPos.Set(0);
    EXPECT_EQ(start.Placement().StartPosition(t, 80), 0);
    // A carriage position not told gives the job no place: 0 would be home.
    road->m_carriageXPos.Forget();
    EXPECT_EQ(start.Placement().StartPosition(t, 80), std::nullopt);
    // A style the rules do not know prints from the carriage too.
    p.Origin = 1;
    p.OriginPrintStyle = 7;
    road->m_carriageXPos.Set(250);
    EXPECT_EQ(start.Placement().StartPosition(t, 80), 250);
    // Media printing, centred on the first medium of 100 mm: the job is
    // (int)(80 x 8 / 360 x 25.4) = 45 mm, half the rest 27 mm; PP0 = 200 - 30.
    p.OriginPrintStyle = 1;
    p.PaperPosList = {200, 0, 0, 0, 0, 0};
    p.PaperWidthList = {100, 0, 0, 0, 0, 0};
    p.MultiTaskGapHoriList = {0, 0, 0, 0, 0, 0};
    p.IfTypeset = 1;
    p.TypesetStyle = 1;
    EXPECT_EQ(start.Placement().StartPosition(t, 80), (27 + 170) * 100);
    p.TypesetStyle = 9;  // unknown: the first medium's start
    EXPECT_EQ(start.Placement().StartPosition(t, 80), 170 * 100);
}

}  // namespace

namespace {

// The cut dialog's request is taken by the next print start alone: that
// print gets the region's bytes and rows, the one after prints whole.
TEST_F(PrintRoadStartTest, CutRequestShapesTheNextPrintOnly) {
    CutPrintRegion::Instance().Request({0.25f, 0.75f, 0.0f, 0.5f});
    Task().m_bResume = 1;
    Start();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(CutPrintRegion::Instance().IsSet()) << "the request is used once";
    EXPECT_EQ(Task().m_bCut, 1);
    EXPECT_EQ(Task().m_bResume, 0) << "a cut print starts from the beginning";
    // 80 bytes a row, 50 rows: bytes 79 x 0.25 .. 79 x 0.75, rows 0 .. 49 x 0.5.
    EXPECT_EQ(Task().m_nCutFirstByte, 19);
    EXPECT_EQ(Task().m_nCutLastByte, 59);
    EXPECT_EQ(Task().m_nCutFirstRow, 0);
    EXPECT_EQ(Task().m_nCutLastRow, 24);
    EXPECT_FLOAT_EQ(Task().m_fCutWidth, 0.5f);
    EXPECT_FLOAT_EQ(Task().m_fCutHeight, 0.5f);

    Put(MS_READY, TXT_READY);
    Start();
    EXPECT_EQ(Task().m_bCut, 0);
    EXPECT_FLOAT_EQ(Task().m_fCutWidth, 1.0f);
    EXPECT_FLOAT_EQ(Task().m_fCutHeight, 1.0f);
}

}  // namespace
