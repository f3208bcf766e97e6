// The roads to the waits of a print's run, between its passes: the feed's
// report, the band data the board takes, the pause over a blank band, the
// cleaning, wipe, flash and purge between passes. Each is a print from the
// main window (File > Open, Print) on its sample model, brought to the
// moment of the wait by the stand-in holding its passes where needed.

#include <string>

#include "BoardWaitCase.h"

namespace {

using namespace board_wait_sweep;

// The sample models of these roads flash at the end of a print: a print
// that ended whole leaves the carriage at the flash position.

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
    const std::string job = c.WriteModelJob("flash.prt", 1200);
    c.trap->Arm(CommandFrame(CMD_PAUSE_PRINT));
    ASSERT_EQ(c.StartPrint(job), "");
    ASSERT_TRUE(c.TrapSprung());
}

const RoadRegistration kFlashInPrint("engine/CPrintMachineState.cpp:CPrint::FlashDuringPrint",
                                     Road{.store = StoreForFlashInPrint, .take = TakeTheFlashInPrint,
                                          .settles = MS_AT_FLASH_POS});

// The flash's second acknowledgement: the board takes the continue after
// the flash and its printing acknowledgement (4008) is lost. Once the board
// answers again the continue is asked for again, and the print goes on to
// print whole, once.
class FlashContinueLost : public WaitCase {
protected:
    ~FlashContinueLost() override {
        if (!frame || PrintEnded()) return;
        sim->SetSilent(false);
        frame->TriggerCommand(ID_PRINT_RESET);
        stelmar_test::ProcessEventsUntil([&] { return PrintEnded(); }, kEndBoundMs);
    }
};

TEST_F(FlashContinueLost, TheContinueIsAskedForAgainAndThePrintEndsWhole) {
    Start("KyoceraKJ4A_CMYK.ini", Road{.store = StoreForFlashInPrint});
    if (HasFatalFailure()) return;
    const uint64_t printsBefore = frame->Road()->Threads().PrintsRun();
    trap->Arm(CommandFrame(CMD_CONTINUE_PRINT));
    ASSERT_EQ(StartPrint(WriteModelJob("flash.prt", 1200)), "");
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

}  // namespace
