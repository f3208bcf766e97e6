#include "testprint/CTestFactroryBase.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintXRangeCheck.h"
#include "engine/SlicedWait.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/TestPrintHost.h"
#include "testprint/TestPrintTexts.h"

namespace {

// How long a move of the table or the carriage, or the end of the job,
// usually takes before the board reports it (program time).
constexpr int kUsualMs = 15000;
// The longest a move or the end of the job may take before the run gives up
// on a board that answers without reporting it (program time).
constexpr int kBoundMs = 120 * 1000;
constexpr uint16_t kTextOffline = 192;
constexpr uint16_t kTextReady = 193;
constexpr uint16_t kTextFlash = 197;
constexpr uint16_t kTextMoisturize = 4171;
constexpr uint8_t kStateFlash = 8;

// A wait of the steps after the pattern (the park, the end of the job): as
// a print's end steps, it runs through the cancel (the job is ended on the
// board whatever its stop), asks the board again for a lost report, and ends
// once the board does not answer.
bool WaitAfterPattern(PrintFrame& frame, platform::Event& event, int whatTextId,
                      std::function<bool()> reask) {
    BoardWait wait(frame, whatTextId, kUsualMs);
    wait.ThroughCancel().ThroughAbort().Bound(kBoundMs).GoneWhenSilent();
    wait.Reask(std::move(reask));
    return wait.For(event) == BoardWait::End::Answered;
}

// The re-ask of a lost end-of-job report: ending a job the board has ended
// is harmless; its report ends the wait.
std::function<bool()> ResendJobEnd(CVornDeviceInterface* device) {
    return [device] {
        device->SendCommand(CMD_END_PRINT);
        return false;
    };
}

// The gate let the test print in with the state before still shown:
// printing is shown once the pattern passed its checks, before anything
// moves (a refused one, its box up, moved nothing). A state the operator or
// the board gave meanwhile (a cancel, offline) keeps its own text.
void ShowPrinting(PrintFrame& frame) {
    if (frame.MachineState() == PrintFrame::kPrinting) frame.SetPrinterState(PrintFrame::kTextPrinting);
}

}  // namespace

CTestFactroryBase::CTestFactroryBase()
    : m_pParam(CGlobalParam::GetInstance()), m_strGlyphFolder(platform::InstallFolder()) {
    m_nResolution = m_pParam->CaliResolutionX;
}

void CTestFactroryBase::SetState(uint8_t state, uint16_t text) {
    PrintFrame& frame = m_pHost->Frame();
    frame.SetMachineState(state);
    frame.SetPrinterState(text);
}

void CTestFactroryBase::FillTask(int bitsPerPixel) {
    const CGlobalParam& p = *m_pParam;
    m_Task.m_nPlanes = p.ColorNo;
    m_Task.m_nSpeedIndex = 1;
    m_Task.m_nPassValue = 1;
    m_Task.m_nVertCopies = 1;
    m_Task.m_nHoriCopies = 1;
    m_Task.m_nPrintXDpi = p.CaliResolutionX;
    m_Task.m_bCut = 0;
    m_Task.m_nCutFirstRow = 0;
    m_Task.m_nCutLastRow = 0;
    m_Task.m_nInterpIndex = 0;
    m_Task.m_nBitsPerDot = bitsPerPixel == -1 ? p.BitsPerPixel : bitsPerPixel;
}

RangeVerdict CTestFactroryBase::CheckWidth() {
    const CGlobalParam& p = *m_pParam;
    int width = std::max(m_Task.m_nBytesPerRow / std::max(m_Task.m_nBitsPerDot, 1), 1);
    if (p.Strip == 1) {
        const int strip = static_cast<int>((p.StripWidth + p.StripTrueWidth) / 25.4 *
                                           m_Task.m_nPrintXDpi * 0.125);
        width += p.StripPos == 2 ? 2 * strip : (p.StripPos == 0 || p.StripPos == 1 ? strip : 0);
    }
    PrintXRangeCheck check(*m_pParam, m_pHost->Frame().Device());
    const RangeVerdict verdict = p.OutputInterface == kBoardPcieV3
                                     ? check.CheckPrintXRangePcie(width, m_Task)
                                     : check.CheckPrintWidthInRange(width, m_Task);
    m_nCarriageX = check.CarriageXPos();
    m_bFitsOnSettingsOnly = check.FitsOnSettingsOnly();
    return verdict;
}

bool CTestFactroryBase::MoveToOriginY() {
    CGlobalParam& p = *m_pParam;
    if (p.OriginY == 0) return true;
    const double pulse = p.GetMmPerPulseY();
    PrintFrame& frame = m_pHost->Frame();
    CVornDeviceInterface* device = frame.Device();
    const int target = pulse > 0.0 ? static_cast<int>(p.OriginPosY / pulse) : 0;
    // The test print's job begins with this move, as a print's with its
    // run: the stop of a job before it is not this one's.
    g_printState = kPrintRunning;
    g_evtMoveDone.Reset();
    device->SendCommand(CMD_MOVE_Y_TO, target);
    // Before the pattern's run, as a print's start: the operator's Cancel
    // stops the move on the board, and a lost report is asked for again.
    BoardWait wait(frame, board_wait_text::kTableAtOrigin, kUsualMs, [device] {
        g_printState = kPrintStopped;
        device->SendCommand(CMD_STOP_PRINT);
    });
    wait.Bound(kBoundMs).Reask(
        [device, target] { return BoardAxisAt(*device, CMD_GET_Y_POSITION, MSG_Y_POSITION, target); });
    return wait.For(g_evtMoveDone) == BoardWait::End::Answered;
}

bool CTestFactroryBase::ComputeStartX(const std::optional<int>& carriageX) {
    const CGlobalParam& p = *m_pParam;
    if (p.MmPerPulseX <= 0.0) {
        m_nStartX = 0;
        return true;
    }
    if (p.Origin == 1) {
        m_nStartX = static_cast<int>((p.MediaPos - p.MaxAccDist - p.HeadToSensorDist) /
                                     p.MmPerPulseX);
        return true;
    }
    if (!carriageX) return false;
    m_nStartX = static_cast<int>((p.SensorToUvDist - p.HeadToSensorDist - p.MaxAccDist) /
                                 p.MmPerPulseX) +
                *carriageX;
    return true;
}

bool CTestFactroryBase::ParkCarriage(const std::optional<int>& told) {
    const int target = ParkTarget(told);
    if (target < 0) return true;
    PrintFrame& frame = m_pHost->Frame();
    CVornDeviceInterface* device = frame.Device();
    g_evtMoveDone.Reset();
    device->SendCommand(CMD_MOVE_X_TO, target);
    return WaitAfterPattern(frame, g_evtMoveDone, board_wait_text::kEndPosition, [device, target] {
        return BoardAxisAt(*device, CMD_GET_X_POSITION, MSG_X_POSITION, target);
    });
}

int CTestFactroryBase::ParkTarget(const std::optional<int>& told) {
    const CGlobalParam& p = *m_pParam;
    CVornDeviceInterface* device = m_pHost->Frame().Device();
    if (p.UVLampCtrl != 1)
        return std::max(static_cast<int>((p.HeadToSensorDist - p.SensorToUvDist + p.MaxAccDist) / p.MmPerPulseX) +
                            m_nStartX,
                        0);
    if (p.OutputInterface == kBoardUsb) {
        device->SendCommand(CMD_CARRIAGE_LEFT);
        if (p.IfAutoControl != 0) device->SendCommand(CMD_FRONT_BEAM_RAISE);
        return -1;
    }
    const int xTravel = told.value_or(0);
    if (p.OutputInterface == kBoardUsbV3) {
        if (xTravel != 0) device->SendCommand(CMD_MOVE_X_TO, xTravel);
        return -1;
    }
    if (p.OutputInterface != kBoardPcieV3 || xTravel == 0) return -1;
    if (p.HeadManufacturer == "SG1024-2C" && p.AutoFlash == 1) return 0;
    if (p.HeadManufacturer == "SG1024-2C" && p.AutoMoisturize == 1) return xTravel;
    if (p.StayPosition == 0 || p.StayPosition == 1) return xTravel;
    if (p.StayPosition == 2) return 0;
    // StayPosition 3 .. 9 sends no move: there is nothing to wait for.
    return -1;
}

bool CTestFactroryBase::EndJob() {
    PrintFrame& frame = m_pHost->Frame();
    g_evtJobEndAck.Reset();
    frame.Device()->SendCommand(CMD_END_PRINT);
    if (!WaitAfterPattern(frame, g_evtJobEndAck, board_wait_text::kJobEndAck, ResendJobEnd(frame.Device())))
        return false;
    // A board gone is reset with its pipe (the connection may be scanning
    // for it meanwhile): only an ended job's pipe is reset here.
    frame.Device()->ResetDevicePipe();
    return true;
}

bool CTestFactroryBase::ResetSilentBoard() {
    if (!IsBoardGoneOrSilent(m_pHost->Frame())) return false;
    m_pHost->ResetPrinter();
    return true;
}

void CTestFactroryBase::SetFinalState() {
    const CGlobalParam& p = *m_pParam;
    CVornDeviceInterface* device = m_pHost->Frame().Device();
    if (p.AutoFlash != 0) {
        device->SendCommand(CMD_SET_FLASH, p.FlashFrequency, (10 - p.FlashIntensity) * 10);
        // In the flash state before the ask: its answer finds it there.
        SetState(kStateFlash, kTextFlash);
        m_pHost->Frame().AskOfBoard(*device, CMD_FLASH_START);
    } else if (p.AutoMoisturize != 0) {
        m_pHost->SetReturnState(PrintFrame::kReady, kTextReady);
        SetState(PrintFrame::kMoisturizeRequested, kTextMoisturize);
        m_pHost->Frame().AskOfBoard(*device, CMD_MOISTURIZE);
    } else {
        SetState(PrintFrame::kReady, kTextReady);
    }
}

void CTestFactroryBase::RunObject(std::unique_ptr<CTestPrintBase> test) {
    test->m_nStepTableSet = m_nStepTableSet;
    test->m_nStepFeatherIndex = m_nStepFeatherIndex;
    test->ApplyStepChoice();
    std::string refusal = test->RefusalReason();
    // The job holds everything the pattern draws: sized by one dry drawing
    // of its passes, before any check sees the job (a plan that would feed
    // the media back is refused there first).
    if (refusal.empty()) refusal = test->FitJobToPattern();
    if (!refusal.empty()) {
        m_pHost->ShowMessage(refusal, platform::MB_OK);
        m_eStop = Stop::Refused;
        return;
    }
    // A head layout the engine cannot print is told in the engine's words,
    // before anything moves (the Y origin, the carriage), in the box a file
    // print refused for it shows.
    if (!test->LayoutError().empty()) {
        m_pHost->ShowMessage(test->LayoutError(), platform::MB_OK | platform::MB_ICONERROR);
        m_eStop = Stop::Refused;
        return;
    }
    m_Task.m_nWidthDots = m_Task.m_nBytesPerRow * 8;
    PrintSized(*test);
}

void CTestFactroryBase::PrintSized(CTestPrintBase& test) {
    // The object has shaped the job by now: the checks see what prints.
    if (m_pParam->OfflineDebugMode == 0) {
        if (!ReadyMachine(test.FedRows())) return;
        test.m_nStartPos = std::max(m_nStartX, 0);
    } else {
        ShowPrinting(m_pHost->Frame());
    }
    test.m_bTestJob = 1;
    test.m_nRestMs = m_nRestMs;
    test.m_nWideRestMs = 2 * m_nRestMs;
    int start = 0, counter = 0;
    // The engine refused the job before its run began (its band buffers):
    // nothing of it went to the board, and the test print was refused. A run
    // that began and failed has moved the machine: it ends as every run ends.
    if (!test.Print(&start, &counter) && !test.m_bRunStarted) m_eStop = Stop::Refused;
}

void CTestFactroryBase::RefuseType() { RefuseWith(test_print_texts::NoPattern()); }

void CTestFactroryBase::RefuseWith(const std::string& text) {
    if (m_pHost != nullptr) m_pHost->ShowMessage(text, platform::MB_OK);
    m_eStop = Stop::Refused;
}

void CTestFactroryBase::RefuseRange(int stringId) {
    m_pHost->ShowMessage(platform::LoadStringRes(stringId), platform::MB_OK);
    m_eStop = Stop::Refused;
}

bool CTestFactroryBase::ReadyMachine(int fedRows) {
    CGlobalParam& p = *m_pParam;
    // Placed before anything moves: from the origin, or from where the
    // width check was told the carriage stands.
    if (const RangeVerdict verdict = CheckWidth(); verdict != RangeVerdict::Fits) {
        // As a print's: why, and whether the origin or the carriage is to
        // move; or that the board did not tell where the carriage stands.
        RefuseRange(PrintXRangeCheck::RefusalStringId(p, verdict));
        return false;
    }
    if (!ComputeStartX(m_nCarriageX)) {
        RefuseRange(PrintXRangeCheck::RefusalStringId(p, RangeVerdict::NoAnswer));
        return false;
    }
    m_bV3 = p.OutputInterface == kBoardUsbV3 || p.OutputInterface == kBoardPcieV3;
    m_nXTravel.reset();
    if (m_bV3) {
        // Its answer is waited for here, so that the travel the checks below
        // read is the one the board tells now.
        ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisXTravel}};
        m_pHost->Frame().Device()->SendCommand(CMD_QUERY_X_TRAVEL);
        if (reply.Wait(PrintXRangeCheck::kQueryTimeoutMs))
            m_nXTravel = reply.Answer().axisValue[kAxisXTravel];
    }
    if ((p.PrinterSeries == "ZRN" || p.PrinterSeries == "TVQ") &&
        p.TightenPaperTurnOnFansBfPrint == 1)
        m_pHost->PrepareFans();
    if (p.PrintVer == 5) {
        if (const RangeVerdict verdict = m_pHost->CheckPrintRange(fedRows, m_Task);
            verdict != RangeVerdict::Fits) {
            RefuseRange(PrintXRangeCheck::LengthRefusalStringId(p, verdict));
            return false;
        }
    }
    ShowPrinting(m_pHost->Frame());
    // What the pattern let through prints without, said once no check
    // refused it: a refused one is told why instead.
    if (m_bFitsOnSettingsOnly)
        m_pHost->StatusText(platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredCheck));
    if (m_bV3 && !m_nXTravel)
        m_pHost->StatusText(platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredEnd));
    if (p.PrintVer == 5) {
        if (!MoveToOriginY()) {
            m_eStop = Stop::MoveFailed;
            return false;
        }
    }
    return true;
}

bool CTestFactroryBase::EndAfterFailedMove() {
    // A board still connected is told that the job ends, silent or not.
    if (!IsMachineOffline(m_pHost->Frame()) && EndJob()) {
        SetFinalState();
        return false;
    }
    ResetSilentBoard();
    return false;
}

bool CTestFactroryBase::PrintTest(TestPrintHost* host, int type, int passIndex, int speedIndex,
                                  int resolution, int bitsPerPixel) {
    m_pHost = host;
    m_nPassIndex = passIndex;
    m_nSpeedIndex = speedIndex;
    m_nResolution = resolution;
    CGlobalParam& p = *m_pParam;
    FillTask(bitsPerPixel);
    SetupTest(type);
    m_Task.m_nWidthDots = m_Task.m_nBytesPerRow * 8;
    m_eStop = Stop::None;
    // Every glyph the pattern may need is read now, before anything moves.
    if (!m_Glyphs.Load(m_strGlyphFolder, m_Task.m_nPrintXDpi)) {
        host->ShowMessage(m_Glyphs.Error(), platform::MB_OK);
        m_eStop = Stop::Refused;
    } else {
        RunTest(type);
    }
    if (p.OfflineDebugMode != 0) {
        SetState(PrintFrame::kOffline, kTextOffline);
        return m_eStop == Stop::None;
    }
    switch (m_eStop) {
        case Stop::None: break;
        // Whatever refused it, nothing of a refused test print reached the
        // board: nothing is parked, no job is ended, nothing flashes, and
        // the machine is ready, as a start refused before it began leaves it.
        case Stop::Refused: SetState(PrintFrame::kReady, kTextReady); return false;
        case Stop::MoveFailed: return EndAfterFailedMove();
    }
    if (g_bPrintAborted != 0) {
        platform::Clock::Sleep(500);
        host->ResetPrinter();
        return true;
    }
    if (!ParkCarriage(m_bV3 ? m_nXTravel : std::nullopt))
        return EndAfterFailedMove();
    // A board silent at the job's end took the end without a word: it is
    // reset, and the machine shows offline until it answers again.
    if (!EndJob() && ResetSilentBoard()) return true;
    SetFinalState();
    return true;
}
