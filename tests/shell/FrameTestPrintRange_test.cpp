// A test print that does not fit across from where it would start is refused
// as a print is: the box says why and what the operator can change, the
// carriage's place or the origin, and nothing moves or prints.

#include <cstdint>
#include <string>
#include <vector>

#include "FramePrintFixture.h"
#include "device/DeviceCommandCode.h"
#include "platform/StringTable.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/TestPrintCommands.h"
#include "TestPaths.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

class FrameTestPrintRangeTest : public FramePrintFixture {
protected:
    FrameTestPrintRangeTest() {
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
        // The board tells an X travel of a metre: a job is measured against it.
        model->SetAxisTravel(0, Pulses(kTravelMm));
    }

    static constexpr double kTravelMm = 1000;
    int32_t Pulses(double mm) const { return static_cast<int32_t>(mm / param->MmPerPulseX); }

    // The carriage driven to mm from its home, as a jog leaves it.
    void MoveCarriageTo(double mm) {
        const int32_t pulses = Pulses(mm);
        frame->Device()->SendCommand(CMD_MOVE_X_TO, pulses);
        ASSERT_TRUE(ProcessEventsUntil([&] { return model->AxisPosition(0) == pulses; }, 20000));
    }

    // The toolbar's nozzle check pressed, to its end: ready again.
    void NozzleCheck() {
        boxes.Clear();
        model->ClearPasses();
        ASSERT_TRUE(frame->TriggerCommand(ID_NOZZLE_CHECK));
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 120000));
        frame->TestPrints().Join();
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000))
            << int(frame->MachineState());
        DrainUiQueue();  // the boxes the print posted
    }
};

// The operator printed from where the carriage stands (Origin not ticked)
// with the carriage near the end of its travel: the box tells them to move
// the carriage or tick Origin, as a print's does; ticked, the pattern prints
// from the origin (100 mm).
TEST_F(FrameTestPrintRangeTest, ANozzleCheckFromTheCarriageSaysToMoveItOrTickOrigin) {
    param->Origin = 0;
    MoveCarriageTo(kTravelMm - 40);
    NozzleCheck();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(62414)});
    EXPECT_TRUE(model->Passes().empty());
    EXPECT_EQ(model->AxisPosition(0), Pulses(kTravelMm - 40)) << "the carriage stays";

    param->Origin = 1;
    NozzleCheck();
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();
    EXPECT_FALSE(model->Passes().empty()) << "the pattern printed from the origin";
}

// From the origin (Origin ticked) an origin too near the end of the travel:
// the box says to set an origin position that keeps the job inside.
TEST_F(FrameTestPrintRangeTest, ANozzleCheckFromTheOriginSaysToSetTheOrigin) {
    param->Origin = 1;
    param->OriginPos = kTravelMm - 40;
    NozzleCheck();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(62413)});
    EXPECT_TRUE(model->Passes().empty());
}

}  // namespace
