// The board sequences of the origin page: media measurement, tilt detection
// and reading the carriage X and feed Y positions.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/NoAnswer.h"
#include "ui/printsettings/BusyScope.h"
#include "ui/printsettings/CPrintSettingOrigin.h"

namespace {

constexpr uint8_t kOpMeasure = 1;
constexpr uint8_t kStateConnecting = 1;
constexpr uint8_t kStateMeasuring = 4;
// The result array holds widths in its first half and positions in its second, so medium i's
// position stands this many entries after its width.
constexpr int kMediaSlotsInReply = DeviceReplyBlock::kMediaResults / 2;
constexpr uint8_t kBlockStart = 1;
constexpr uint8_t kBlockResult = 4;
constexpr int kBlockStatusDone = 2;
constexpr int kMeasureMediaBlock = 5008;

enum Message {
    kNoMedia = 9,
    kNoReply = 12,
    kTilt = 13,
    kWidthChange = 14,
    kCountMismatch = 21,
    kTiltTooLarge = 23,
    kTiltInRange = 24,
    kOutOfRange = 209,
    kBelowMinimum = 4149,
};

std::string Str(int id) { return platform::LoadStringRes(id); }

void Inform(int id) { platform::MessageBox(Str(id), std::string(), platform::MB_ICONINFORMATION); }

// Medium i's answer: position in bytes 6-8, width in bytes 9-11.
uint32_t MediaPosition(const DeviceReplyBlock& answer, int i) {
    return static_cast<uint32_t>(answer.mediaResult[i + kMediaSlotsInReply]);
}
uint32_t MediaWidth(const DeviceReplyBlock& answer, int i) { return static_cast<uint32_t>(answer.mediaResult[i]); }

bool IsV3(const CGlobalParam& p) { return p.OutputInterface == "UV_USB_V3" || p.OutputInterface == "UV_PCIE_V3"; }

// The white rows are printed apart from the colours.
bool WhiteRowLayout(const CGlobalParam& p) {
    return p.IfPrintWhite == 1 && (p.WhiteHeadVerPos != 0 || p.PrintHeadRowWCVMode == 1);
}

}  // namespace

CVornDeviceInterface* CPrintSettingOrigin::Device() const { return Frame() ? Frame()->Device() : nullptr; }

bool CPrintSettingOrigin::PumpingWait(platform::Event& event, int timeoutMs) {
    // The bound is cut into slices so that a lost board is noticed at the end of a slice and not
    // after the full wait: 120000 ms makes up to 600 slices of 200 ms. An answer is tested before
    // the state, so one that came as the board went down still counts. On false a caller just
    // returns, since the message, if there is one, has been shown here.
    for (int waited = 0; waited < timeoutMs; waited += kSliceMs) {
        if (platform::WaitPumping(event, kSliceMs)) return true;
        const uint8_t state = Frame() ? Frame()->MachineState() : DialogFrame::kStateOffline;
        // A lost board is abandoned without a word: the state says it.
        if (state == DialogFrame::kStateOffline || state == kStateConnecting) return false;
    }
    // A board that is there and does not answer is the measurement's error.
    Inform(kNoReply);
    return false;
}

void CPrintSettingOrigin::ClearSlots() {
    m_pos = m_width = m_loadedPos = m_loadedWidth = OriginRules::Ints{};
    ShowFields();
}

// Turns one measured medium into slot values. The index counts from 0 and must be below kSlots, as
// nothing here checks it. The fields are not refreshed, so the callers end with ShowFields once
// the slots are filled.
void CPrintSettingOrigin::PutSlot(int index, int positionMm, int widthMm) {
    const OriginRules::Slot slot = OriginRules::Place(positionMm, widthMm, m_pParam->MaxOrigin);
    if (slot.clamped) platform::MessageBox(Str(kBelowMinimum));
    const std::size_t i = static_cast<std::size_t>(index);
    m_pos[i] = m_loadedPos[i] = slot.position;
    m_width[i] = m_loadedWidth[i] = slot.width;
}

void CPrintSettingOrigin::ApplyMeasuredCorrections() {
    for (int n = 1; n <= OriginRules::kSlots; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const bool measured = m_pos[i] != 0 && m_width[i] != 0;
        m_pCorrection[i]->setEnabled(measured);
        if (!measured) continue;
        // The right correction moves the position, and the width takes left minus right, so
        // position plus width moves by left alone. With position 100, width 500, right 2 and left
        // 5 the slot becomes 102 and 503, and the sum goes from 600 to 605. A result below 0 is
        // held at 0. The loaded copies keep the uncorrected values.
        const int right = OriginRules::AdjustRight(*m_pParam, n);
        const int left = OriginRules::AdjustLeft(*m_pParam, n);
        m_pos[i] = std::max(0, m_pos[i] + right);
        m_width[i] = std::max(0, m_width[i] + left - right);
    }
}

void CPrintSettingOrigin::OnMeasureMedia() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    // State and text are read before the gate, since entering the operation may change them and
    // they are what the end of this method puts back.
    const uint8_t before = Frame()->MachineState();
    const uint16_t beforeText = Frame()->StateTextId();
    if (!Frame()->TryEnterOperation(kOpMeasure)) return;
    {
        // The whole sheet waits: no second sequence, no closing half way.
        BusyScope busy(window());
        // The list index is the number of media; with nothing selected it is -1 and is taken as 0.
        const int count = std::max(0, m_pMediaCount->currentIndex());
        ClearSlots();
        m_nMediaMeasureCount = count;
        if (IsV3(*m_pParam))
            MeasureMediaV3(*device, count);
        else
            MeasureMediaBlock(*device, count);
    }
    // The board's answers bring the machine back to ready. A measurement
    // that gave up on them (an answer lost, the board silent a while) would
    // leave it measuring for good, where the gate takes a reset alone.
    if (Frame()->MachineState() == kStateMeasuring) Frame()->RestoreMachineState(before, beforeText);
}

void CPrintSettingOrigin::MeasureMediaV3(CVornDeviceInterface& device, int count) {
    // The wait is set up before the command goes out, so that a quick answer is not missed. The
    // other sequences keep this order too.
    ReplyWait counted{MSG_MEDIA_COUNT};
    device.SendCommand(CMD_MEASURE_MEDIA, count, -1, -1, -1, 0);
    if (!PumpingWait(counted.Event(), kMeasureWaitMs)) return;
    const int status = counted.Answer().mediaCount;
    // Status 0 is success here, while the block protocol uses 2. A failure status still runs on to
    // the end: the slots are at 0 from ClearSlots, so the correction links go off and the fields
    // show zeros. A lost answer returns earlier and saves nothing.
    if (status != 0) {
        Inform(status == 515 ? kCountMismatch : kNoMedia);
    } else {
        for (int i = 0; i < count && i < OriginRules::kSlots; ++i) {
            ReplyWait result{MSG_MEDIA_RESULT};
            // Media are asked for from 0 here and from 1 in the block protocol. One answer carries
            // both position and width.
            device.SendCommand(CMD_GET_MEDIA_RESULT, i, -1, -1, -1, 0);
            if (!PumpingWait(result.Event(), kMeasureWaitMs)) return;
            const DeviceReplyBlock& answer = result.Answer();
            PutSlot(i, OriginRules::PositionMm(MediaPosition(answer, i), *m_pParam),
                    OriginRules::WidthMm(MediaWidth(answer, i), *m_pParam));
        }
    }
    ApplyMeasuredCorrections();
    m_pParam->SaveParam();
    ShowFields();
}

void CPrintSettingOrigin::MeasureMediaBlock(CVornDeviceInterface& device, int count) {
    for (QLabel* link : m_pCorrection) link->setEnabled(false);
    const uint8_t start[2] = {kBlockStart, static_cast<uint8_t>(count)};
    ReplyWait counted{MSG_MEDIA_COUNT};
    device.SendDataCommand(kMeasureMediaBlock, start, 2);
    if (!PumpingWait(counted.Event(), kMeasureWaitMs)) return;
    const int status = counted.Answer().mediaCount;
    if (status == kBlockStatusDone) {
        for (int i = 0; i < count && i < OriginRules::kSlots; ++i) {
            const uint8_t ask[2] = {kBlockResult, static_cast<uint8_t>(i + 1)};
            // One wait object serves both answers, so it must outlive the second wait. The
            // position is taken out before that, because Answer() is read again for the width.
            ReplyWait result{MSG_MEDIA_RESULT};
            device.SendDataCommand(kMeasureMediaBlock, ask, 2);
            if (!PumpingWait(result.Event(), kMeasureWaitMs)) return;
            const int position = OriginRules::PositionMm(MediaPosition(result.Answer(), i), *m_pParam);
            // The width comes as a second answer to the same request.
            if (!PumpingWait(result.Event(), kMeasureWaitMs)) return;
            PutSlot(i, position, OriginRules::WidthMm(MediaWidth(result.Answer(), i), *m_pParam));
        }
    } else if (status == 259) {
        Inform(kNoMedia);
    } else if (status == 515) {
        Inform(kCountMismatch);
    }
    // Reached for any status, so old corrections are dropped even when no medium was found; a lost
    // answer has returned before this and leaves them.
    for (int n = 1; n <= OriginRules::kSlots; ++n) OriginRules::SetAdjust(*m_pParam, n, 0, 0);
    m_pParam->SaveParam();
    ShowFields();
}

void CPrintSettingOrigin::OnTiltDetect() {
    CVornDeviceInterface* device = Device();
    if (!device || !Frame()->TryEnterOperation(DialogFrame::kOpQuery)) return;
    BusyScope busy(window());
    // One probe answers twice: the position, then the width (read as the
    // result of medium 0).
    auto probe = [&](uint32_t& position, uint32_t& width) {
        ReplyWait result{MSG_MEDIA_RESULT};
        device->SendCommand(CMD_TILT_PROBE, -1, -1, -1, -1, 0);
        if (!platform::WaitPumping(result.Event(), kReadWaitMs)) return false;
        position = MediaPosition(result.Answer(), 0);
        if (!platform::WaitPumping(result.Event(), kReadWaitMs)) return false;
        width = MediaWidth(result.Answer(), 0);
        // A zero position or width counts as no result, and the caller reports it like a missing
        // reply.
        return position != 0 && width != 0;
    };
    uint32_t p1 = 0, w1 = 0, p2 = 0, w2 = 0;
    if (!probe(p1, w1)) return Inform(kNoReply);
    const double y = m_pParam->GetMmPerPulseY();
    // The feed moves by SlopeLength between the probes, turned from mm into whole pulses: 500 mm
    // at 0.25 mm per pulse is 2000. Without a positive pulse length there is no move, which also
    // keeps the division off 0.
    if (y > 0)
        device->SendCommand(CMD_MOVE_Y_BY, static_cast<int>(std::trunc(m_pParam->SlopeLength / y)), -1, -1, -1, 0);
    if (!probe(p2, w2)) return Inform(kNoReply);
    const CGlobalParam& p = *m_pParam;
    m_pos[0] = OriginRules::PositionMm(p1, p);
    m_width[0] = OriginRules::WidthMm(p1 == 0 ? 0 : w1, p);
    ShowFields();
    // The subtraction is done in double because the counts are unsigned and would wrap when the
    // second is smaller: 1000 then 960 at 0.25 mm gives -10. Parts of a millimetre are cut off, so
    // a shift of 0.9 counts as 0.
    const int dP = static_cast<int>(std::trunc((static_cast<double>(p2) - p1) * p.MmPerPulseX));
    const int dW = static_cast<int>(std::trunc((static_cast<double>(w2) - w1) * p.MmPerPulseX));
    if (p.IfSlope != 1) return;
    // The shift of the position alone decides the verdict, and a shift equal to the limit is
    // already too large; the width change is just reported.
    const std::string text = Str(kTilt) + std::to_string(std::abs(dP)) + " mm\n" + Str(kWidthChange) +
                             std::to_string(std::abs(dW)) + " mm\n" +
                             Str(std::abs(dP) >= p.SlopeRefuseWidth ? kTiltTooLarge : kTiltInRange);
    platform::MessageBox(text);
}

void CPrintSettingOrigin::OnGetXPosition() {
    CVornDeviceInterface* device = Device();
    // ReadFields takes over what the operator has typed, because ShowFields below reloads the
    // fields from the members and would otherwise wipe unsaved entries.
    if (!device || !Frame()->TryEnterOperation(DialogFrame::kOpQuery) || !ReadFields()) return;
    bool replied = false;
    uint32_t pulses = 0;
    {
        BusyScope busy(window());
        ReplyWait reply{MSG_X_POSITION};
        device->SendCommand(CMD_GET_X_POSITION, -1, -1, -1, -1, 0);
        replied = platform::WaitPumping(reply.Event(), kReadWaitMs);
        // Read as unsigned, unlike the Y count: a negative value turns into a very large one and
        // falls to the upper limit below.
        if (replied) pulses = static_cast<uint32_t>(reply.Answer().axisPos0);
    }
    if (!replied) return no_answer::Tell();
    const CGlobalParam& p = *m_pParam;
    // 20000 pulses at 0.05 mm plus a sensor distance of 30 give 1030 mm. MaxOrigin is the lower
    // limit here, and the range is checked before the red-dot and pin offsets come off.
    double x = pulses * p.MmPerPulseX + p.SensorToUvDist;
    if (x < p.MaxOrigin || x > p.MaxOrigin + p.MaxPrintWidth) return Inform(kOutOfRange);
    if (p.PrintVer == 5) {
        if (m_pRedDot->isChecked()) x -= p.XRedDotPos;
        if (m_pPins->isChecked()) x -= p.XLocatPins;
        if (x < 0) return Inform(kOutOfRange);
    }
    m_dX = x;
    ShowFields();
}

void CPrintSettingOrigin::OnGetYPosition() {
    CVornDeviceInterface* device = Device();
    // The checks run left to right: Frame() is used once Device() has given a device, which it
    // cannot do without a frame, and the fields are read last, after the gate has let the query
    // in.
    if (m_pParam->PrintVer != 5 || !device || !Frame()->TryEnterOperation(DialogFrame::kOpQuery) || !ReadFields()) return;
    bool replied = false;
    // Signed as the board gives it: a table behind home is below 0, not
    // beyond the end.
    int32_t pulses = 0;
    {
        BusyScope busy(window());
        ReplyWait reply{MSG_Y_POSITION};
        device->SendCommand(CMD_GET_Y_POSITION, -1, -1, -1, -1, 0);
        replied = platform::WaitPumping(reply.Event(), kReadWaitMs);
        if (replied) pulses = reply.Answer().axisPos1;
    }
    if (!replied) return no_answer::Tell();
    const CGlobalParam& p = *m_pParam;
    double y = m_pParam->GetMmPerPulseY() * pulses;
    // 2000 pulses at 0.05 mm make 100; a red-dot offset of 30 and a pin offset of 20 leave 50. The
    // white row layout has a red-dot offset of its own.
    if (m_pRedDot->isChecked()) y -= WhiteRowLayout(p) ? p.YRedDotPosForW : p.YRedDotPos;
    if (m_pPins->isChecked()) y -= p.YLocatPins;
    if (y < 0) return Inform(kOutOfRange);
    m_dY = y;
    ShowFields();
}
