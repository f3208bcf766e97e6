#pragma once

// The ink-supply alarms the board reports: waste tank full, main and
// secondary pump overtime per ink channel, and the heater temperature sensor
// open or shorted. The board status thread feeds it the system alarm packets
// of the ink system; the preview view shows its text, and the continue
// command and the ink path dialog clear it.
//
// One writer (the status thread) and readers on the UI thread, without a
// lock: every field is an atomic of its own, so a reader sees each field
// before or after an update, and a text built while a packet is applied may
// mix fields for one repaint.

#include <atomic>
#include <cstdint>
#include <string>

struct InkAlarmState {
    // Channel bits of the pump masks: bit 0 K, 1 C, 2 M, 3 Y, 4 LC, 5 LM,
    // 6 W, 7 V.
    std::atomic<int32_t> reserved1[2] = {0, 0};
    std::atomic<int32_t> wastePacketSeen{0};
    std::atomic<int32_t> reserved2{0};
    std::atomic<int32_t> inkPacketSeen{0};
    std::atomic<uint8_t> lastWasteByte0{0};
    std::atomic<int32_t> wasteTankFull{0};
    std::atomic<uint8_t> lastInkByte0{0};
    std::atomic<int32_t> mainPumpOvertime{0};
    std::atomic<int32_t> secondaryPumpOvertime{0};
    std::atomic<int32_t> sensorOpenCircuit{0};
    std::atomic<int32_t> sensorShortCircuit{0};
    std::atomic<uint8_t> mainPumpMask{0};
    std::atomic<uint8_t> reserved3{0};
    std::atomic<uint8_t> secondaryPumpMask{0};
    std::atomic<uint8_t> reserved4{0};
    std::atomic<int32_t> openCircuitValue{0};
    std::atomic<int32_t> shortCircuitValue{0};

    void Reset();
    // Applies one alarm packet: byte 0 copied only, byte 1 the alarm kind
    // (2 waste tank, 4 ink system), byte 2 the sub-code, byte 3 its argument.
    void Update(const uint8_t packet[4]);
    bool AnyPumpOvertime() const;
    // The most important alarm present, in the language in use; empty when
    // none.
    void FormatText(std::string& out) const;
};

// The one record, made cleared on the first call.
InkAlarmState* GetInkAlarmState();
// Frees the record; the main frame does it once, when it is destroyed.
void FreeInkAlarmState();
