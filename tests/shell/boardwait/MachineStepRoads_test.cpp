// The roads to the waits of the machine's own steps, started from the main
// window's menus and toolbar: flash, cleaning, purge, wipe, moisturizing,
// moves. Each step enters a working state of the machine that its report
// from the board ends.

#include "BoardWaitCase.h"

namespace {

using namespace board_wait_sweep;

// Flash from the Wash menu; the board takes the flash and its report that
// the carriage is at the flash position is lost.
void TakeTheFlash(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_FLASH_START));
    ASSERT_TRUE(c.frame->TriggerCommand(ID_FLASH_SPRAY));
    ASSERT_TRUE(c.TrapSprung());
}

// "The board did not answer the flash": asked again once it answers.
constexpr int kStrFlashUnanswered = 62680;

const RoadRegistration kFlash("shell/MachineGate.cpp:OP_FLASH",
                              Road{.take = TakeTheFlash,
                                   .print = false,
                                   .settles = MS_AT_FLASH_POS,
                                   .says = kStrFlashUnanswered});

// Reset from the Print menu, confirmed; the board resets and its report of
// its initialisation is lost.
void TakeTheReset(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_RESET_BOARD));
    c.boxes.Answer(platform::IDYES);  // "Reset?"
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_RESET));
    ASSERT_TRUE(c.TrapSprung());
}

const RoadRegistration kReset("shell/MachineGate.cpp:OP_RESET", Road{.take = TakeTheReset, .print = false});

// A print that ends with the heads moisturized (AutoMoisturize): the board
// takes the moisturizing after the job and its report that it moisturizes
// is lost.
void StoreForMoisturizing(CGlobalParam& p) {
    p.AutoFlash = 0;
    p.AutoMoisturize = 1;
}

void TakeTheMoisturizing(WaitCase& c) {
    c.trap->Arm(CommandFrame(CMD_MOISTURIZE));
    const std::string started = c.StartPrint(c.WriteModelJob("job.prt", 120));
    ASSERT_EQ(started, "");
    ASSERT_TRUE(c.TrapSprung([&] { return c.PrintEnded(); }));
    ASSERT_EQ(c.frame->MachineState(), MS_MOISTURIZE_REQUESTED);
}

// "The board did not answer the moisturizing": asked again once it answers.
constexpr int kStrMoisturizeUnanswered = 62681;

const RoadRegistration kMoisturize("shell/MachineGate.cpp:OP_MOISTURIZE_START",
                                   Road{.store = StoreForMoisturizing,
                                        .take = TakeTheMoisturizing,
                                        .print = false,
                                        .settles = MS_MOISTURIZING,
                                        .says = kStrMoisturizeUnanswered});

}  // namespace
