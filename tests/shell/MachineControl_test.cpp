// The main frame's maintenance routines and print commands on a fake board:
// the commands each sends, the replies it waits for (in time, late, never),
// the states it leaves, and the questions it asks.

#include "shell/MachineControl.h"

#include <atomic>
#include <thread>

#include "MachineTestSupport.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "engine/DriverJobState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/WaitUntil.h"
#include "shell/OutstandingQuery.h"
#include "shell/PumpingWait.h"

namespace {

using Calls = std::vector<std::string>;

// Answers message boxes as told and writes down their texts.
class BoxAnswers {
public:
    // The handler captures this, so the object must stay alive as long as its handler is
    // installed. The handler it replaces is kept for the destructor.
    explicit BoxAnswers(int answer) {
        previous_ = platform::SetMessageBoxHandler(
            [this, answer](const std::string& text, const std::string&, unsigned) {
                // A box may be raised on another thread than the one that reads the texts, so both
                // sides take the lock.
                std::lock_guard lock(mutex_);
                texts_.push_back(text);
                return answer;
            });
    }
    // Instances nest and must end in reverse order. In a test that declares a yes and later a no,
    // the no goes first and puts the yes back, then the yes puts back what was there before it.
    ~BoxAnswers() { platform::SetMessageBoxHandler(std::move(previous_)); }
    std::vector<std::string> Texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
    platform::MessageBoxHandler previous_;
};

class MachineControlTest : public MachineTest {
protected:
    // The waits in these tests are counted on the sped-up platform clock: at 200 times the speed,
    // a sleep of 10000 ms lasts about 50 ms. Durations must therefore be measured with
    // platform::Clock, not with the real time.
    platform::ScopedClockScale fast{200};
};

// The frame sets its print start after the status thread, which runs it for
// the board's start key, has started: the thread runs the start it was given
// or none, never one half set (a race under ThreadSanitizer).
TEST_F(MachineControlTest, APrintStartSetWhileTheStatusThreadRunsItIsHandedOver) {
    std::atomic<int> starts{0};
    std::thread status([this] { machine->RunPrintStart(); });
    machine->SetPrintStart([&starts] { ++starts; });
    status.join();
    // The thread may run before the start is set, which gives 0, or after it, which gives 1. Both
    // are right, so only the upper bound is checked.
    EXPECT_LE(starts.load(), 1);
    const int before = starts.load();
    // The thread has been joined and the start is surely set by now, so this run must add exactly
    // one.
    machine->RunPrintStart();
    EXPECT_EQ(starts.load(), before + 1);
}

TEST_F(MachineControlTest, FlashAndReturnGoThroughTheGate) {
    param->FlashFrequency = 12;
    param->FlashIntensity = 4;
    Put(MS_READY, TXT_READY);
    machine->OnFlashSpray();
    // A recorded call begins with the command code, followed by its values. The frequency 12 set
    // above is the first value of 3048, and 3008 has to come after it.
    EXPECT_EQ(board->Calls(), (Calls{"3048 12 60 -1 -1 0", "3008 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_FLASHING);
    EXPECT_EQ(Text(), TXT_FLASH);

    // Only the board's report of the flash position allows the return.
    board->ClearCalls();
    // The state is still MS_FLASHING here, so the gate refuses the return and no command may go
    // out.
    machine->OnCleanReturn();
    EXPECT_TRUE(board->Calls().empty());
    // Put sets the state directly, in place of the board's report that the head has reached the
    // flash position.
    Put(MS_AT_FLASH_POS, TXT_FLASH);
    machine->OnCleanReturn();
    EXPECT_EQ(board->Calls(), (Calls{"3017 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_FLASH_RETURNING);

    board->ClearCalls();
    Put(MS_PRINTING, TXT_PRINTING);
    machine->OnFlashSpray();
    EXPECT_TRUE(board->Calls().empty()) << "refused while printing";
    EXPECT_EQ(State(), MS_PRINTING);
}

TEST_F(MachineControlTest, AutomaticCleaningFromReadyAndDuringAPrint) {
    Put(MS_READY, TXT_READY);
    machine->OnAutoClean();
    EXPECT_EQ(board->Calls(), (Calls{"3578 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_CLEANING);
    machine->OnAutoCleanStop();
    // The calls were not cleared after the start, so the list still opens with 3578; the stop adds
    // only 3582.
    EXPECT_EQ(board->Calls(), (Calls{"3578 -1 -1 -1 -1 0", "3582 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_READY);

    // During a print the engine starts the cleaning; the stop leaves the
    // state to it.
    board->ClearCalls();
    Put(MS_PRINTING, TXT_PRINTING);
    machine->OnAutoClean();
    EXPECT_TRUE(board->Calls().empty());
    // The state changes although no command was sent, because the state is all this path leaves
    // behind for the engine to act on.
    EXPECT_EQ(State(), MS_CLEANING);
    machine->OnAutoCleanStop();
    EXPECT_EQ(board->Calls(), (Calls{"3582 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_PURGE_STOPPING);
}

// The board answers each purge step with its event, after a delay.
void AnswerPurgeSteps(FakeBoard& board, int delayMs, int failAtStep = 0) {
    // The answer comes from a thread of its own, so the command call returns at once and the purge
    // really has to wait for the event. Codes other than the three steps get no answer.
    board.OnCommand([delayMs, failAtStep](int code, const std::vector<int>&) {
        platform::Event* done = code == 3578   ? &g_evtPurgeStep1Done
                                : code == 3580 ? &g_evtPurgeStep2Done
                                : code == 3582 ? &g_evtPurgeStep3Done
                                               : nullptr;
        if (!done) return;
        // Steps count from 1, so the default failAtStep of 0 matches none of them and every step
        // succeeds.
        const int step = code == 3578 ? 1 : code == 3580 ? 2 : 3;
        // The thread is detached and can outlive the callback, so it captures only copies and a
        // pointer to a global event.
        std::thread([done, delayMs, step, failAtStep] {
            platform::Clock::Sleep(delayMs);
            (step == failAtStep ? g_evtMsg1908 : *done).Set();
        }).detach();
    });
}

TEST_F(MachineControlTest, PurgeRunsItsThreeStepsAndRestoresTheKeptState) {
    Put(MS_PRINTING, TXT_PRINTING);
    // The gate is entered before Purge is called, which keeps MS_PRINTING as the state to return
    // to. Purge then gets false, since the caller has already made the entry; the refused purge
    // further down passes true and meets the gate inside the call.
    ASSERT_TRUE(machine->TryEnterOperation(OP_PURGE_KEEP));
    // Late answers (2.5 s each) only take more one-second slices.
    AnswerPurgeSteps(*board, 2500);
    int error = -1;
    EXPECT_TRUE(machine->Purge(OP_PURGE_KEEP, false, {}, error));
    EXPECT_EQ(error, PURGE_OK);
    EXPECT_EQ(board->Calls(),
              (Calls{"3578 -1 -1 -1 -1 0", "3580 -1 -1 -1 -1 0", "3582 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_EQ(Text(), TXT_PRINTING);
}

TEST_F(MachineControlTest, PurgeErrorOfTheBoardEndsTheSequence) {
    param->IsDebug = 1;
    Put(MS_PURGING, TXT_CLEANING);
    // Step 1 is answered normally. Step 2 sets g_evtMsg1908 instead of its own done event, so the
    // sequence has to stop before 3582 is sent.
    AnswerPurgeSteps(*board, 100, 2);
    int error = 0;
    EXPECT_FALSE(machine->Purge(OP_PURGE_KEEP, false, {}, error));
    EXPECT_EQ(error, PURGE_BOARD_ERROR);
    EXPECT_EQ(board->Calls(), (Calls{"3578 -1 -1 -1 -1 0", "3580 -1 -1 -1 -1 0"}));
    // Only a purge that ran through restores the kept state. After a board error the state is left
    // at MS_PURGING for the caller to deal with.
    EXPECT_EQ(State(), MS_PURGING) << "the state stays as it was";
}

TEST_F(MachineControlTest, SilentPurgeEndsOnlyOnAbortOrOffline) {
    Put(MS_PURGING, TXT_CLEANING);
    std::atomic<bool> abort{false};
    // No answers are installed in this test, so step 1 would be waited for without end. The flag
    // is atomic because this thread sets it while Purge polls it.
    std::thread stopper([&] {
        platform::Clock::Sleep(10000);
        abort = true;
    });
    int error = 0;
    EXPECT_FALSE(machine->Purge(
        OP_PURGE_KEEP, false, [&] { return abort.load(); }, error));
    stopper.join();
    EXPECT_EQ(error, PURGE_ABORTED);

    // This time Purge gets an empty abort function, so the change to MS_OFFLINE is the only thing
    // that can end the wait.
    std::thread offline([&] {
        platform::Clock::Sleep(3000);
        machine->Gate().SetState(MS_OFFLINE, TXT_OFFLINE);
    });
    EXPECT_FALSE(machine->Purge(OP_PURGE_KEEP, false, {}, error));
    offline.join();
    EXPECT_EQ(error, PURGE_OFFLINE);
}

TEST_F(MachineControlTest, PurgeRefusedByTheGateLetsTheCallerGoOn) {
    Put(MS_CLEANING, TXT_CLEANING);
    int error = 0;
    // The return value says whether the caller may go on, not whether a purge ran: it is true for
    // a finished and for a refused purge, false after a board error, an abort or going offline.
    // The error value tells the cases apart.
    EXPECT_TRUE(machine->Purge(OP_PURGE_IN_PRINT, true, {}, error));
    EXPECT_EQ(error, PURGE_REFUSED);
    EXPECT_TRUE(board->Calls().empty());
}

TEST_F(MachineControlTest, HeightDetectionReportsAFailedResultAndNoAnswer) {
    BoxAnswers boxes(platform::IDOK);
    Put(MS_CLEANING, TXT_CLEANING);
    machine->DetectHeight();
    EXPECT_TRUE(board->Calls().empty()) << "only when ready";

    Put(MS_READY, TXT_READY);
    // An empty callback leaves the motion command without an automatic answer, so each detection
    // below ends only through the answer thread, or through its time-out.
    board->OnCommand({});
    // The detection's end, once the detection waits for it, as the status
    // thread delivers it: the event, and the answer with its values.
    auto answer = [](int zero) {
        // The thread posts only once a waiter for MSG_HEIGHT_DETECTED is registered, so the answer
        // belongs to the detection that is now running.
        return std::thread([zero] {
            ASSERT_TRUE(stelmar_test::WaitUntil([] { return ReplyWait::Waiting(MSG_HEIGHT_DETECTED) > 0; }));
            DeviceReplyBlock block{};
            // Zero stands for a good detection. The failed case passes 1, which brings up the
            // error box.
            block.heightDetectZero = zero;
            // The values are posted before the event is set, so a detection woken by the event
            // finds them already there.
            ReplyWait::Post(MSG_HEIGHT_DETECTED, block);
            g_evtHeightDetectDone.Set();
        });
    };
    std::thread good = answer(0);
    machine->DetectHeight();
    good.join();
    EXPECT_EQ(board->Calls(), (Calls{"motion 3320 0 32"}));
    EXPECT_TRUE(boxes.Texts().empty());

    std::thread failed = answer(1);
    machine->DetectHeight();
    failed.join();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"测高错误！"}));

    // No answer within 150 s: the operator reads the time-out.
    machine->DetectHeight();
    // The recorder keeps all texts since the start of the test, so the error of the failed
    // detection still comes first and the time-out is the one new entry.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"测高错误！", platform::LoadStringRes(platform::text::kTimeOut)}));
}

TEST_F(MachineControlTest, HeadCycleRunsInTheCleaningStateOnly) {
    Put(MS_READY, TXT_READY);
    machine->RunHeadCycle();
    EXPECT_TRUE(board->Calls().empty());
    Put(MS_CLEANING, TXT_CLEANING);
    const int64_t start = platform::Clock::NowMs();
    machine->RunHeadCycle();
    // Only a lower bound is checked: the cycle must contain at least 4200 ms of waiting on the
    // scaled clock, and a loaded machine may add to that.
    EXPECT_GE(platform::Clock::NowMs() - start, 4200);
    EXPECT_EQ(board->Calls(), (Calls{"1913 -1 -1 -1 -1 0", "3587 -1 -1 -1 -1 0",
                                     "3588 -1 -1 -1 -1 0", "1913 -1 -1 -1 -1 0"}));
}

TEST_F(MachineControlTest, QueriesAndTheIdleReset) {
    machine->QueryMainInkLevels();
    machine->QueryMainInkLevels2();
    machine->QuerySystemAlarm();
    Put(MS_PRINTING, TXT_PRINTING);
    machine->ResetBoardIfIdle();
    Put(MS_READY, TXT_READY);
    machine->ResetBoardIfIdle();
    board->connectState = kNotConnected;
    machine->ResetBoardIfIdle();
    // ResetBoardIfIdle was called three times, but 3000 appears once: the calls while printing and
    // while not connected send nothing, and only the one in the ready state with a connected board
    // gets through.
    EXPECT_EQ(board->Calls(), (Calls{"3567 255 -1 -1 -1 0", "3656 255 -1 -1 -1 0",
                                     "3702 -1 -1 -1 -1 0", "3000 -1 -1 -1 -1 0"}));
}

// Queries the status thread posted while the main thread was busy run one
// after another: only the first goes out until the board answers it (or has
// left it unanswered for a while), so that their answers do not queue before
// the replies of other commands. Each query waits on its own answer only.
TEST_F(MachineControlTest, APeriodicQueryGoesOutAgainOnceAnsweredOrLeftUnanswered) {
    struct Case {
        const char* name;
        // A pointer to member lets the same steps run for all three queries, each paired with the
        // command it sends and the message that answers it.
        void (MachineControl::*query)();
        const char* command;
        int answer;
    };
    const Case cases[] = {
        {"main ink", &MachineControl::QueryMainInkLevels, "3567 255 -1 -1 -1 0", MSG_MAIN_TANK_LEVELS},
        {"second ink", &MachineControl::QueryMainInkLevels2, "3656 255 -1 -1 -1 0", MSG_SUB_TANK_LEVELS},
        {"system alarm", &MachineControl::QuerySystemAlarm, "3702 -1 -1 -1 -1 0", MSG_SYSTEM_ALARMS},
    };
    int64_t now = 10'000;
    // The queries read the time from this variable, so time moves only where the test adds to it
    // and the limits below can be checked to the millisecond.
    machine->SetQueryClock([&now] { return now; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ask = [&] { (machine.get()->*c.query)(); };
        board->ClearCalls();
        for (int i = 0; i < 5; ++i) ask();
        EXPECT_EQ(board->Calls(), Calls{c.command}) << "a pile of posts sends one query";

        // Another message, or the answer to another query, is no answer.
        board->ClearCalls();
        // An unrelated message and then the answers of the two other queries are fed in. If the
        // queries shared one pending mark, the next ask would go out too early.
        machine->NoteQueryAnswer(MSG_X_POSITION, g_deviceReply);
        for (const Case& other : cases)
            if (other.answer != c.answer) machine->NoteQueryAnswer(other.answer, g_deviceReply);
        ask();
        EXPECT_TRUE(board->Calls().empty());

        machine->NoteQueryAnswer(c.answer, g_deviceReply);
        ask();
        // The answer frees the query for one more ask. The first of the two calls is sent and
        // makes it pending again, so the second is held back.
        ask();
        EXPECT_EQ(board->Calls(), Calls{c.command}) << "answered: asked again, once";

        // Left unanswered, it is asked again once its time is out.
        board->ClearCalls();
        // The time runs from the last ask that was sent, not from the refused ones. One
        // millisecond before the limit the query is still held back, and exactly at the limit it
        // goes out.
        now += MachineControl::kUnansweredQueryMs - 1;
        ask();
        EXPECT_TRUE(board->Calls().empty());
        now += 1;
        ask();
        EXPECT_EQ(board->Calls(), Calls{c.command}) << "unanswered: asked again";
        // The repeated ask is answered too, so that no query is left pending when the next case
        // starts.
        machine->NoteQueryAnswer(c.answer, g_deviceReply);
    }
}

// A board that leaves a query unanswered is asked again after a while.
TEST(OutstandingQueryTest, AnUnansweredQueryIsAskedAgainAfterItsTime) {
    OutstandingQuery query(2000);
    EXPECT_TRUE(query.TryAsk(10'000));
    EXPECT_FALSE(query.TryAsk(10'001));
    EXPECT_FALSE(query.TryAsk(11'999));
    // Asked at 10000 with a limit of 2000, the query is held back up to 11999 and free again at
    // 12000. This ask starts a new wait, so without the answer noted below the one at 12001 would
    // be refused, just as 10001 was.
    EXPECT_TRUE(query.TryAsk(12'000));
    query.Answered();
    EXPECT_TRUE(query.TryAsk(12'001));
}

TEST_F(MachineControlTest, ScraperSetUpOnlyWithAWiper) {
    machine->InitScraper(0);
    EXPECT_EQ(machine->m_nScrapeMode, 1);
    // Without a wiper only the mode is set, to 1. The values in param are not sent to the board.
    EXPECT_TRUE(board->Calls().empty());
    param->ScrapeInt = 9;
    param->ScrapeInkPressSec = 3;
    machine->InitScraper(1);
    EXPECT_EQ(machine->m_nScrapeMode, 2);
    // The 9 and the 3 are ScrapeInt and ScrapeInkPressSec from above, so both have to be set
    // before InitScraper runs.
    EXPECT_EQ(board->Calls(), (Calls{"3104 9 -1 -1 -1 0", "3106 3 -1 -1 -1 0", "3102 2 -1 -1 -1 0",
                                     "3103 2 -1 -1 -1 0"}));
}

TEST_F(MachineControlTest, ReconnectRescansEveryTwoSecondsUntilConnected) {
    board->connectState = kNotConnected;
    board->connectAfterRescans = 3;
    Put(MS_READY, TXT_READY);
    const int64_t start = platform::Clock::NowMs();
    machine->ReconnectBoard();
    // The fake board connects at the third rescan, and three rounds of 2000 ms make 6000 ms at the
    // least.
    EXPECT_GE(platform::Clock::NowMs() - start, 6000);
    EXPECT_EQ(board->Calls(), (Calls{"rescan", "rescan", "rescan"}));
    EXPECT_EQ(State(), MS_OFFLINE) << "the connection handling takes it on from there";

    // Already connected: only the gate's connecting state.
    board->ClearCalls();
    Put(MS_READY, TXT_READY);
    machine->ReconnectBoard();
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_EQ(State(), MS_CONNECTING);

    // The quit flag ends the loop at once.
    board->connectState = kNotConnected;
    // With -1 the fake board does not connect through rescans, so only the quit flag can end the
    // loop. If the flag were ignored, the test would hang rather than fail.
    board->connectAfterRescans = -1;
    Put(MS_READY, TXT_READY);
    std::thread quit([] {
        platform::Clock::Sleep(5000);
        g_bStatusThreadQuit = 1;
    });
    machine->ReconnectBoard();  // returns: the flag ended the loop
    quit.join();
    // How many rescans fit in before the flag is seen depends on timing, so the test asks only for
    // at least one.
    EXPECT_FALSE(board->Calls().empty());
}

TEST_F(MachineControlTest, ResetReconnectsAndResetsTheBoard) {
    BoxAnswers yes(platform::IDYES);
    Put(MS_READY, TXT_READY);
    EXPECT_EQ(machine->OnPrintReset(), 1);
    EXPECT_EQ(board->Calls(), (Calls{"pipe reset", "3000 -1 -1 -1 -1 0"}));
    EXPECT_EQ(State(), MS_CONNECTING);
    EXPECT_TRUE(yes.Texts().empty());

    // Unreachable: three rescans, then offline; one in offline debug mode 1.
    board->ClearCalls();
    board->connectState = kNotConnected;
    // The return value is 1 when the board was reached and 0 when it was not. Here no 3000 follows
    // the rescans, as there is no board to reset.
    EXPECT_EQ(machine->OnPrintReset(), 0);
    EXPECT_EQ(board->Calls(), (Calls{"rescan", "rescan", "rescan"}));
    EXPECT_EQ(State(), MS_OFFLINE);
    board->ClearCalls();
    param->OfflineDebugMode = 1;
    machine->OnPrintReset();
    EXPECT_EQ(board->Calls(), (Calls{"rescan"}));
}

TEST_F(MachineControlTest, ResetConfirmedWhilePrintingLeavesTheBoardToThePrintThread) {
    BoxAnswers yes(platform::IDYES);
    GetInfoItems().alarmShown = true;
    Put(MS_PRINTING, TXT_PRINTING);
    machine->OnPrintReset();
    // While printing, the operator is asked first; from the ready state the reset above went ahead
    // without a box.
    EXPECT_EQ(yes.Texts(), (std::vector<std::string>{platform::LoadStringRes(8)}));
    // The yes changes the state and clears the shown alarm, but neither the pipe reset nor 3000 is
    // sent from here.
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_EQ(State(), MS_CONNECTING);
    EXPECT_FALSE(GetInfoItems().alarmShown);

    // This handler now lies over the one of yes, so the next question is declined and the printing
    // state has to survive.
    BoxAnswers no(platform::IDNO);
    Put(MS_PRINTING, TXT_PRINTING);
    machine->OnPrintReset();
    EXPECT_EQ(State(), MS_PRINTING);
}

TEST_F(MachineControlTest, CancelAsksOnlyWhilePrinting) {
    BoxAnswers yes(platform::IDYES);
    Put(MS_PAUSED, TXT_PAUSE);
    auto job = std::make_shared<DriverJobState>();
    machine->SetDriverJob(job);
    machine->OnPrintCancel();
    EXPECT_TRUE(yes.Texts().empty());
    EXPECT_EQ(State(), MS_CANCEL_REQUESTED);
    EXPECT_EQ(g_bPrintCancelled, 1);
    // The cancel must reach the driver job as well as the global flag. The test keeps its own
    // reference to the job so that it can look at it afterwards.
    EXPECT_TRUE(job->Cancelled());
    machine->SetDriverJob(nullptr);

    // The accepted cancel above left g_bPrintCancelled at 1. It has to be cleared here, or the
    // check for 0 after the declined cancel would mean nothing.
    ResetProcessState();
    BoxAnswers no(platform::IDNO);
    Put(MS_PRINTING, TXT_PRINTING);
    machine->OnPrintCancel();
    EXPECT_EQ(no.Texts(), (std::vector<std::string>{platform::LoadStringRes(7)}));
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_EQ(g_bPrintCancelled, 0);
}

// The print queue's cancel of its job asks nothing, also while printing;
// without a print to cancel it changes nothing.
TEST_F(MachineControlTest, CancelFromThePrintQueueAsksNothing) {
    // Boxes are answered with no, so a cancel that did ask would be declined and the checks in the
    // loop would fail as well.
    BoxAnswers no(platform::IDNO);
    for (uint8_t state : {MS_PRINTING, MS_PAUSED}) {
        ResetProcessState();
        Put(state, TXT_PRINTING);
        EXPECT_TRUE(machine->CancelPrintFromQueue()) << int(state);
        EXPECT_EQ(State(), MS_CANCEL_REQUESTED) << int(state);
        EXPECT_EQ(g_bPrintCancelled, 1);
    }
    EXPECT_TRUE(no.Texts().empty());
    ResetProcessState();
    Put(MS_READY, TXT_READY);
    EXPECT_FALSE(machine->CancelPrintFromQueue());
    EXPECT_EQ(State(), MS_READY);
    EXPECT_EQ(g_bPrintCancelled, 0);
}

// The board answers input queries with the inputs the test sets.
void AnswerInputs(FakeBoard& board, std::map<std::tuple<int, int, int>, int> inputs) {
    // An input is addressed by the first three values of command 269, and the map is copied into
    // the callback because the callback outlives this function.
    board.OnCommand([inputs](int code, const std::vector<int>& v) {
        if (code != 269) return;
        auto it = inputs.find({v[0], v[1], v[2]});
        if (it == inputs.end()) return;  // silent
        // The input's value is stored in the reply before the post, since the post hands over the
        // reply as it is at that moment.
        g_deviceReply.alarmBits2[3] = static_cast<uint8_t>(it->second);
        ReplyWait::Post(MSG_INPUTS, g_deviceReply);
    });
}

TEST_F(MachineControlTest, ContinueReChecksTheAlarmsThatStoppedThePrint) {
    param->AlarmFeedingMediaSW = 1;
    param->AlarmWasteTankSensorSW = 1;
    BoxAnswers yes(platform::IDYES);

    // Door closed again: no question, latch cleared, continue sent.
    g_bDoorOpen = 1;
    // The door input 32, 2, 5 reads 0, so the alarm is over: the latch is dropped and the print
    // continues without asking.
    AnswerInputs(*board, {{{32, 2, 5}, 0}});
    Put(MS_PAUSED, TXT_PAUSE);
    machine->OnPrintContinue();
    EXPECT_TRUE(yes.Texts().empty());
    EXPECT_EQ(g_bDoorOpen, 0);
    EXPECT_EQ(board->Calls().back(), "3016 -1 -1 -1 -1 0");
    EXPECT_EQ(State(), MS_CONTINUE_REQUESTED);

    // Media and door still active: one question with both texts.
    board->ClearCalls();
    g_bMediaOutAlarm = 1;
    g_bDoorOpen = 1;
    g_bWasteTankAlarm = 1;
    // Media and door read 1. The waste tank input 64, 2, 4 is missing from the map, so that query
    // stays unanswered: its latch remains set, yet its text is not part of the question.
    AnswerInputs(*board, {{{32, 3, 1}, 1}, {{32, 2, 5}, 1}});
    Put(MS_PAUSED, TXT_PAUSE);
    machine->OnPrintContinue();
    EXPECT_EQ(yes.Texts(), (std::vector<std::string>{platform::LoadStringRes(4190) + "\n" +
                                                     platform::LoadStringRes(4196)}));
    EXPECT_EQ(g_bWasteTankAlarm, 1) << "no answer keeps the latch";
    EXPECT_EQ(board->Calls(), (Calls{"269 32 3 1 -1 0", "269 64 2 4 -1 0", "269 32 2 5 -1 0",
                                     "3016 -1 -1 -1 -1 0"}));
}

TEST_F(MachineControlTest, ContinueDeclinedSendsNothing) {
    BoxAnswers no(platform::IDNO);
    g_bEcpTimeout = 1;
    Put(MS_PAUSED, TXT_PAUSE);
    machine->OnPrintContinue();
    EXPECT_EQ(no.Texts(), (std::vector<std::string>{"ECP板超时！"}));
    // The ECP latch is cleared even though the operator declined. The pump alarm at the end of
    // this test is different: it outlives the no.
    EXPECT_EQ(g_bEcpTimeout, 0);
    EXPECT_TRUE(board->Calls().empty());
    EXPECT_EQ(State(), MS_PAUSED);

    // The state is still MS_PAUSED after the declined continue, so the second continue gets as far
    // as its own question about the pump alarm.
    uint8_t packet[4] = {0, 4, 1, 1};
    GetInkAlarmState()->Update(packet);
    machine->OnPrintContinue();
    EXPECT_EQ(no.Texts().back(),
              "主墨泵超时报警！\n是否清除此报警并继续打印？");
    EXPECT_TRUE(GetInkAlarmState()->AnyPumpOvertime());
}

// The board reports its lamps as mode, right, left.
void AnswerLamps(FakeBoard& board, int mode, int right, int left) {
    // Only the status query 3551 is answered. The power command 3550 is recorded and needs no
    // reply here.
    board.OnCommand([=](int code, const std::vector<int>&) {
        if (code != 3551) return;
        g_deviceReply.lampStatus[0] = static_cast<uint8_t>(mode);
        g_deviceReply.lampStatus[1] = static_cast<uint8_t>(right);
        g_deviceReply.lampStatus[2] = static_cast<uint8_t>(left);
        ReplyWait::Post(MSG_LAMP_STATUS, g_deviceReply);
    });
}

TEST_F(MachineControlTest, LampPowersAroundAPrint) {
    param->UVLampCtrl = 1;
    param->UVVersion = 0;
    g_lampSavedLeft = 80;
    g_lampSavedRight = 80;
    AnswerLamps(*board, 2, 0, 40);
    const int64_t start = platform::Clock::NowMs();
    machine->RestorePrintLampPower();
    EXPECT_GE(platform::Clock::NowMs() - start, 1500);
    // The lamps report mode 2, right 0 and left 40. The left one is first driven to 100 while the
    // right one stays at 0, and after the wait of at least 1500 ms both get their saved 80.
    EXPECT_EQ(board->Calls(),
              (Calls{"3551 -1 -1 -1 -1 0", "3550 2 0 100 -1 0", "3550 2 80 80 -1 0"}));

    board->ClearCalls();
    AnswerLamps(*board, 1, 100, 55);
    machine->LowerIdleLampPower();
    // The right lamp drops from 100 to 40, while the left one at 55 keeps its value. With
    // UVVersion 1, below, both go to 50 from the same report.
    EXPECT_EQ(board->Calls(), (Calls{"3551 -1 -1 -1 -1 0", "3550 1 40 55 -1 0"}));

    board->ClearCalls();
    param->UVVersion = 1;
    machine->LowerIdleLampPower();
    EXPECT_EQ(board->Calls().back(), "3550 1 50 50 -1 0");
}

TEST_F(MachineControlTest, LampStatusThatDoesNotComeIsReported) {
    param->UVLampCtrl = 1;
    BoxAnswers ok(platform::IDOK);
    machine->RestorePrintLampPower();
    EXPECT_EQ(ok.Texts(), (std::vector<std::string>{platform::LoadStringRes(11)}));
    // No lamp answers are installed, so the status query times out. Without knowing the present
    // powers no 3550 may follow.
    EXPECT_EQ(board->Calls(), (Calls{"3551 -1 -1 -1 -1 0"}));
}

TEST_F(MachineControlTest, WithoutABoardObjectNothingIsSent) {
    machine->SetDevice(nullptr);
    Put(MS_READY, TXT_READY);
    machine->OnFlashSpray();
    // The gate works without a device, so the state still changes. The calls after it must return
    // without waiting for a board that is not there.
    EXPECT_EQ(State(), MS_FLASHING);
    machine->ReconnectBoard();
    EXPECT_EQ(machine->OnPrintReset(), 0);
    machine->DetectHeight();
}

}  // namespace
