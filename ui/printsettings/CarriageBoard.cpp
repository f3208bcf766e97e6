/*
 * Drives the carriage lift through motion commands and waits for the board's answers. A query
 * creates its ReplyWait first, sends the command, waits on that event and then reads the answer; a
 * move waits on the shared g_evtMoveDone instead. MoveToHeight converts the height, asks the
 * position and consults the caller before it sends, so a failure at these steps leaves the lift
 * where it is.
 */
#include "ui/printsettings/CarriageBoard.h"

#include <cmath>
#include <limits>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/WaitPumping.h"

namespace {

constexpr int kMotionTarget = 32;

// The reset must come before the send: without it an earlier signal would end the wait, and after
// the send it could wipe a quick answer.
bool SendAndWait(platform::Event& event, int timeoutMs, CVornDeviceInterface& device, int code) {
    event.Reset();
    device.SendMotionCommand(code, 0, kMotionTarget);
    return platform::WaitPumping(event, timeoutMs);
}

void Settle(int ms) {
    // Nothing signals this event, so the wait runs its full time while pumping goes on.
    platform::Event never;
    platform::WaitPumping(never, ms);
}

}  // namespace

void CarriageBoard::Raise() {
    if (m_pDevice) m_pDevice->SendMotionCommand(kLiftRaise, 0, kMotionTarget);
}

void CarriageBoard::Lower() {
    if (m_pDevice) m_pDevice->SendMotionCommand(kLiftLower, 0, kMotionTarget);
}

void CarriageBoard::Stop() {
    if (m_pDevice) m_pDevice->SendMotionCommand(kLiftStop, 0, kMotionTarget);
}

CarriageBoard::Detect CarriageBoard::DetectHeight(int timeoutMs) {
    if (!m_pDevice) return Detect::NoBoard;
    ReplyWait reply{MSG_HEIGHT_DETECTED};
    if (!SendAndWait(reply.Event(), timeoutMs, *m_pDevice, CMD_DETECT_HEIGHT)) return Detect::TimedOut;
    // One reading in the whole program: a detection that reports 0 failed.
    return reply.Answer().heightDetectZero ? Detect::Failed : Detect::Done;
}

std::optional<int32_t> CarriageBoard::LiftPosition() {
    if (!m_pDevice) return std::nullopt;
    ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisLiftTravel}};
    if (!SendAndWait(reply.Event(), kQueryWaitMs, *m_pDevice, CMD_LIFT_QUERY)) return std::nullopt;
    return reply.Answer().axisValue[3];
}

std::optional<double> CarriageBoard::CurrentHeight(double mmPerPulse) {
    const std::optional<int32_t> position = LiftPosition();
    if (!position) return std::nullopt;
    ReplyWait reply{MSG_LIFT_POSITION};
    if (!SendAndWait(reply.Event(), kQueryWaitMs, *m_pDevice, CMD_GET_LIFT_HEIGHT)) return std::nullopt;
    // Position 0 gives 0 only once the second query has also been answered. Otherwise position
    // 1200, count 200 and 0.01 mm per step give 10 mm.
    if (*position == 0) return 0.0;
    const double height = (static_cast<double>(*position) - reply.Answer().axisPos3) * mmPerPulse;
    return height < 0 ? 0.0 : height;
}

std::optional<int32_t> CarriageBoard::Steps(double mm, double mmPerPulse) {
    // The negated comparison also turns away NaN, which "mmPerPulse <= 0" would let through.
    if (!(mmPerPulse > 0)) return std::nullopt;
    // 1 mm at 0.3 mm per step is 3.33, plus 0.5 is 3.83, cut to 3 steps.
    const double steps = std::trunc(mm / mmPerPulse + 0.5);
    // Checked before the cast, because converting a double outside the int32_t range is undefined.
    if (!(std::abs(steps) <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(steps);
}

double CarriageBoard::TravelMm(int32_t position, double mmPerPulse) {
    if (!(mmPerPulse > 0) || position <= 0) return 0.0;
    return static_cast<double>(position) * mmPerPulse;
}

CarriageBoard::Move CarriageBoard::MoveToHeight(
    double mm, double mmPerPulse, bool waitForMove,
    const std::function<bool(double travelMm)>& accept) {
    if (!m_pDevice) return Move::NoBoard;
    const std::optional<int32_t> steps = Steps(mm, mmPerPulse);
    if (!steps) return Move::NoScale;
    const std::optional<int32_t> position = LiftPosition();
    if (!position) return Move::QueryTimedOut;
    if (accept && !accept(TravelMm(*position, mmPerPulse))) return Move::Refused;
    // Height counts down from the queried position: 5000 with 2000 steps gives target 3000. The
    // subtraction in 64 bits cannot overflow.
    const int64_t target = int64_t{*position} - *steps;
    const auto value = static_cast<int32_t>(static_cast<uint32_t>(target));
    // The event is shared between moves, so a leftover signal must not pass for the end of this
    // one.
    g_evtMoveDone.Reset();
    m_pDevice->SendMotionCommand(CMD_LIFT_MOVE, value, kMotionTarget);
    if (!waitForMove) return Move::Sent;
    if (!platform::WaitPumping(g_evtMoveDone, kMoveWaitMs)) return Move::MoveTimedOut;
    Settle(kSettleMs);
    return Move::Moved;
}
