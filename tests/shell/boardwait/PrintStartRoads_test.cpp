// The waits of a print's start: the cylinder start of the arc print mode,
// which the print thread takes before the first pass, and the waits of the
// window's print start itself.

#include <string>
#include <vector>

#include "BoardWaitCase.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using namespace board_wait_sweep;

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
// and the return from the flash position (LeaveFlashPosition). The sweep
// acts from inside the start's wait, as the operator's hand does
// (WaitCase::Press), and checks how the start and the print ended.

namespace {

// The start from the main window: no window of its own to open.
void FromTheMainWindow(WaitCase&, const std::function<void()>& inside) { inside(); }

// A job the model's heads print at its size.
std::string StartJob(WaitCase& c) {
    const std::string path = c.home.Home() + "/start.prt";
    const int dpi = c.param->FindPrintModeByResolution(1200, 1200) >= 0 ? 1200 : 600;
    sample_model_test::WriteJob(
        path, sample_model_test::JobRaster{dpi, dpi, c.param->ColorNo - c.param->WhiteColorNo, 240, 60});
    return path;
}

// The table start position on a machine that moves the table to it before
// the print (PrintVer 5).
void StoreForTableStart(CGlobalParam& p) {
    p.OriginY = 1;
    p.OriginPosY = 80.0;
}

void TakeTheTableMove(WaitCase& c) {
    const std::string job = StartJob(c);
    c.trap->Arm(CommandFrame(CMD_MOVE_Y_TO, kAxisY));
    c.Press([&] { c.StartPrint(job); });
}

// The move is absolute: once the board answers it is asked where the table
// stands, never sent again.
void AfterTheTableMove(WaitCase& c, Ending ending) {
    EXPECT_EQ(c.FramesMatching(CommandFrame(CMD_MOVE_Y_TO, kAxisY), 0), 1u) << "the table's move sent once";
    if (ending == kAnswers) {
        EXPECT_GT(c.FramesMatching(CommandFrame(CMD_GET_Y_POSITION, kAxisY), 0), 0u) << "the table's place asked";
    } else {
        EXPECT_EQ(c.task->m_nPrintedCount, 0) << "nothing printed";
    }
}

const RoadRegistration kTableMove("shell/PrintPreparation.cpp:PrintPreparation::MoveYTo",
                                  Road{.store = StoreForTableStart,
                                       .take = TakeTheTableMove,
                                       .settles = MS_AT_FLASH_POS,
                                       .after = AfterTheTableMove,
                                       .open = FromTheMainWindow,
                                       .beforeTheJob = true});

// Flash, then Print while the carriage is at the flash position: the start
// returns it first.
void TakeTheReturn(WaitCase& c) {
    ASSERT_TRUE(c.frame->TriggerCommand(ID_FLASH_SPRAY));
    ASSERT_TRUE(stelmar_test::ProcessEventsUntil([&] { return c.frame->MachineState() == MS_AT_FLASH_POS; },
                                                 kEndBoundMs));
    const std::string job = StartJob(c);
    c.trap->Arm(CommandFrame(CMD_FLASH_STOP));
    c.Press([&] { c.StartPrint(job); });
}

const RoadRegistration kReturnFirst("shell/PrintStart.cpp:PrintStart::LeaveFlashPosition",
                                    Road{.take = TakeTheReturn,
                                         .settles = MS_AT_FLASH_POS,
                                         .open = FromTheMainWindow,
                                         .beforeTheJob = true});

}  // namespace
