#pragma once

// The main frame's ink alarm record as the ink path dialog clears it.

#include "ui/machine/InkAlarms.h"

struct InkAlarmState;

class FrameInkAlarms : public InkAlarms {
public:
    explicit FrameInkAlarms(InkAlarmState& state) : m_state(state) {}

    uint8_t SourceByte() const override;
    bool Flag(int kind) const override;
    void ClearFlag(int kind) override;
    void Reset() override;

private:
    InkAlarmState& m_state;
};
