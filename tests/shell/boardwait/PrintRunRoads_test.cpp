// The roads to the waits of a print's run, between its passes: the feed's
// report, the band data the board takes, the pause over a blank band, the
// cleaning, wipe, flash and purge between passes. Each is a print from the
// main window (File > Open, Print) on its sample model, brought to the
// moment of the wait by the stand-in holding its passes where needed.

#include <QTimer>

#include <chrono>
#include <fstream>
#include <string>

#include "BoardWaitCase.h"
#include "boardsim/SimBoardModel.h"
#include "engine/BoardWaitTexts.h"
#include "jobs/PreviewFixture.h"

namespace {

using namespace board_wait_sweep;

// A job of the model's colours whose middle two thirds are blank (a blank band
// the heads skip), written to the program's home; its path.
std::string WriteJobWithBlankBand(WaitCase& c, const std::string& name, int rows) {
    const std::string modelJob = c.WriteModelJob(name, 1);  // the model's resolution, read back below
    const RipFileHeader model = sample_model_test::HeaderOf(modelJob);
    RipFileHeader h = SmallHeader(c.param->ColorNo - c.param->WhiteColorNo, rows, 60, model.xDpi);
    h.yDpi = model.yDpi;
    uint32_t seed = 4321;
    const std::vector<uint8_t> bytes = RipFile(h, [&](int row, int, int b) {
        if (row >= rows / 6 && row < 5 * rows / 6) return uint8_t{0};
        if (b < 2 || b >= 58) return uint8_t{0};
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 5 == 0 ? static_cast<uint8_t>(seed >> 8) : uint8_t{0};
    });
    std::ofstream(modelJob, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return modelJob;
}

// File > Open and Print, the print's start (its board queries: where the
// carriage stands) on the real clock: their bounds of a second are outrun
// on the fixtures' fast clock by a loaded machine. The print runs on the
// fast clock again.
std::string StartOnTheRealClock(WaitCase& c, const std::string& job) {
    platform::ScopedClockScale realClock(1.0);
    return c.StartPrint(job);
}

std::string FlashJob(WaitCase& c) { return c.WriteModelJob("flash.prt", 1200); }
std::string BlankJob(WaitCase& c) { return WriteJobWithBlankBand(c, "blank.prt", 9000); }

// The pause the print makes itself between two passes (over a blank band,
// for a flash) goes out while the board may still print the pass before
// it, whose report a silence then would lose as well. The trap takes the
// pause's frame only once the board stands between two passes: the pass
// before printed and its report sent, the next not begun. The board takes
// the pause, falls silent, and its acknowledgement is lost; paused, it
// prints no pass until told to continue, so the passes are let go once it
// has taken the pause.
constexpr std::chrono::milliseconds kPassEndBound{20000};
// The main controller's continue, which the older board's flash between
// passes stands for as well.
constexpr uint16_t kOpContinue = 0x0398;

void TakeThePauseBetweenPasses(WaitCase& c, const std::string& job) {
    const auto pause = CommandFrame(CMD_PAUSE_PRINT);
    boardsim::SimBoardModel* board = c.model.get();
    c.trap->Arm([pause, board](const boardsim::SimFrame& f) {
        return pause(f) && board->SettleBetweenPasses(kPassEndBound);
    });
    ASSERT_EQ(StartOnTheRealClock(c, job), "");
    ASSERT_TRUE(c.TrapSprung());
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return c.model->PrintState() == boardsim::SimPrintState::Paused; }, kEndBoundMs));
    c.model->ReleasePasses();
}

// The sample models of these roads flash at the end of a print: a print
// that ended whole leaves the carriage at the flash position.

// ---- the band data the board takes ------------------------------------------------

// The board stops taking the band data (its data pipe drains no more, full)
// and falls silent: the program, having commanded every pass whose band it
// handed over, waits for the record of the band on offer. The pass time-out
// is set past the sweep's silence (DataTimeoutBidi, DataTimeoutUnbidi), so
// that the wait lasts while the board is silent.
constexpr std::size_t kSmallPipe = 32 * 1024;  // less than a band, more than a write unit
constexpr int kLongPassTimeoutMs = 40 * 60 * 1000;

void StoreForBandRefused(CGlobalParam& p) {
    p.DataTimeoutBidi = kLongPassTimeoutMs;
    p.DataTimeoutUnbidi = kLongPassTimeoutMs;
}

void TakeTheBandRefused(WaitCase& c) {
    for (int card = 0; card < c.sim->CardCount(); ++card) c.sim->Card(card).ConfigurePipe(kSmallPipe, 0);
    const std::string job = c.WriteModelJob("band.prt", 3000);
    ASSERT_EQ(c.StartPrint(job), "");
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return c.model->PassCount() >= 1; }, kPrintBoundMs));
    c.sim->SetDataRate(1);
    // The program tells it waits for the board to take the band, while the
    // board still answers; then the board falls silent.
    const std::string waitsForTheBand = platform::LoadStringRes(board_wait_text::kBandTaken);
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return c.StatusBar().find(waitsForTheBand) != std::string::npos; }, kSilenceBoundMs))
        << "the status bar reads \"" << c.StatusBar() << "\"";
    c.sim->SetSilent(true);
    // The board that answers again takes the data again.
    auto* answers = new QTimer(c.frame.get());
    boardsim::BoardSim* sim = c.sim.get();
    QObject::connect(answers, &QTimer::timeout, [sim, answers] {
        if (sim->Silent()) return;
        sim->SetDataRate(0);
        answers->stop();
    });
    answers->start(20);
}

const RoadRegistration kBandRefused("engine/PassControl.cpp:PassControl::WaitForRecord",
                                    Road{.store = StoreForBandRefused, .take = TakeTheBandRefused,
                                         .settles = MS_AT_FLASH_POS});

// ---- the pause over a blank band -----------------------------------------------

// A job with a blank band, the heads skipping it with the print paused
// (IgnoreBlank 1, BlankJumpPause 1).
void StoreForBlankPause(CGlobalParam& p) {
    p.IgnoreBlank = 1;
    p.BlankJumpPause = 1;
}

// The board takes the pause at the blank band's start and its
// acknowledgement (6542) is lost. The machine shows the blank pause, where
// the operator's Cancel is not taken. Once the board answers again the
// pause is asked for again, and the print goes on over the band to its end.
void TakeTheBlankPause(WaitCase& c) { TakeThePauseBetweenPasses(c, BlankJob(c)); }

const RoadRegistration kBlankPause("engine/PassControl.cpp:PassControl::BlankPasses",
                                   Road{.store = StoreForBlankPause, .take = TakeTheBlankPause,
                                        .settles = MS_AT_FLASH_POS, .says = board_wait_text::kPauseAck});

// ---- the flash between passes on a PCIe board -----------------------------------

// Auto flash every other pass (FlashAlternation 1) on a PCIe board: the
// print pauses, the board flashes at its pause position and goes on. The
// board takes the pause and its acknowledgement is lost.
void StoreForFlashInPrint(CGlobalParam& p) {
    p.AutoFlash = 1;
    p.FlashAlternation = 1;
}

void TakeTheFlashInPrint(WaitCase& c) {
    ASSERT_EQ(c.param->OutputInterface, "UV_PCIE_V3") << "the flash between passes of a PCIe board";
    TakeThePauseBetweenPasses(c, FlashJob(c));
}

const RoadRegistration kFlashInPrint("engine/CPrintMachineState.cpp:CPrint::FlashDuringPrint",
                                     Road{.store = StoreForFlashInPrint, .take = TakeTheFlashInPrint,
                                          .settles = MS_AT_FLASH_POS, .says = board_wait_text::kPauseAck});

// ---- the flash between passes on the older USB board ----------------------------

// Auto flash every other pass on the older USB board: the program tells
// the board to flash between two passes and waits until it prints again.
// The board flashes and its word that it prints again is lost; the trap
// takes the flash's last frame once the board stands between two passes,
// and holds the passes after it, so that the silence loses that word
// alone. The flash is not asked for twice (it spends ink): once the board
// answers again the wait ends by its bound, the job recorded not whole,
// the board never told to print the pass held. (The cleaning and the wipe
// between passes wait for the flush's and the wipe's end, which no message
// of this board brings: a board that answers cannot end those waits.)
void TakeTheFlashOnTheOlderBoard(WaitCase& c) {
    ASSERT_EQ(c.param->OutputInterface, "UV_USB") << "the older USB board";
    const std::string job = FlashJob(c);
    const auto printsOn = MainFrame(kOpContinue);
    boardsim::SimBoardModel* board = c.model.get();
    c.trap->Arm([printsOn, board](const boardsim::SimFrame& f) {
        return printsOn(f) && board->SettleBetweenPasses(kPassEndBound);
    });
    ASSERT_EQ(StartOnTheRealClock(c, job), "");
    ASSERT_TRUE(c.TrapSprung());
}

const RoadRegistration kMaintenance("engine/PassControl.cpp:PassControl::Maintenance",
                                    Road{.store = StoreForFlashInPrint, .take = TakeTheFlashOnTheOlderBoard,
                                         .reasked = false, .says = board_wait_text::kMaintenance});

// A board that answers acknowledges each flash between passes, and the print
// ends whole, where it waited out the wait's bound at the first flash and
// ended aborted.
TEST_F(WaitCase, TheOlderBoardsFlashBetweenPassesIsAcknowledged) {
    Start("KM512_UVUSB.ini", Road{.store = StoreForFlashInPrint});
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->OutputInterface, "UV_USB");
    ASSERT_EQ(StartOnTheRealClock(*this, FlashJob(*this)), "");
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return PrintEnded(); }, kPrintBoundMs))
        << "the machine reads " << StateWord() << " (" << int(frame->MachineState()) << ")";
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole) << AllBoxes();
    EXPECT_EQ(task->m_nPrintedCount, 1);
    EXPECT_GT(FramesMatching(MainFrame(kOpContinue), 0), 0u) << "the board flashed between passes";
    EXPECT_EQ(model->ShortPassCount(), 0u);
}

// ---- the purge between passes ------------------------------------------------------

// The purge unit cleans during the print, every other pass
// (TolvCleanIfInstall, TolvCleaningDuringPrinting); the board takes the
// purge's first step and its report (3579) is lost. A purge step is not
// asked for twice (a purge spends ink): once the board answers again the
// purging state's bound ends the wait, the job recorded not whole.
void StoreForPurgeInPrint(CGlobalParam& p) {
    p.TolvCleanIfInstall = 1;
    p.TolvCleaningDuringPrinting = 1;
    p.TolvCleaningDuringPrintingFreq = 1;
}

void TakeThePurgeInPrint(WaitCase& c) {
    const std::string job = c.WriteModelJob("purge.prt", 1200);
    c.trap->Arm(CommandFrame(CMD_PURGE_START));
    ASSERT_EQ(c.StartPrint(job), "");
    ASSERT_TRUE(c.TrapSprung());
}

const RoadRegistration kPurgeInPrint("shell/MachineGate.cpp:OP_PURGE_IN_PRINT",
                                     Road{.store = StoreForPurgeInPrint, .take = TakeThePurgeInPrint,
                                          .reasked = false});

// The USB frame board has no frame for the purge: a print that purges
// between passes on it skips the purge and prints whole, where it waited
// for good for the report of a purge never sent.
TEST_F(WaitCase, APurgeInPrintTheBoardCannotTakeIsSkipped) {
    Start("Polaris512_CMYKW.ini", Road{.store = StoreForPurgeInPrint});
    if (HasFatalFailure()) return;
    ASSERT_EQ(param->OutputInterface, "UV_USB_V3");
    ASSERT_EQ(StartPrint(WriteModelJob("purge.prt", 1200)), "");
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return PrintEnded() && frame->MachineState() == MS_AT_FLASH_POS; }, kPrintBoundMs))
        << "the machine reads " << StateWord() << " (" << int(frame->MachineState()) << ")";
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole) << AllBoxes();
    EXPECT_EQ(task->m_nPrintedCount, 1);
    EXPECT_EQ(FramesMatching(CommandFrame(CMD_PURGE_START), 0), 0u) << "no purge frame for this board";
}

// The continue after a pause the print made itself, the board taking the
// continue and its printing acknowledgement (4008) lost: after the flash
// between passes, and at the end of a blank band. Once the board answers
// again the continue is asked for again, and the print goes on to print
// whole, once.
struct ContinueCase {
    const char* name;
    const char* model;
    void (*store)(CGlobalParam&);
    std::string (*job)(WaitCase&);
};

const ContinueCase kContinueCases[] = {
    {"AfterTheFlash", "KyoceraKJ4A_CMYK.ini", StoreForFlashInPrint, FlashJob},
    {"AfterTheBlankBand", "KM1024i_8C.ini", StoreForBlankPause, BlankJob},
};

class ContinueLost : public WaitCase, public ::testing::WithParamInterface<ContinueCase> {
protected:
    ~ContinueLost() override {
        if (!frame || PrintEnded()) return;
        sim->SetSilent(false);
        frame->TriggerCommand(ID_PRINT_RESET);
        stelmar_test::ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs);
    }
};

TEST_P(ContinueLost, TheContinueIsAskedForAgainAndThePrintEndsWhole) {
    Start(GetParam().model, Road{.store = GetParam().store});
    if (HasFatalFailure()) return;
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    const std::string job = GetParam().job(*this);
    trap->Arm(CommandFrame(CMD_CONTINUE_PRINT));
    ASSERT_EQ(StartPrint(job), "");
    ASSERT_TRUE(TrapSprung());
    const std::size_t passesAtTheWait = model->PassCount();
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return TellsOfTheBoard(StatusBar()); }, kSilenceBoundMs))
        << StatusBar();
    EXPECT_EQ(model->PassCount(), passesAtTheWait) << "nothing printed while the board was silent";
    const std::size_t framesBefore = sim->Frames(0).size();

    sim->SetSilent(false);
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil(
        [&] { return PrintEnded() && frame->MachineState() == MS_AT_FLASH_POS; }, kPrintBoundMs))
        << "the machine reads " << StateWord();
    EXPECT_GT(FramesMatching(CommandFrame(CMD_CONTINUE_PRINT), framesBefore), 0u) << "the continue asked for again";
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_EQ(frame->Road()->Threads().PrintsRun(), printsBefore + 1);
    EXPECT_EQ(model->ShortPassCount(), 0u);
    EXPECT_EQ(task->m_nPrintedCount, 1);
}

INSTANTIATE_TEST_SUITE_P(PrintRun, ContinueLost, ::testing::ValuesIn(kContinueCases),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) { return info.param.name; });

}  // namespace
