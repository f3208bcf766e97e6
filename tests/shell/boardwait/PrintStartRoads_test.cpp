// The roads to the waits of a print's start that the print thread takes
// before the first pass: the cylinder start of the arc print mode.

#include "BoardWaitCase.h"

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
