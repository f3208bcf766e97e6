// Machine states during a print: pause, continue, cancel, purge, flush, wipe
// and moisturizing change only the machine state; the print thread acts on
// them here whenever it waits, holding the other engine threads meanwhile
// (g_printState 0).

#include <algorithm>
#include <initializer_list>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/PassControlRules.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"

namespace {

// How long the board usually takes to end a purge, wipe or flush it began;
// past it the wait says what it waits for.
constexpr int kStateUsualMs = 60000;
// How long the board usually takes to acknowledge a pause or a continue.
constexpr int kAckUsualMs = 10000;
// The box of a purge the board refused (its error code 1050).
constexpr int kStrPurgeBoardError = 62540;
constexpr int kFlashAtPauseMs = 2000;

using F = PrintFrame;

bool IsOffline(uint8_t state) { return state == F::kOffline || state == F::kConnecting; }

// States that need the print thread's hand; every other state goes on
// printing at once.
bool NeedsHandling(uint8_t state) {
    switch (state) {
        case F::kOffline:
        case F::kConnecting:
        case F::kCleaning:
        case F::kPauseRequested:
        case F::kCancelRequested:
        case F::kBoardFlushWhilePrinting:
        case F::kWiping:
        case F::kCleaningKept:
        case F::kCleaningInPrint:
        case F::kMoisturizeRequested:
            return true;
        default:
            return false;
    }
}

// The end of a hold: the print runs again (true) or has stopped (false).
bool Resume(bool run) {
    g_printState = run ? kPrintRunning : kPrintStopped;
    return run;
}

}  // namespace

int CPrint::WaitForStates(std::initializer_list<uint8_t> states, int boundMs, int whatTextId, int ackOf) {
    int found = kWaitGaveUp;
    const auto reached = [&] {
        const uint8_t state = m_pFrame->MachineState();
        if (std::find(states.begin(), states.end(), state) != states.end() || IsOffline(state) ||
            state == F::kCancelRequested) {
            found = state;
            return true;
        }
        platform::PumpUi();
        return false;
    };
    // The offline states and the cancel request are states it gives: the
    // caller ends the job by them.
    BoardWait wait(*m_pFrame, whatTextId, ackOf != 0 ? kAckUsualMs : kStateUsualMs);
    wait.ThroughCancel().GoneWhen([] { return false; });
    if (boundMs > 0) wait.Bound(boundMs);
    if (ackOf != 0) {
        // The answer ends the wait through the state it brings.
        CVornDeviceInterface* device = Device();
        wait.Reask([device, ackOf] {
            device->SendCommand(ackOf);
            return false;
        });
    }
    return wait.Until(reached) == BoardWait::End::Answered ? found : kWaitGaveUp;
}

bool CPrint::HandlePrinterState(uint8_t state, bool* stop) {
    // A state that needs nothing does not hold the other threads even for a
    // moment: they would stall a whole poll for it.
    if (!NeedsHandling(state)) return Resume(true);
    g_printState = kPrintWaiting;
    CGlobalParam& p = *m_pParam;
    CVornDeviceInterface* device = Device();
    const int bound = m_nMaintenanceBoundMs;
    // The job was aborted meanwhile, or the board never ended what it began:
    // the job ends aborted.
    const auto gaveUp = [&] {
        *stop = true;
        return Resume(false);
    };
    // The operator cancelled while the machine waited: the job ends stopped,
    // the board gets its stop.
    const auto cancelled = [&] {
        TakeCancel();
        return Resume(false);
    };

    switch (state) {
        case F::kOffline:
        case F::kConnecting:
            *stop = true;
            return Resume(false);

        case F::kCleaning: {
            device->SendCommand(CMD_PURGE_START);
            const int now = WaitForStates({F::kPurgeStopping}, bound, board_wait_text::kMachineState);
            if (now == kWaitGaveUp) return gaveUp();
            if (now == F::kCancelRequested) return cancelled();
            if (now == F::kPurgeStopping) {
                m_pFrame->SetMachineState(F::kPrinting);
                m_pFrame->SetPrinterState(F::kTextPrinting);
                return Resume(true);
            }
            return Resume(!IsOffline(static_cast<uint8_t>(now)));
        }

        case F::kPauseRequested: {
            device->SendCommand(CMD_SET_FLASH, p.FlashFrequency, 100 - 10 * p.FlashIntensity);
            device->SendCommand(CMD_PAUSE_PRINT);
            // The board confirms the pause (paused); the operator may
            // cancel meanwhile. The board may confirm a continue before a
            // poll sees the request: printing again counts as continued.
            int now = WaitForStates({F::kPaused, F::kContinueRequested, F::kPrinting}, 0,
                                    board_wait_text::kPauseAck, CMD_PAUSE_PRINT);
            // A pause lasts as long as the operator wants.
            if (now == F::kPaused) now = WaitForStates({F::kContinueRequested, F::kPrinting}, 0, 0);
            if (now == kWaitGaveUp) return gaveUp();
            if (now == F::kCancelRequested) {
                TakeCancel();
                if (IsOffline(m_pFrame->MachineState())) *stop = true;
                return Resume(false);
            }
            if (IsOffline(static_cast<uint8_t>(now))) {
                *stop = true;
                return Resume(false);
            }
            if (now == F::kPrinting) return Resume(true);
            // Continue requested: the board confirms printing again (10).
            if (p.OfflineDebugMode == 1) {
                m_pFrame->SetMachineState(F::kPrinting);
                m_pFrame->SetPrinterState(F::kTextPrinting);
            }
            const int printing = WaitForStates({F::kPrinting}, 0, board_wait_text::kPrintingAck, CMD_CONTINUE_PRINT);
            if (printing == F::kCancelRequested) return cancelled();
            if (printing == kWaitGaveUp || IsOffline(static_cast<uint8_t>(printing))) {
                *stop = true;
                return Resume(false);
            }
            return Resume(true);
        }

        case F::kCancelRequested:
            TakeCancel();
            return false;

        case F::kBoardFlushWhilePrinting:
        case F::kWiping: {
            if (state == F::kWiping && !m_bWipeInPassControl) {
                if (!BoardTakesWipe(p.OutputInterface)) {
                    // This board cannot be told to wipe and would never end
                    // the wipe: the print goes on without it.
                    m_pFrame->SetMachineState(F::kPrinting);
                    m_pFrame->SetPrinterState(F::kTextPrinting);
                    return Resume(true);
                }
                device->SendCommand(CMD_WIPE);
            }
            const int now = WaitForStates({F::kPrinting}, bound, board_wait_text::kMachineState);
            if (now == kWaitGaveUp) return gaveUp();
            if (now == F::kCancelRequested) return cancelled();
            return Resume(!IsOffline(static_cast<uint8_t>(now)));
        }

        case F::kCleaningKept: {
            int error = 0;
            if (m_pFrame->Purge(F::kOpPurgeKeepState, false, &g_bPrintAborted, &error))
                return Resume(true);
            if (error == F::kPurgeErrorBoard)
                m_pFrame->ShowJobMessage(platform::LoadStringRes(kStrPurgeBoardError), platform::MB_OK);
            *stop = true;
            return Resume(false);
        }

        case F::kCleaningInPrint: {
            const int now = WaitForStates({F::kPrinting}, bound, board_wait_text::kMachineState);
            if (now == F::kCancelRequested) return cancelled();
            if (now == kWaitGaveUp || IsOffline(static_cast<uint8_t>(now))) return gaveUp();
            return Resume(true);
        }

        case F::kMoisturizeRequested: {
            // Moisturizing keeps the heads wet for as long as it is wanted.
            device->SendCommand(CMD_MOISTURIZE);
            const int now = WaitForStates({F::kPrinting}, 0, board_wait_text::kMachineState);
            if (now == kWaitGaveUp) return gaveUp();
            if (now == F::kCancelRequested) return cancelled();
            return Resume(!IsOffline(static_cast<uint8_t>(now)));
        }

        default:
            return Resume(true);
    }
}

bool CPrint::FlashDuringPrint() {
    CVornDeviceInterface* device = Device();
    // Each acknowledgement may take a pass to come, but not for ever; a stop
    // (the operator's cancel, taken by the print thread) ends the wait. A
    // lost one is asked for with the command again.
    const auto waitAck = [this, device](int code, platform::Event& ack, int whatTextId) {
        BoardWait wait(*m_pFrame, whatTextId, kAckUsualMs);
        wait.Bound(m_nMaintenanceBoundMs).Reask(ResendForAck(*device, code));
        return wait.For(ack) == BoardWait::End::Answered;
    };
    g_evtPauseAck.Reset();
    g_evtPrintingAck.Reset();
    device->SendCommand(CMD_PAUSE_PRINT);
    if (!waitAck(CMD_PAUSE_PRINT, g_evtPauseAck, board_wait_text::kPauseAck)) return false;
    // The board flashes at its pause position.
    platform::Clock::Sleep(kFlashAtPauseMs);
    device->SendCommand(CMD_CONTINUE_PRINT);
    return waitAck(CMD_CONTINUE_PRINT, g_evtPrintingAck, board_wait_text::kPrintingAck);
}
