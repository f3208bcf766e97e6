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

}  // namespace
