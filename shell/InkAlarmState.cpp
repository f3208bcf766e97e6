/*
 * Folds the ink system's alarm packets into flags and channel masks, and turns them into one line
 * of text. Update raises or lowers fields packet by packet, FormatText picks the first alarm in a
 * fixed order, and Reset clears everything. No packet lowers the sensor flags, so once raised they
 * stay until Reset. One shared record is made on demand and freed through the functions at the
 * end.
 */
#include "shell/InkAlarmState.h"

#include <memory>
#include <mutex>

#include "platform/StringTable.h"

namespace {

enum : uint8_t {
    kKindWasteTank = 2,
    kKindInkSystem = 4,
};

// A code has meaning only with its kind: 4 is a full tank for kind 2 but a shorted sensor for kind
// 4. A clearing code is the raising code with bit 7 set, as 0x81 for 1.
enum : uint8_t {
    kWasteFull = 4,
    kWasteClear = 0x84,
    kMainPumpOvertime = 1,
    kSecondaryPumpOvertime = 2,
    kSensorOpen = 3,
    kSensorShort = 4,
    kMainPumpClear = 0x81,
    kSecondaryPumpClear = 0x82,
};

// The alarms' texts in the string table.
enum : int {
    kTextWasteTankFull = 62520,
    kTextMainPumpOvertime = 62521,
    kTextSecondaryPumpOvertime = 62522,
    kTextSensorOpen = 62523,
    kTextSensorShort = 62524,
};

constexpr const char* kChannelSuffixes[8] = {" K", " C", " M", " Y", " LC", " LM", " W", " V"};

// Mask 0x05 gives " K M"; the leading spaces let the result be appended directly to an alarm's
// text, and a zero mask adds nothing.
std::string ChannelSuffixes(uint8_t mask) {
    std::string text;
    for (int bit = 0; bit < 8; ++bit)
        if (mask & (1u << bit)) text += kChannelSuffixes[bit];
    return text;
}

// fetch_and returns the mask from before, so the bits are taken off again to see what remains.
// Mask 0x05 cleared by 0x01 leaves 0x04 and the flag stays; clearing 0x04 next leaves 0 and drops
// the flag.
void ClearBits(std::atomic<uint8_t>& mask, std::atomic<int32_t>& flag, uint8_t bits) {
    const uint8_t left = mask.fetch_and(static_cast<uint8_t>(~bits)) & static_cast<uint8_t>(~bits);
    if (left == 0) flag = 0;
}

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<InkAlarmState>& Record() {
    static std::unique_ptr<InkAlarmState> record;
    return record;
}

}  // namespace

void InkAlarmState::Reset() {
    reserved1[0] = 0;
    reserved1[1] = 0;
    wastePacketSeen = 0;
    reserved2 = 0;
    inkPacketSeen = 0;
    lastWasteByte0 = 0;
    wasteTankFull = 0;
    lastInkByte0 = 0;
    mainPumpOvertime = 0;
    secondaryPumpOvertime = 0;
    sensorOpenCircuit = 0;
    sensorShortCircuit = 0;
    mainPumpMask = 0;
    reserved3 = 0;
    secondaryPumpMask = 0;
    reserved4 = 0;
    openCircuitValue = 0;
    shortCircuitValue = 0;
}

void InkAlarmState::Update(const uint8_t packet[4]) {
    const uint8_t kind = packet[1];
    const uint8_t code = packet[2];
    const uint8_t arg = packet[3];
    if (kind == kKindWasteTank) {
        wastePacketSeen = 1;
        lastWasteByte0 = packet[0];
        if (code == kWasteFull) wasteTankFull = 1;
        if (code == kWasteClear) wasteTankFull = 0;
        return;
    }
    if (kind != kKindInkSystem) return;
    inkPacketSeen = 1;
    lastInkByte0 = packet[0];
    switch (code) {
        case kMainPumpOvertime:
            mainPumpOvertime = 1;
            mainPumpMask |= arg;
            break;
        case kSecondaryPumpOvertime:
            secondaryPumpOvertime = 1;
            secondaryPumpMask |= arg;
            break;
        case kSensorOpen:
            sensorOpenCircuit = 1;
            openCircuitValue = arg;
            break;
        case kSensorShort:
            sensorShortCircuit = 1;
            shortCircuitValue = arg;
            break;
        case kMainPumpClear:
            ClearBits(mainPumpMask, mainPumpOvertime, arg);
            break;
        case kSecondaryPumpClear:
            ClearBits(secondaryPumpMask, secondaryPumpOvertime, arg);
            break;
        default:
            break;
    }
}

bool InkAlarmState::AnyPumpOvertime() const {
    return mainPumpOvertime != 0 || secondaryPumpOvertime != 0;
}

void InkAlarmState::FormatText(std::string& out) const {
    out.clear();
    // One alarm is shown at a time: a full waste tank hides a pump overtime until the tank is
    // cleared.
    if (wasteTankFull) {
        out = platform::LoadStringRes(kTextWasteTankFull);
    } else if (mainPumpOvertime) {
        out = platform::LoadStringRes(kTextMainPumpOvertime) + ChannelSuffixes(mainPumpMask);
    } else if (secondaryPumpOvertime) {
        out = platform::LoadStringRes(kTextSecondaryPumpOvertime) +
              ChannelSuffixes(secondaryPumpMask);
    } else if (sensorOpenCircuit) {
        out = platform::LoadStringRes(kTextSensorOpen);
    } else if (sensorShortCircuit) {
        out = platform::LoadStringRes(kTextSensorShort);
    }
}

InkAlarmState* GetInkAlarmState() {
    // The lock covers making and freeing the record, not its use: a pointer obtained here dangles
    // after FreeInkAlarmState, and a later call makes a new record.
    std::lock_guard lock(RecordMutex());
    if (!Record()) Record() = std::make_unique<InkAlarmState>();
    return Record().get();
}

void FreeInkAlarmState() {
    std::lock_guard lock(RecordMutex());
    Record().reset();
}
