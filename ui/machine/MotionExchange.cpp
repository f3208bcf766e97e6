/*
 * Reads and writes compensations and speed tables on the board, one request and one reply at a
 * time. Each exchange checks Ready, creates a ReplyWait for the message it expects, sends, and
 * passes the wait to WaitCommandReply; Finish turns a wait without a reply into an outcome.
 * UsesCommands decides for the compensations between a device command and a parameter block, and
 * with it the message awaited and the reply fields read. Speeds always travel as blocks, one entry
 * per block.
 */
#include "ui/machine/MotionExchange.h"

#include <cmath>
#include <cstdint>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/WaitPumping.h"
#include "ui/common/DialogFrame.h"

namespace {

constexpr int kReadParamBlock = 5010;
constexpr int kWriteParamBlock = 5012;

constexpr int kNotReady = 4156;
constexpr int kOutOfRange = 4157;
constexpr int kSetDone = 4158;
constexpr int kSetFailed = 4159;

constexpr uint8_t kReady = 2;
constexpr uint8_t kOffline = 0;
constexpr uint8_t kConnecting = 1;

constexpr int kMax16 = 0xFFFF;
constexpr uint8_t kXSpeedBlock = 0x30;
constexpr uint8_t kYSpeedBlock = 0x31;

uint8_t BlockId(MotionGroup group) {
    // Indexed by the value of MotionGroup, so the order must stay X, Y, Beam, Carriage.
    static constexpr uint8_t kIds[] = {0x11, 0x13, 0x15, 0x17};
    return kIds[static_cast<int>(group)];
}

// Low byte first: 300 (0x012C) goes out as 0x2C, 0x01. Higher bits are dropped, so callers check
// the range beforehand.
void Put16(std::vector<uint8_t>& block, int value) {
    block.push_back(static_cast<uint8_t>(value & 0xFF));
    block.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Cuts toward zero rather than rounding: 39 pulses at 0.25 mm are 9.75 mm and give 9.
int ToMm(int pulses, double factor) { return static_cast<int>(std::trunc(pulses * factor)); }

}  // namespace

MotionExchange::MotionExchange(DialogFrame* frame, CGlobalParam* param)
    : m_pFrame(frame), m_pParam(param) {}

bool MotionExchange::IsV3Board(const CGlobalParam& param) {
    return param.OutputInterface == kBoardUsbV3 || param.OutputInterface == kBoardPcieV3;
}

bool MotionExchange::UsesCommands(MotionGroup group) const {
    return (group == MotionGroup::X || group == MotionGroup::Y) && IsV3Board(*m_pParam);
}

double MotionExchange::Factor(MotionGroup group) const {
    switch (group) {
        case MotionGroup::X:
            return m_pParam->MmPerPulseX;
        case MotionGroup::Y:
            return m_pParam->MmPerPulseY;
        // Beam and Carriage share the Z factor.
        default:
            return m_pParam->MmPerPulseZ;
    }
}

bool MotionExchange::Ready() const { return m_pFrame && m_pFrame->MachineState() == kReady; }

// A reply is looked for before the machine state, so an answer that arrives as the machine drops
// out still counts. The time limit is tested only after a slice, so the wait can run past it by up
// to about one slice.
MotionExchange::Wait MotionExchange::WaitCommandReply(ReplyWait& reply) {
    const int64_t until = platform::Clock::NowMs() + kReplyLimitMs;
    for (;;) {
        if (platform::WaitPumping(reply.Event(), kReplySliceMs)) return Wait::Replied;
        // Without a frame the machine counts as offline, which ends the wait as abandoned.
        const uint8_t state = m_pFrame ? m_pFrame->MachineState() : kOffline;
        if (state == kOffline || state == kConnecting) return Wait::Abandoned;
        if (platform::Clock::NowMs() >= until) return Wait::TimedOut;
    }
}

// An abandoned wait carries no message, only its flag; a timeout reports the failure string.
MotionOutcome MotionExchange::Finish(Wait wait) const {
    MotionOutcome outcome;
    if (wait == Wait::Abandoned) outcome.abandoned = true;
    if (wait == Wait::TimedOut) outcome.message = kSetFailed;
    return outcome;
}

bool MotionExchange::SendBlock(int code, const std::vector<uint8_t>& block) {
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    if (!device) return false;
    // The V3 boards carry no parameter block: their board object sends
    // nothing and says so.
    return device->SendDataCommand(code, block.data(), static_cast<int>(block.size())) > 0;
}

// Converts millimetres to whole pulses: 10 mm at 0.25 mm per pulse gives 40. On refusal the
// caller's mm becomes 0 and pulses is left alone. A factor of zero or below is refused too, which
// also keeps the division from running with it.
bool MotionExchange::ToPulses(MotionGroup group, int& mm, int& pulses) const {
    const double factor = Factor(group);
    const bool inRange = mm >= kCompensationMin && mm <= kCompensationMax && factor > 0;
    // The limit is tested on the double, before the cast to int: 100 mm at 0.001 mm per pulse is
    // about 100000 pulses, beyond 65535, and is refused.
    const double exact = inRange ? std::trunc(mm / factor) : 0.0;
    if (!inRange || exact > kMax16) {
        mm = 0;
        return false;
    }
    pulses = static_cast<int>(exact);
    return true;
}

MotionOutcome MotionExchange::QueryCompensation(MotionGroup group, int& first, int& second) {
    if (!Ready()) return {kNotReady};
    CVornDeviceInterface* device = m_pFrame->Device();
    bool sent = false;
    // The wait is created before the send, so it is in place when the answer arrives.
    ReplyWait reply{UsesCommands(group) ? MSG_COMPENSATION : MSG_PARAM_BLOCK};
    if (UsesCommands(group)) {
        const int code =
            group == MotionGroup::X ? CMD_QUERY_X_COMPENSATION : CMD_QUERY_Y_COMPENSATION;
        sent = device && device->SendCommand(code, -1, -1, -1, -1, 0) > 0;
    } else {
        sent = SendBlock(kReadParamBlock, {BlockId(group)});
    }
    if (!sent) return {kSetFailed};
    const Wait wait = WaitCommandReply(reply);
    if (wait != Wait::Replied) return Finish(wait);
    const double factor = Factor(group);
    const DeviceReplyBlock& answer = reply.Answer();
    if (UsesCommands(group)) {
        // The answer carries the first value in its second half.
        first = ToMm(answer.compensationB, factor);
        second = ToMm(answer.compensationA, factor);
    } else {
        // The reply block keeps a separate pair for each group, indexed by the MotionGroup value.
        const int32_t* pair = answer.paramBlockPairs[static_cast<int>(group)];
        first = ToMm(pair[0], factor);
        second = ToMm(pair[1], factor);
    }
    return {};
}

MotionOutcome MotionExchange::SetCompensation(MotionGroup group, int& first, int& second) {
    if (!Ready()) return {kNotReady};
    int firstPulses = 0;
    int secondPulses = 0;
    // Both values are converted before anything is sent, so a bad second value cannot leave the
    // first one set alone. If the first is refused, the second is not looked at.
    if (!ToPulses(group, first, firstPulses)) return {kOutOfRange};
    if (!ToPulses(group, second, secondPulses)) return {kOutOfRange};
    bool sent = false;
    ReplyWait reply{UsesCommands(group) ? MSG_COMPENSATION_SET : MSG_BLOCK_WRITTEN};
    if (UsesCommands(group)) {
        CVornDeviceInterface* device = m_pFrame->Device();
        const int code = group == MotionGroup::X ? CMD_SET_X_COMPENSATION : CMD_SET_Y_COMPENSATION;
        sent = device && device->SendCommand(code, firstPulses, secondPulses, -1, -1, 0) > 0;
    } else {
        std::vector<uint8_t> block{BlockId(group)};
        Put16(block, firstPulses);
        Put16(block, secondPulses);
        sent = SendBlock(kWriteParamBlock, block);
    }
    if (!sent) return {kSetFailed};
    const Wait wait = WaitCommandReply(reply);
    if (wait != Wait::Replied) return Finish(wait);
    const DeviceReplyBlock& answer = reply.Answer();
    // Either way a status of 0 means the board accepted the values.
    const int status = UsesCommands(group) ? answer.reply777 : answer.paramBlockValue;
    return {status != 0 ? kSetFailed : kSetDone};
}

MotionOutcome MotionExchange::QuerySpeeds(bool yTable, std::vector<int>& speeds) {
    if (!Ready()) return {kNotReady};
    const int count = yTable ? kYSpeeds : kXSpeeds;
    // Only added entries start at 0. Values the caller passed in stay until their own reply
    // overwrites them, so after a failure the entries from failedIndex on are not from the board.
    speeds.resize(static_cast<std::size_t>(count), 0);
    const uint8_t id = yTable ? kYSpeedBlock : kXSpeedBlock;
    for (int i = 0; i < count; ++i) {
        ReplyWait reply{MSG_PARAM_BLOCK};
        if (!SendBlock(kReadParamBlock, {id, static_cast<uint8_t>(i)})) {
            MotionOutcome failed{kSetFailed};
            failed.failedIndex = i;
            return failed;
        }
        const Wait wait = WaitCommandReply(reply);
        if (wait != Wait::Replied) {
            MotionOutcome failed = Finish(wait);
            failed.failedIndex = i;
            return failed;
        }
        speeds[static_cast<std::size_t>(i)] = reply.Answer().paramBlockValue;
    }
    return {};
}

MotionOutcome MotionExchange::SetSpeeds(bool yTable, const std::vector<int>& speeds) {
    if (!Ready()) return {kNotReady};
    const int count = yTable ? kYSpeeds : kXSpeeds;
    // A longer vector is accepted and its surplus entries are ignored.
    if (static_cast<int>(speeds.size()) < count) return {kOutOfRange};
    // The complete table is checked before the first send, so a speed out of range leaves the
    // board's table unchanged.
    for (int i = 0; i < count; ++i) {
        const int speed = speeds[static_cast<std::size_t>(i)];
        if (speed < kSpeedMin || speed > kSpeedMax) return {kOutOfRange};
    }
    const uint8_t id = yTable ? kYSpeedBlock : kXSpeedBlock;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> block{id, static_cast<uint8_t>(i)};
        Put16(block, speeds[static_cast<std::size_t>(i)]);
        // Prepared here for the failure returns below. By then the entries before i have been
        // accepted by the board and are not rolled back.
        MotionOutcome failed{kSetFailed};
        failed.failedIndex = i;
        ReplyWait reply{MSG_BLOCK_WRITTEN};
        if (!SendBlock(kWriteParamBlock, block)) return failed;
        const Wait wait = WaitCommandReply(reply);
        // An abandoned write returns without a message or an entry index.
        if (wait == Wait::Abandoned) return Finish(wait);
        if (wait == Wait::TimedOut || reply.Answer().paramBlockValue != 0) return failed;
    }
    return {kSetDone};
}
