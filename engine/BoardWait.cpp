#include "engine/BoardWait.h"

#include <algorithm>
#include <cstdlib>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"

#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/SlicedWait.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"

namespace {

// How long a re-ask waits for the board's answer (program ms).
constexpr int kReaskAnswerMs = 800;
// An axis this near its target has ended its move.
constexpr int kAtTargetPulses = 2;

}  // namespace

bool BoardAxisAt(CVornDeviceInterface& device, int queryCode, int answerCode, int target) {
    ReplyWait reply{answerCode};
    if (device.SendCommand(queryCode) == -1) return false;
    if (!reply.Wait(kReaskAnswerMs)) return false;
    const DeviceReplyBlock& answer = reply.Answer();
    const int at = answerCode == MSG_LIFT_POSITION ? answer.axisPos3
                   : answerCode == MSG_Y_POSITION  ? answer.axisPos1
                                                   : answer.axisPos0;
    return std::abs(at - target) <= kAtTargetPulses;
}

std::function<bool()> ResendForAck(CVornDeviceInterface& device, int code) {
    return [&device, code] {
        device.SendCommand(code);
        return false;
    };
}

BoardWait::BoardWait(PrintFrame& frame, int whatTextId, int usualMs)
    : m_frame(frame), m_textId(whatTextId), m_usualMs(std::max(usualMs, 0)) {}

BoardWait::BoardWait(PrintFrame& frame, int whatTextId, int usualMs, std::function<void()> takeCancel)
    : BoardWait(frame, whatTextId, usualMs) {
    m_takeCancel = std::move(takeCancel);
}

BoardWait::~BoardWait() {
    if (m_textShown) m_frame.ShowWaitText(std::string());
}

BoardWait& BoardWait::Reask(std::function<bool()> reask, int periodMs) {
    m_reask = std::move(reask);
    m_reaskPeriodMs = std::max(periodMs, kSliceMs);
    return *this;
}

BoardWait& BoardWait::ThroughCancel() {
    m_endsOnCancel = false;
    return *this;
}

BoardWait& BoardWait::Bound(int boundMs, std::function<bool()> counts) {
    m_boundMs = boundMs;
    m_counts = std::move(counts);
    return *this;
}

BoardWait& BoardWait::GoneWhen(std::function<bool()> gone) {
    m_gone = std::move(gone);
    return *this;
}

BoardWait& BoardWait::GoneWhenSilent() {
    return GoneWhen([&frame = m_frame] { return IsBoardGoneOrSilent(frame); });
}

BoardWait& BoardWait::ThroughAbort() {
    m_endsOnAbort = false;
    return *this;
}

BoardWait& BoardWait::While(std::function<bool()> goOn) {
    m_goOn = std::move(goOn);
    return *this;
}

// A wait on the window's thread (a print's start) keeps the window alive:
// the operator's Cancel and the board's field come through it.
BoardWait::End BoardWait::For(platform::Event& event) {
    return Run([&](int sliceMs) { return platform::WaitPumping(event, sliceMs); });
}

BoardWait::End BoardWait::ForAny(std::initializer_list<platform::Event*> events, int* which) {
    return Run([&](int sliceMs) {
        const int index = platform::WaitAny(events, sliceMs);
        if (index == platform::kWaitTimeout) return false;
        *which = index;
        return true;
    });
}

BoardWait::End BoardWait::Until(const std::function<bool()>& answered) {
    return Run([&](int sliceMs) {
        if (answered()) return true;
        platform::Event idle;
        platform::WaitPumping(idle, sliceMs);
        return answered();
    });
}

void BoardWait::ShowText(int64_t now) {
    if (m_textId <= 0) return;
    if (m_textShown && now - m_textShownAt < kTextRepeatMs) return;
    m_frame.ShowWaitText(platform::LoadStringRes(m_textId));
    m_textShown = true;
    m_textShownAt = now;
}

BoardWait::End BoardWait::Run(const std::function<bool(int sliceMs)>& waitSlice) {
    m_byReask = false;
    const int64_t begun = platform::Clock::NowMs();
    int64_t lastReask = begun;
    int counted = 0;
    for (;;) {
        if (waitSlice(kSliceMs)) return End::Answered;
        if (m_endsOnAbort && g_bPrintAborted != 0) return End::Aborted;
        if (m_gone ? m_gone() : IsMachineOffline(m_frame)) return End::Gone;
        if (m_endsOnCancel) {
            // A cancel the print thread took already stopped the job.
            if (g_printState == kPrintStopped) return End::Cancelled;
            if (m_takeCancel && m_frame.MachineState() == PrintFrame::kCancelRequested) {
                m_takeCancel();
                return End::Cancelled;
            }
        }
        if (m_goOn && !m_goOn()) return End::Ended;
        if (m_boundMs > 0) {
            if (!m_counts || m_counts()) counted += kSliceMs;
            if (counted >= m_boundMs) return End::Overdue;
        }
        const int64_t now = platform::Clock::NowMs();
        if (now - begun < m_usualMs) continue;
        ShowText(now);
        // A lost report: the board is asked again once it answers, so that
        // the wait ends by itself where the answer shows the step done.
        if (m_reask && now - lastReask >= m_reaskPeriodMs && m_frame.BoardAnswering()) {
            lastReask = now;
            // The re-ask is owed an answer: a board that leaves it
            // unanswered past the usual time of its answers is not
            // answering, which the waits that end with the board gone see.
            m_frame.NoteAnswerOwed();
            if (m_reask()) {
                m_byReask = true;
                return End::Answered;
            }
        }
    }
}
