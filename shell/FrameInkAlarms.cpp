/*
 * Gives the ink path dialog a view of an InkAlarmState held by reference, so the record must
 * outlive this object. Flag and ClearFlag both find their atomic through KindFlag.
 */
#include "shell/FrameInkAlarms.h"

#include <atomic>

#include "shell/InkAlarmState.h"

namespace {

// The record's flag of each alarm kind, kinds counted from 1.
std::atomic<int32_t>* KindFlag(InkAlarmState& s, int kind) {
    switch (kind) {
        case 1:
            return &s.mainPumpOvertime;
        case 2:
            return &s.secondaryPumpOvertime;
        case 3:
            return &s.sensorOpenCircuit;
        case 4:
            return &s.sensorShortCircuit;
        default:
            // For a kind outside 1 to 4, Flag reads false and ClearFlag does nothing.
            return nullptr;
    }
}

}  // namespace

uint8_t FrameInkAlarms::SourceByte() const { return m_state.lastInkByte0; }

bool FrameInkAlarms::Flag(int kind) const {
    const auto* flag = KindFlag(m_state, kind);
    return flag && *flag != 0;
}

void FrameInkAlarms::ClearFlag(int kind) {
    if (auto* flag = KindFlag(m_state, kind)) *flag = 0;
}

void FrameInkAlarms::Reset() { m_state.Reset(); }
