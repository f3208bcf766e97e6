// The board model's units: reset and queries, the accessories, the head
// boards' voltages and temperatures, ink, lamps, flashing and cleaning, height
// and media detection, and the waveform tables.

#include "boardsim/SimBoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModelCommand.h"

namespace boardsim {

using namespace model_detail;

// ---- reset, queries and settings ---------------------------------------------

// Every unit answers its reset; the main controller also ends whatever the
// machine was doing.
void SimBoardModel::Reset(Command& c) {
    if (c.unit == kUnitMain) {
        m_state = SimPrintState::Idle;
        m_ready.clear();
        m_builder = PassBuilder{};
        m_endPending = false;
        DropPending(0);
        DropPending(1);
    }
    Reply(c, 257, {});
}

void SimBoardModel::SystemAlarmQuery(Command& c) { Reply(c, 261, {m_systemAlarms}); }

void SimBoardModel::HeadBits(Command&) {}

void SimBoardModel::InputQuery(Command& c) {
    const uint32_t key = static_cast<uint32_t>(c.B(5) << 16 | c.B(6) << 8 | c.B(7));
    const auto it = m_inputs.find(key);
    Reply(c, 270, {c.B(5), c.B(6), c.B(7), it == m_inputs.end() ? 0 : it->second, 0, 0, 0, 0});
}

// Accessory parameters of the tension and drying accessories (items 1, 2,
// 32-35): a set (group 6) is kept and acknowledged with status 0 in byte 9;
// a read (group 3) answers with the value that its set last gave, in bytes
// 9-12. Other parameters are acknowledged only.
void SimBoardModel::Accessory(Command& c) {
    const int item = c.B(5);
    const int group = c.B(6);
    const int sub = c.W16(7);
    if (c.unit != kUnitAccessory || (group != 3 && group != 6)) {
        Reply(c, 352, {item, kAckMarker, 0, 0, 0});
        return;
    }
    if (group == 6) {
        const int32_t value = c.W32(9);
        const bool accepted = AccessoryValueAccepted(sub, value);
        if (accepted) m_accessory[AccessoryKey(item, sub)] = value;
        Reply(c, 352, {item, kAckMarker, c.B(7), c.B(8), accepted ? 0 : kStatusOutOfRange});
        return;
    }
    const int32_t v = AccessoryRead(item, sub);
    Reply(c, 352, {item, kValueMarker, c.B(7), c.B(8), v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF,
                   (v >> 24) & 0xFF});
}

// The accessories keep only what they can do: a torque or fan speed of
// 0-100, a fan switched on (2) or off (1), a gear value of 4500-5000.
bool SimBoardModel::AccessoryValueAccepted(int sub, int32_t value) {
    switch (sub) {
        case kSubTorqueSet:
        case kSubFanSpeedSet:
            return value >= 0 && value <= kMaxPercent;
        case kSubFanSwitch:
            return value == kFanOn || value == kFanOff;
        case kSubGearRatio:
            return value >= kMinGearValue && value <= kMaxGearValue;
        default:
            return true;
    }
}

void SimBoardModel::SetAccessoryValue(int item, int setSub, int32_t value) {
    std::lock_guard lock(m_mutex);
    m_accessory[AccessoryKey(item, setSub)] = value;
}

uint32_t SimBoardModel::AccessoryKey(int item, int sub) {
    return static_cast<uint32_t>(item) << 16 | static_cast<uint32_t>(sub & 0xFFFF);
}

// What a read reports: the torques by their set (rear; the front roller
// keeps its own), the gear ratio as set, a fan's switch state (3 on) and
// its speed.
int32_t SimBoardModel::AccessoryRead(int item, int sub) const {
    auto written = [this, item](int setSub, int32_t fallback) {
        const auto it = m_accessory.find(AccessoryKey(item, setSub));
        return it == m_accessory.end() ? fallback : it->second;
    };
    switch (sub) {
        case kSubTorqueRead:
            return item == 2 ? written(kSubTorqueSet, kDefaultTorque) : kDefaultTorque;
        case kSubGearRatio:
            return written(kSubGearRatio, kDefaultGearValue);
        case kSubFanState:
            return written(kSubFanSwitch, kFanOff) == kFanOn ? kFanStateOn : kFanStateOff;
        case kSubFanSpeedRead:
            return written(kSubFanSpeedSet, 0);
        default:
            return written(sub, 0);
    }
}

void SimBoardModel::PressRoller(Command& c) { Reply(c, 354, {c.B(5), c.B(6)}); }

// The carriage motor counter counts the carriage encoder, whatever the motor's
// pulse: the program's X calibration reads it as encoder counts.
void SimBoardModel::MotorCounter(Command& c) {
    AdvanceJog(0, false);
    std::vector<uint8_t> v{0};
    Put32(v, static_cast<int32_t>(static_cast<uint32_t>(std::llround(m_xEncoder))));
    c.out.push_back(
        {c.card, BoardMessage(c.unit, 838, v.data(), static_cast<int>(v.size())), milliseconds(0)});
}

// The head boards keep what each head was last set to. A query of the Ricoh
// heads names a unit and its sub-channel (two bytes), any other head's query
// the head alone (one byte); a set frame reads alike in both forms (head or
// unit, then sub-channel or first value), so it is kept for both and each
// query finds what a set of its own form left, whatever head type the
// head-type register was last given.
void SimBoardModel::SetVoltage(Command& c) {
    std::vector<uint8_t> values(c.f.begin() + 5, c.f.begin() + 5 + std::clamp(c.count, 1, 10));
    m_voltages[Key(c.card, c.unit, c.B(5))] = values;
    m_channelVoltages[Key(c.card, c.unit, c.B(5), c.B(6))] = std::move(values);
}

// The query is answered with the values the head was last given.
void SimBoardModel::QueryVoltage(Command& c) {
    const bool channelForm = c.count >= 2;
    const int sub = channelForm ? c.B(6) : 0;
    const auto& kept = channelForm ? m_channelVoltages : m_voltages;
    const auto it = kept.find(Key(c.card, c.unit, c.B(5), sub));
    std::vector<uint8_t> v;
    if (it != kept.end())
        v = it->second;
    else
        v = {static_cast<uint8_t>(c.B(5)), static_cast<uint8_t>(sub), 0};
    c.out.push_back({c.card, BoardMessage(c.unit, 1282, v.data(), static_cast<int>(v.size())),
                     milliseconds(0)});
}

void SimBoardModel::SetHeadTemperature(Command& c) {
    m_temperatures[Key(c.card, c.unit, c.B(5))] = c.B(6);
}

void SimBoardModel::QueryHeadTemperature(Command& c) {
    const auto it = m_temperatures.find(Key(c.card, c.unit, c.B(5)));
    Reply(c, 1285, {c.B(5), it == m_temperatures.end() ? kRoomTemperature : it->second});
}

void SimBoardModel::InkLevels(Command& c) {
    const auto& levels = m_ink[c.number == 1349 ? 0 : 1];
    c.out.push_back(
        {c.card, BoardMessage(kUnitInk, c.number + 1, levels.data(), 8), milliseconds(0)});
}

void SimBoardModel::InkParamWrite(Command& c) { m_inkParams[c.B(5)] = c.W16(6); }

void SimBoardModel::InkParamRead(Command& c) {
    const auto it = m_inkParams.find(c.B(5));
    const int value = it == m_inkParams.end() ? 0 : it->second;
    Reply(c, 1362, {c.B(5), value & 0xFF, value >> 8, 0});
}

void SimBoardModel::InkClearError(Command& c) { Reply(c, 1375, {c.B(5), c.B(6), c.B(7), 0}); }

void SimBoardModel::LampPower(Command& c) { m_lamp = {c.B(5), c.B(6), c.B(7)}; }

void SimBoardModel::LampStatus(Command& c) { Reply(c, 1426, {m_lamp[0], m_lamp[1], m_lamp[2]}); }

// Lamp hours and switchings of the lamp asked for.
void SimBoardModel::LampQuery(Command& c) { Reply(c, 1428, {0, c.B(5), 0xE8, 0x03, 0, 0, 50, 0}); }

// Auxiliary lamps: p1 1, right percent, left percent, mode code.
void SimBoardModel::AuxLampPower(Command& c) { m_auxLamp = {c.B(6), c.B(7), c.B(8)}; }

void SimBoardModel::AuxLampStatus(Command& c) {
    Reply(c, 1431, {c.B(5), m_auxLamp[0], m_auxLamp[1], m_auxLamp[2]});
}

// The carriage goes to the flash position and spits; the board reports that
// it is there once the move has ended, and the program then asks for a return.
void SimBoardModel::FlashStart(Command& c) {
    if (c.unit == kUnitMain) {
        c.out.push_back({c.card, BoardMessage(c.unit, 1809, {}), m_timing.move});
    }
}

void SimBoardModel::FlashStop(Command& c) {
    if (c.unit == kUnitMain) Reply(c, 1813, {});
}

void SimBoardModel::Moisturize(Command& c) { Reply(c, c.number + 1, {}); }

void SimBoardModel::PurgeStep(Command& c) {
    c.out.push_back({c.card, BoardMessage(c.unit, c.number + 1, {}), m_timing.purge});
}

// The detection ends with a height; 0 would mean it failed.
void SimBoardModel::DetectHeight(Command& c) {
    if (m_heightDetection != 0) m_scheduler.Cancel(m_heightDetection);
    m_heightDetection = 0;
    if (c.number != 1920) return;
    const int card = c.card;
    const SimFrame done = BoardMessage(c.unit, 1922, {m_heightDetectStatus});
    m_heightDetection = m_scheduler.After(m_timing.detect, [this, card, done] {
        {
            std::lock_guard lock(m_mutex);
            m_heightDetection = 0;
        }
        m_board.QueueMessage(card, done);
    });
}

void SimBoardModel::SetHeightDetectStatus(int status) {
    std::lock_guard lock(m_mutex);
    m_heightDetectStatus = status;
}

// Status 0: as many media as asked for; 1: none; 2: another number.
void SimBoardModel::MediaMeasure(Command& c) {
    const int status = m_media.empty() ? 1 : m_media.size() == static_cast<std::size_t>(c.B(5)) ? 0 : 2;
    Reply(c, 1939, {status});
}

// Medium n's start in bytes 6-8 and its width in bytes 9-11, low first.
void SimBoardModel::MediaResult(Command& c) {
    const std::size_t n = c.B(5);
    const auto medium = n < m_media.size() ? m_media[n] : std::pair<uint32_t, uint32_t>{0, 0};
    auto byte = [](uint32_t v, int i) { return static_cast<int>((v >> (8 * i)) & 0xFF); };
    Reply(c, 1941, {c.B(5), byte(medium.first, 0), byte(medium.first, 1), byte(medium.first, 2),
                    byte(medium.second, 0), byte(medium.second, 1), byte(medium.second, 2)});
}

// ---- waveform tables ---------------------------------------------------------

void SimBoardModel::WaveSet(Command& c) {
    m_table = Table::Wave;
    m_tableRows = 0;
    m_tableKey = {c.B(5), c.B(6)};
    m_tableBuffer.fill(0);
}

void SimBoardModel::WaveFileRecord(Command& c) {
    m_table = Table::WaveFile;
    m_tableRows = 0;
    m_tableKey = {c.B(5), c.B(6)};
    m_tableBuffer.fill(0);
}

// Rows of a table the program is writing; rows of a parameter block (to
// another unit, with no table open) are taken and not kept.
void SimBoardModel::TableRow(Command& c) {
    const int row = c.B(13);
    uint8_t* b = m_tableBuffer.data();
    const uint8_t* v = c.f.data() + 5;
    const int key = m_tableKey[0] << 8 | m_tableKey[1];
    if (m_table == Table::Wave) {
        if (row == 0) {
            static constexpr int kFirstRow[] = {0, 1, 2, 3, 5};
            for (int i = 0; i < 5; ++i) b[kFirstRow[i]] = v[i];
        } else if (row <= 32) {
            std::memcpy(b + 7 + 8 * (row - 1), v, 8);
        } else if (row == 33) {
            for (int i = 0; i < 8; ++i) b[263 + i] = static_cast<uint8_t>(~v[i]);
        }
        if (++m_tableRows == kWaveRows) {
            m_waves[key] = m_tableBuffer;
            m_table = Table::None;
            Reply(c, 385, {m_tableKey[0], m_tableKey[1], 0});
        }
    } else if (m_table == Table::WaveFile) {
        if (row < kWaveFileRows) std::memcpy(b + 8 * row, v, 8);
        if (++m_tableRows == kWaveFileRows) {
            std::array<uint8_t, 224> file{};
            std::memcpy(file.data(), b, file.size());
            m_waveFiles[key] = file;
            m_table = Table::None;
            Reply(c, 393, {m_tableKey[0], m_tableKey[1], 0});
        }
    }
}

std::optional<std::array<uint8_t, 271>> SimBoardModel::StoredWave(int head, int sub) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_waves.find(head << 8 | sub);
    if (it == m_waves.end()) return std::nullopt;
    return it->second;
}

std::optional<std::array<uint8_t, 224>> SimBoardModel::StoredWaveFile(int head, int channel) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_waveFiles.find(head << 8 | channel);
    if (it == m_waveFiles.end()) return std::nullopt;
    return it->second;
}

void SimBoardModel::WaveQuery(Command& c) {
    std::array<uint8_t, 271> w{};
    const auto it = m_waves.find(c.B(5) << 8 | c.B(6));
    if (it != m_waves.end()) w = it->second;
    Reply(c, 387, {c.B(5), c.B(6), 0});
    for (int row = 0; row < kWaveRows; ++row) {
        uint8_t v[9] = {};
        if (row == 0) {
            static constexpr int kFirstRow[] = {0, 1, 2, 3, 5};
            for (int i = 0; i < 5; ++i) v[i] = w[kFirstRow[i]];
        } else if (row <= 32) {
            std::memcpy(v, w.data() + 7 + 8 * (row - 1), 8);
        } else if (row == 33) {
            for (int i = 0; i < 8; ++i) v[i] = static_cast<uint8_t>(~w[263 + i]);
        }
        v[8] = static_cast<uint8_t>(row);
        c.out.push_back({c.card, BoardMessage(c.unit, kRowNumber, v, 9), milliseconds(0)});
    }
}

void SimBoardModel::WaveFileReadBack(Command& c) {
    std::array<uint8_t, 224> w{};
    const auto it = m_waveFiles.find(c.B(5) << 8 | c.B(6));
    if (it != m_waveFiles.end()) w = it->second;
    Reply(c, 395, {c.B(5), c.B(6)});
    for (int row = 0; row < kWaveFileRows; ++row) {
        uint8_t v[9] = {};
        std::memcpy(v, w.data() + 8 * row, 8);
        v[8] = static_cast<uint8_t>(row);
        c.out.push_back({c.card, BoardMessage(c.unit, kRowNumber, v, 9), milliseconds(0)});
    }
}

}  // namespace boardsim
