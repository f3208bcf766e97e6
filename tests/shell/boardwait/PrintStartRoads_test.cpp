// The waits of a print's start: the cylinder start of the arc print mode,
// which the print thread takes before the first pass (a road of the sweep),
// and the waits of the window's print start itself (cases of their own,
// below).

#include <QTimer>

#include <ostream>
#include <string>
#include <vector>

#include "BoardWaitCase.h"
#include "platform/Clock.h"
#include "shell/PrintPreparation.h"
#include "shell/PrintStart.h"
#include "shell/PrintStartSweepSupport.h"

namespace {

using namespace board_wait_sweep;

// The axes of the relative moves (one opcode for all): the feed's, the beam's.
constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

// The arc print mode with the beam fitted: a curved glass on the table, its
// geometry, the beam's pulse and its first position. The model flashes at
// the end of a print (AutoFlash), so the machine settles at the flash
// position.
void StoreForArc(CGlobalParam& p) {
    p.ArcSupport = 1;
    p.ArcIfInArcPrintMode = 1;
    p.ArcRadius = 400.0;
    p.ArcLength = 300.0;
    p.ArcStartPosY = 0.0;
    p.ArcAnglePerPulse = 0.01;
    p.ArcBedToGlassK = 10.0;
    p.ArcBeamInitPos = 5.0;
    p.MmPerPulseZ = 0.01;
}

// Print from the window; the board takes the cylinder start's feed step
// and its move report is lost.
void TakeTheArcStep(WaitCase& c) {
    // The heads lay 1200 lines an inch: a job of a resolution they print as it is.
    const std::string job = c.home.Home() + "/arc.prt";
    sample_model_test::WriteJob(
        job, sample_model_test::JobRaster{1200, 1200, c.param->ColorNo - c.param->WhiteColorNo, 240, 60});
    c.trap->Arm(CommandFrame(CMD_MOVE_Y_STEP, kAxisY));
    ASSERT_EQ(c.StartPrint(job), "");
    ASSERT_TRUE(c.TrapSprung());
}

// However the wait ended, the feed went to the board once (it is relative)
// and the beam was not lowered onto a glass whose place is not known.
void AfterTheArcStep(WaitCase& c, Ending) {
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_MOVE_Y_STEP, kAxisY), 0), 1u) << "the cylinder feed sent once";
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_BEAM_DOWN, kAxisZ), 0), 0u) << "the beam stays where it is";
}

const RoadRegistration kArc("engine/CPrintJobStart.cpp:CPrint::ArcStep",
                            Road{.store = StoreForArc,
                                 .take = TakeTheArcStep,
                                 .reasked = false,
                                 .settles = MS_AT_FLASH_POS,
                                 .after = AfterTheArcStep});

}  // namespace

// ---- the waits inside the window's print start ---------------------------------

// The window's print start waits on the window's own thread, inside the
// start (File > Open, Print): the table's move to the job's start
// (PrintPreparation::MoveYTo, also a print-queue job's, CheckDriverRange)
// and the return from the flash position (LeaveFlashPosition). The sweep's
// body acts once the road has come to its wait and returned; a road to these
// waits returns only once they have ended, so the sweep cannot act inside
// them. Their cases act from within the wait, as the operator's hand does:
// once the trap has sprung and the status bar tells of the board, the hand
// ends the wait as the ending says; the case then checks how the start and
// the print ended.

namespace {

using namespace print_road_test;

enum class StartWait { TableMove, FlashReturn };

struct StartWaitCase {
    StartWait wait;
    Ending ending;
};

std::string StartWaitName(const StartWaitCase& c) {
    std::string name = c.wait == StartWait::TableMove ? "TableMoveToTheStart" : "ReturnFromTheFlashPosition";
    switch (c.ending) {
        case kCancel: return name + "_Cancel";
        case kAnswers: return name + "_BoardAnswersAgain";
        case kDropped: return name + "_DeviceDropped";
    }
    return name;
}

void PrintTo(const StartWaitCase& c, std::ostream* out) { *out << StartWaitName(c); }

// The table start position on a machine that moves the table to it before
// the print (PrintVer 5).
void StoreForTableStart(CGlobalParam& p) {
    p.OriginY = 1;
    p.OriginPosY = 80.0;
}

class StartWaitOnTheWindow : public WaitCase, public ::testing::WithParamInterface<StartWaitCase> {
protected:
    ~StartWaitOnTheWindow() override {
        hand.stop();
        if (!frame || PrintEnded()) return;
        sim->SetSilent(false);
        frame->TriggerCommand(ID_PRINT_RESET);
        stelmar_test::ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs);
    }

    // The hand: once the board has been silent at the wait for longer than
    // the wait's bound (program time) and the status bar tells of it, the
    // wait is ended as the ending says, once; whether the start still
    // waited then is kept.
    void HandAtTheWait(Ending ending, int silentPastMs) {
        QObject::connect(&hand, &QTimer::timeout, [this, ending, silentPastMs] {
            if (acted || !trap->Sprung()) return;
            if (silentSince < 0) silentSince = platform::Clock::NowMs();
            if (platform::Clock::NowMs() - silentSince <= silentPastMs || !TellsOfTheBoard(StatusBar())) return;
            acted = true;
            actedInTheStart = starting;
            toldWhileWaiting = StatusBar();
            switch (ending) {
                case kCancel:
                    boxes.Answer(platform::IDYES);  // "Cancel the current print job?"
                    frame->TriggerCommand(ID_PRINT_CANCEL);
                    break;
                case kAnswers:
                    sim->SetSilent(false);
                    break;
                case kDropped:
                    sim->DropCard(0);
                    break;
            }
        });
        hand.start(20);
    }

    // A job the model's heads print at its size.
    std::string Job() {
        const std::string path = home.Home() + "/start.prt";
        const int dpi = param->FindPrintModeByResolution(1200, 1200) >= 0 ? 1200 : 600;
        sample_model_test::WriteJob(
            path, sample_model_test::JobRaster{dpi, dpi, param->ColorNo - param->WhiteColorNo, 240, 60});
        return path;
    }

    QTimer hand;
    int64_t silentSince = -1;
    bool starting = false;  // the start (File > Open, Print) under way
    bool acted = false;
    bool actedInTheStart = false;
    std::string toldWhileWaiting;
};

TEST_P(StartWaitOnTheWindow, TheStartsWaitEndsAsTheOperatorOrTheBoardEndsIt) {
    const StartWaitCase& c = GetParam();
    const bool table = c.wait == StartWait::TableMove;
    Start(table ? "RicohGen5_CMYK2WV.ini" : "KyoceraKJ4A_CMYK.ini",
          Road{.store = table ? StoreForTableStart : nullptr});
    if (HasFatalFailure()) return;
    if (!table) {
        ASSERT_TRUE(frame->TriggerCommand(ID_FLASH_SPRAY));
        ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return frame->MachineState() == MS_AT_FLASH_POS; },
                                                     kEndBoundMs));
    }
    const std::string job = Job();
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    const std::size_t historyBefore = HistoryLines().size();
    const std::size_t framesBefore = sim->Frames(0).size();
    trap->Arm(table ? CommandFrame(CMD_MOVE_Y_TO, kAxisY) : CommandFrame(CMD_FLASH_STOP));
    // A board silent for longer than the wait's bound: the bound counts
    // only while the board answers.
    HandAtTheWait(c.ending, table ? PrintPreparation::kMoveBoundMs : PrintStart::kFlashReturnBoundMs);
    // Print: the start waits inside, where the hand ends the wait.
    starting = true;
    const std::string started = StartPrint(job);
    starting = false;
    ASSERT_TRUE(actedInTheStart) << "the start ended before the hand came to its wait: " << started
                                 << "; the machine reads " << StateWord() << ", the trap "
                                 << (trap->Sprung() ? "sprung" : "not sprung");
    EXPECT_TRUE(TellsOfTheBoard(toldWhileWaiting)) << toldWhileWaiting;

    switch (c.ending) {
        case kCancel:
            // The start ends where it waited: no print, the machine ready.
            ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
                [&] { return PrintEnded() && frame->MachineState() == MS_READY; }, kEndBoundMs))
                << "the machine reads " << StateWord();
            EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore) << "nothing printed";
            EXPECT_EQ(model->PassCount(), 0u);
            EXPECT_EQ(task->m_nPrintedCount, 0);
            break;
        case kAnswers: {
            // The wait ends by itself once the board answers: the print runs
            // once and whole, and the machine flashes after it as the model
            // does.
            EXPECT_EQ(started, "") << "the start printed";
            ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
                [&] {
                    return frame->Road()->Threads().PrintsRun() == printsBefore + 1 && PrintEnded() &&
                           frame->MachineState() == MS_AT_FLASH_POS;
                },
                kPrintBoundMs))
                << "the machine reads " << StateWord();
            stelmar_test::DrainUiQueue();
            EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
            EXPECT_EQ(task->m_nPrintedCount, 1);
            EXPECT_EQ(model->ShortPassCount(), 0u);
            const std::vector<std::string> history = HistoryLines();
            ASSERT_EQ(history.size(), historyBefore + 1);
            EXPECT_TRUE(PrintedWhole(history.back())) << history.back();
            if (table) {
                // The move is asked about, never sent again.
                EXPECT_EQ(FramesMatching(CommandFrame(CMD_MOVE_Y_TO, kAxisY), framesBefore), 1u);
                EXPECT_GT(FramesMatching(CommandFrame(CMD_GET_Y_POSITION, kAxisY), framesBefore), 0u)
                    << "the table's place asked for";
            }
            break;
        }
        case kDropped:
            ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
                [&] { return PrintEnded() && frame->MachineState() == MS_OFFLINE; }, kEndBoundMs))
                << "the machine reads " << StateWord();
            EXPECT_TRUE(stelmar_test::ProcessEventsUntil(
                [&] { return StateWord() == platform::LoadStringRes(TXT_OFFLINE); }, kEndBoundMs))
                << StateWord();
            EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore) << "nothing printed";
            EXPECT_EQ(model->PassCount(), 0u);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowStart, StartWaitOnTheWindow,
    ::testing::Values(StartWaitCase{StartWait::TableMove, kCancel}, StartWaitCase{StartWait::TableMove, kAnswers},
                      StartWaitCase{StartWait::TableMove, kDropped}, StartWaitCase{StartWait::FlashReturn, kAnswers},
                      StartWaitCase{StartWait::FlashReturn, kDropped}),
    [](const ::testing::TestParamInfo<StartWaitCase>& info) { return StartWaitName(info.param); });

}  // namespace
