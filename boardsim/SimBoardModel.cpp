#include "boardsim/SimBoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "boardsim/BoardSim.h"

namespace boardsim {

namespace {

using std::chrono::milliseconds;

constexpr uint8_t kUnitMain = 0x20;
constexpr uint8_t kUnitHead = 0x30;
constexpr uint8_t kUnitInk = 0x40;
constexpr uint8_t kUnitAccessory = 0x70;
constexpr uint8_t kUnitFire = 0x11;
constexpr uint32_t kRegPipeReset = 0x08;
constexpr uint32_t kRegHeadType = 0x40;
constexpr uint32_t kResetPipe = 0x18;
constexpr uint32_t kRegOutputWordMode = 0xA0;
constexpr uint32_t kWordMode64 = 3;
constexpr uint32_t kMultiBitFlag = 1u << 4;
constexpr int kAxes = 5;
constexpr int kWaveRows = 36;
constexpr int kWaveFileRows = 28;
constexpr int kRowNumber = 272;
constexpr int kAckMarker = 0x16;
constexpr int kValueMarker = 0x13;
// Accessory sub-codes and the values the tension accessories start with.
constexpr int kSubTorqueRead = 18;
constexpr int kSubTorqueSet = 284;
constexpr int kSubGearRatio = 344;
constexpr int kSubFanSwitch = 8192;
constexpr int kSubFanSpeedSet = 8193;
constexpr int kSubFanState = 8449;
constexpr int kSubFanSpeedRead = 8450;
constexpr int kFanOn = 2;
constexpr int kFanOff = 1;
constexpr int kFanStateOn = 3;
constexpr int kFanStateOff = 1;
constexpr int kDefaultTorque = 50;
constexpr int kDefaultGearValue = 4800;
constexpr int kMinGearValue = 4500;  // a gear ratio of 500
constexpr int kMaxGearValue = 5000;  // a gear ratio of 0
constexpr int kMaxPercent = 100;
constexpr int kStatusOutOfRange = 5;
constexpr int kRoomTemperature = 25;
// What the stand-in keeps of printed data, and of data waiting for its
// pass, before it lets the oldest go: it may run for days.
constexpr uint64_t kKeptDataBudget = 1ull << 30;
constexpr uint64_t kPendingBudget = 256ull << 20;
constexpr std::size_t kKeptPasses = 1u << 20;


int Number(const SimFrame& f) { return (f[2] | f[3] << 8) & 0xFFF; }
int Count(const SimFrame& f) { return f[3] >> 4; }

void Put32(std::vector<uint8_t>& v, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

}  // namespace

SimFrame BoardMessage(uint8_t unit, int number, const uint8_t* values, int count) {
    count = std::clamp(count, 0, 10);
    SimFrame f{};
    f[0] = kFrameStart;
    const int opcode = (count << 12) | (number & 0xFFF);
    f[2] = static_cast<uint8_t>(opcode);
    f[3] = static_cast<uint8_t>(opcode >> 8);
    f[4] = unit;
    if (count > 0) std::memcpy(f.data() + 5, values, static_cast<std::size_t>(count));
    return f;
}

SimFrame BoardMessage(uint8_t unit, int number, std::initializer_list<int> values) {
    uint8_t bytes[10] = {};
    int count = 0;
    for (int v : values)
        if (count < 10) bytes[count++] = static_cast<uint8_t>(v);
    return BoardMessage(unit, number, bytes, count);
}

// One command frame as the handlers see it.
struct SimBoardModel::Command {
    int card;
    uint8_t unit;
    int number;
    int count;
    const SimFrame& f;
    std::vector<Outgoing>& out;

    int B(int n) const { return f[static_cast<std::size_t>(n)]; }
    int W16(int n) const { return B(n) | B(n + 1) << 8; }
    int32_t W32(int n) const {
        return static_cast<int32_t>(static_cast<uint32_t>(W16(n)) |
                                    static_cast<uint32_t>(W16(n + 2)) << 16);
    }
};

// The commands the board acts on, by board command number.
const SimBoardModel::Rule SimBoardModel::kRules[] = {
    {256, &SimBoardModel::Reset},
    {260, &SimBoardModel::SystemAlarmQuery},
    {266, &SimBoardModel::HeadBits},
    {269, &SimBoardModel::InputQuery},
    {272, &SimBoardModel::TableRow},
    {352, &SimBoardModel::Accessory},
    {353, &SimBoardModel::PressRoller},
    {384, &SimBoardModel::WaveSet},
    {386, &SimBoardModel::WaveQuery},
    {392, &SimBoardModel::WaveFileRecord},
    {394, &SimBoardModel::WaveFileReadBack},
    {768, &SimBoardModel::PositionQuery},
    {770, &SimBoardModel::DetectTravel},
    {773, &SimBoardModel::TravelQuery},
    {775, &SimBoardModel::PrintSpeeds},
    {776, &SimBoardModel::SetCompensation},
    {778, &SimBoardModel::QueryCompensation},
    {784, &SimBoardModel::AxisReset},
    {786, &SimBoardModel::Jog},
    {787, &SimBoardModel::RelativeMove},
    {788, &SimBoardModel::AbsoluteMove},
    {832, &SimBoardModel::PassStart},
    {833, &SimBoardModel::PassColumns},
    {835, &SimBoardModel::PassCode},
    {837, &SimBoardModel::MotorCounter},
    {912, &SimBoardModel::PrintStart},
    {913, &SimBoardModel::PrintStop},
    {914, &SimBoardModel::PrintEnd},
    {918, &SimBoardModel::Pause},
    {920, &SimBoardModel::Continue},
    {1010, &SimBoardModel::ParamBlockRead},
    {1012, &SimBoardModel::ParamBlockWrite},
    {1280, &SimBoardModel::SetVoltage},
    {1281, &SimBoardModel::QueryVoltage},
    {1283, &SimBoardModel::SetHeadTemperature},
    {1284, &SimBoardModel::QueryHeadTemperature},
    {1349, &SimBoardModel::InkLevels},
    {1351, &SimBoardModel::InkLevels},
    {1360, &SimBoardModel::InkParamWrite},
    {1361, &SimBoardModel::InkParamRead},
    {1374, &SimBoardModel::InkClearError},
    {1424, &SimBoardModel::LampPower},
    {1425, &SimBoardModel::LampStatus},
    {1427, &SimBoardModel::LampQuery},
    {1429, &SimBoardModel::AuxLampPower},
    {1430, &SimBoardModel::AuxLampStatus},
    {1808, &SimBoardModel::FlashStart},
    {1812, &SimBoardModel::FlashStop},
    {1858, &SimBoardModel::Moisturize},
    {1860, &SimBoardModel::Moisturize},
    {1872, &SimBoardModel::PurgeStep},
    {1874, &SimBoardModel::PurgeStep},
    {1876, &SimBoardModel::PurgeStep},
    {1920, &SimBoardModel::DetectHeight},
    {1921, &SimBoardModel::DetectHeight},
    {1938, &SimBoardModel::MediaMeasure},
    {1940, &SimBoardModel::MediaResult},
};

SimBoardModel::SimBoardModel(BoardSim& board) : m_board(board) {
    m_ink[0].fill(80);
    m_ink[1].fill(80);
    // X reaches past the widest sample model's farthest origin (3300 mm at
    // the finest pulse, 0.0105833 mm), so that a job the program accepts
    // is not refused for the stand-in's sake.
    const int32_t travels[kAxes] = {320000, 0, 20000, 5000, 0};
    for (int i = 0; i < kAxes; ++i) m_axes[i].travel = travels[i];
    m_xSpeeds.fill(25);
    m_ySpeeds.fill(25);
}

SimBoardModel::~SimBoardModel() { m_scheduler.Stop(); }

std::shared_ptr<SimBoardModel> SimBoardModel::Install(BoardSim& board) {
    auto model = std::make_shared<SimBoardModel>(board);
    board.SetInterpreter(model);
    return model;
}

// ---- plumbing --------------------------------------------------------------

// Messages go out without the model's lock held: a card's lock may be held
// by a thread that waits for the model.
void SimBoardModel::Deliver(std::vector<Outgoing>& out) {
    // Immediate messages of one card go out as one run, so that a reply and
    // the rows that follow it are not split by another thread's message.
    std::vector<SimFrame> run;
    int runCard = -1;
    auto flush = [&] {
        if (!run.empty()) m_board.QueueMessages(runCard, std::move(run));
        run.clear();
    };
    for (Outgoing& o : out) {
        if (o.delay.count() == 0) {
            if (o.card != runCard) flush();
            runCard = o.card;
            run.push_back(o.message);
            continue;
        }
        const int card = o.card;
        const SimFrame message = o.message;
        m_scheduler.After(o.delay, [this, card, message] { m_board.QueueMessage(card, message); });
    }
    flush();
    out.clear();
}

void SimBoardModel::Reply(Command& c, int number, std::initializer_list<int> values) {
    c.out.push_back({c.card, BoardMessage(c.unit, number, values), milliseconds(0)});
}

void SimBoardModel::MainMessage(std::vector<Outgoing>& out, int number,
                                std::initializer_list<int> values, milliseconds delay) {
    out.push_back({0, BoardMessage(kUnitMain, number, values), delay});
}

void SimBoardModel::OnCommandFrame(BoardSim&, int card, const SimFrame& frame) {
    // Byte strings of the Xaar console and the older protocol are not
    // frames of the controller.
    if (frame[0] != kFrameStart || card < 0 || card > 1) return;
    // A job's start and a read of the motor counter first learn the machine
    // the program is set up for; outside the lock, as it reads files.
    const int number = Number(frame);
    if (frame[1] == kUnitMain && (number == 912 || number == 837)) RefreshMachine();
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        Command c{card, frame[1], Number(frame), Count(frame), frame, out};
        for (const Rule& rule : kRules) {
            if (rule.number == c.number) {
                (this->*rule.handler)(c);
                break;
            }
        }
    }
    Deliver(out);
}

void SimBoardModel::OnRegisterWrite(BoardSim&, int card, uint32_t bar, uint32_t offset,
                                    uint32_t value) {
    if (bar != 3 || card < 0 || card > 1) return;
    std::lock_guard lock(m_mutex);
    if (offset == kRegHeadType && card == 0) {
        m_headType = static_cast<int>(value & 0x0F);
        m_multiBit = (value & kMultiBitFlag) != 0;
    }
    if (offset == kRegOutputWordMode && card == 0) m_wordMode64 = value == kWordMode64;
    if (offset == kRegPipeReset && value == kResetPipe) DropPending(card);
}

// Called with the card's lock held: anything it sends goes through the
// scheduler's thread.
void SimBoardModel::OnPrintData(BoardSim&, int card, const uint8_t* data, std::size_t size) {
    if (card < 0 || card > 1 || size == 0) return;
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        CardData& d = m_data[card];
        if (m_keepData) d.chunks.emplace_back(data, data + size);
        d.bytes += size;
        ++m_dataArrivals;
        while (m_keepData && d.bytes > kPendingBudget && d.chunks.size() > 1) {
            d.bytes -= d.chunks.front().size();
            d.chunks.pop_front();
        }
        TryPrint(out);
    }
    for (Outgoing& o : out) {
        const int target = o.card;
        const SimFrame message = o.message;
        m_scheduler.After(o.delay,
                          [this, target, message] { m_board.QueueMessage(target, message); });
    }
}

uint64_t SimBoardModel::Key(int card, uint8_t unit, int head, int sub) {
    return static_cast<uint64_t>(card) << 32 | static_cast<uint64_t>(unit) << 24 |
           static_cast<uint64_t>(head & 0xFF) << 8 | static_cast<uint64_t>(sub & 0xFF);
}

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

// ---- motion -------------------------------------------------------------------

void SimBoardModel::MoveAxis(std::vector<Outgoing>& out, int axis, int32_t target,
                             int replyNumber) {
    if (axis == 0)
        m_xEncoder += static_cast<double>(std::llabs(int64_t{target} - m_axes[axis].position)) *
                      m_encoderPerPulse;
    m_axes[axis].position = target;
    MainMessage(out, replyNumber, {axis}, m_timing.move);
}

void SimBoardModel::PositionQuery(Command& c) {
    const int axis = c.B(5);
    if (axis >= kAxes) return;
    std::vector<uint8_t> v{static_cast<uint8_t>(axis)};
    Put32(v, m_axes[axis].position);
    c.out.push_back({c.card, BoardMessage(kUnitMain, 769, v.data(), 5), milliseconds(0)});
}

void SimBoardModel::DetectTravel(Command& c) {
    c.out.push_back({c.card, BoardMessage(kUnitMain, 771, {c.B(5), 0}), m_timing.detect});
}

void SimBoardModel::TravelQuery(Command& c) {
    const int axis = c.B(5);
    std::vector<uint8_t> v{static_cast<uint8_t>(axis)};
    Put32(v, axis < kAxes ? m_axes[axis].travel : 0);
    c.out.push_back({c.card, BoardMessage(kUnitMain, 774, v.data(), 5), milliseconds(0)});
}

// The controller keeps each axis's pair as (first, second): X left and
// right, Y front and behind. The X set frame carries the second value first;
// every answer carries the second value in bytes 6-7 and the first in 8-9.
void SimBoardModel::SetCompensation(Command& c) {
    const int axis = c.B(5);
    if (axis < kAxes) {
        const bool swapped = axis == 0;
        m_axes[axis].compensation[0] = swapped ? c.W16(8) : c.W16(6);
        m_axes[axis].compensation[1] = swapped ? c.W16(6) : c.W16(8);
    }
    Reply(c, 777, {axis, 0});
}

void SimBoardModel::QueryCompensation(Command& c) {
    const int axis = c.B(5);
    const int first = axis < kAxes ? m_axes[axis].compensation[0] : 0;
    const int second = axis < kAxes ? m_axes[axis].compensation[1] : 0;
    Reply(c, 779, {axis, second & 0xFF, (second >> 8) & 0xFF, first & 0xFF, (first >> 8) & 0xFF});
}

// Parameter blocks of the older board: 0x11, 0x13, 0x15 and 0x17 are the
// compensation pairs of X, Y, the beam and the carriage (16 bits each), 0x30
// and 0x31 one entry of the X and Y speed tables.
namespace {
constexpr int kBlockXSpeed = 0x30;
constexpr int kBlockYSpeed = 0x31;
int BlockAxis(int id) {
    return id == 0x11 || id == 0x13 || id == 0x15 || id == 0x17 ? (id - 0x11) / 2 : -1;
}
}  // namespace

void SimBoardModel::ParamBlockRead(Command& c) {
    const int id = c.B(5);
    const int axis = BlockAxis(id);
    if (axis >= 0) {
        const int first = m_axes[axis].compensation[0];
        const int second = m_axes[axis].compensation[1];
        Reply(c, 1011,
              {id, first & 0xFF, (first >> 8) & 0xFF, second & 0xFF, (second >> 8) & 0xFF});
        return;
    }
    if (id != kBlockXSpeed && id != kBlockYSpeed) return;
    const int index = c.B(6);
    const int size = id == kBlockXSpeed ? 16 : 4;
    if (index >= size) return;
    const int speed = id == kBlockXSpeed ? m_xSpeeds[index] : m_ySpeeds[index];
    Reply(c, 1011, {id, index, speed & 0xFF, (speed >> 8) & 0xFF});
}

void SimBoardModel::ParamBlockWrite(Command& c) {
    const int id = c.B(5);
    const int axis = BlockAxis(id);
    const bool refused =
        id == m_failBlockId && (m_failBlockIndex < 0 || m_failBlockIndex == c.B(6));
    int status = refused ? 1 : 0;
    if (axis >= 0 && c.count == 5) {
        if (status == 0)
            m_axes[axis].compensation[0] = c.W16(6), m_axes[axis].compensation[1] = c.W16(8);
    } else if ((id == kBlockXSpeed || id == kBlockYSpeed) && c.count == 4) {
        const int index = c.B(6);
        const int size = id == kBlockXSpeed ? 16 : 4;
        if (index >= size)
            status = 1;
        else if (status == 0)
            (id == kBlockXSpeed ? m_xSpeeds[index] : m_ySpeeds[index]) = c.W16(7);
    } else {
        status = 1;
    }
    Reply(c, 1013, {id, status});
}

std::array<int32_t, 2> SimBoardModel::Compensation(int axis) const {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis >= kAxes) return {0, 0};
    return {m_axes[axis].compensation[0], m_axes[axis].compensation[1]};
}

void SimBoardModel::SetCompensation(int axis, int32_t first, int32_t second) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis >= kAxes) return;
    m_axes[axis].compensation[0] = first;
    m_axes[axis].compensation[1] = second;
}

std::vector<int> SimBoardModel::SpeedTable(bool y) const {
    std::lock_guard lock(m_mutex);
    return y ? std::vector<int>(m_ySpeeds.begin(), m_ySpeeds.end())
             : std::vector<int>(m_xSpeeds.begin(), m_xSpeeds.end());
}

void SimBoardModel::FailBlockWrites(int id, int index) {
    std::lock_guard lock(m_mutex);
    m_failBlockId = id;
    m_failBlockIndex = index;
}

// A job's set-up gives each axis its speeds (hand, print, fast): the
// carriage's print speed is where the heads' drops land.
void SimBoardModel::PrintSpeeds(Command& c) {
    if (c.unit == kUnitMain && c.B(5) == 0) m_printSpeedX = c.B(7);
}

void SimBoardModel::AxisReset(Command& c) {
    const int axis = c.B(5);
    if (axis < kAxes) MoveAxis(c.out, axis, 0, 785);
}

void SimBoardModel::Jog(Command& c) {
    const int axis = c.B(5);
    if (axis < kAxes) m_axes[axis].jogging = c.B(6) != 0x80;
}

// Inside a pass's line commands the carriage run and the feed belong to the
// pass; any other relative move is a move of its own.
void SimBoardModel::RelativeMove(Command& c) {
    if (c.unit != kUnitMain) return;
    const int axis = c.B(5);
    const int direction = c.B(6);
    const int32_t distance = c.W32(7);
    PassBuilder& b = m_builder;
    if (b.active && axis == 0 && !b.travelSeen) {
        b.travelSeen = true;
        b.pass.travel = distance;
        b.pass.direction = direction;
        return;
    }
    if (b.active && b.codeSeen && (axis == 1 || axis == 4)) {
        b.pass.feedAxis = axis;
        b.pass.feedDirection = direction;
        b.pass.feed = distance;
        CompletePass(c.out);
        return;
    }
    if (axis >= kAxes) return;
    const int64_t step = direction == 1 ? int64_t{distance} : -int64_t{distance};
    MoveAxis(c.out, axis, static_cast<int32_t>(m_axes[axis].position + step), 789);
}

void SimBoardModel::AbsoluteMove(Command& c) {
    const int axis = c.B(5);
    if (c.unit == kUnitMain && axis < kAxes) MoveAxis(c.out, axis, c.W32(6), 789);
}

// ---- passes ------------------------------------------------------------------

void SimBoardModel::PassStart(Command& c) {
    if (c.unit != kUnitFire) return;
    if (c.card == 0) {
        m_builder = PassBuilder{};
        m_builder.active = true;
        m_builder.pass.startColumn = c.W32(5);
        m_builder.pass.carriageSpeed = m_printSpeedX;
    }
    m_builder.pass.onCard[c.card] = true;
}

void SimBoardModel::PassColumns(Command& c) {
    if (!m_builder.active) return;
    if (c.unit == kUnitFire && c.card == 0) m_builder.pass.columnCount = c.W32(5);
    if (c.unit == kUnitMain) m_builder.pass.lineLength = c.W32(5);
}

void SimBoardModel::PassCode(Command& c) {
    if (!m_builder.active || c.unit != kUnitFire || c.card != 0) return;
    m_builder.pass.passCode = c.B(5);
    m_builder.codeSeen = true;
}

void SimBoardModel::CompletePass(std::vector<Outgoing>& out) {
    m_ready.push_back(std::move(m_builder.pass));
    m_builder = PassBuilder{};
    TryPrint(out);
}

// Takes the data of one card for the pass; false when not enough is there.
bool SimBoardModel::TakeData(int card, uint64_t count, SimPass& pass) {
    CardData& d = m_data[card];
    if (d.bytes < count) return false;
    pass.dataBytes[card] = count;
    d.bytes -= count;
    if (!m_keepData) return true;
    std::vector<uint8_t>& to = pass.data[card];
    to.reserve(count);
    while (count > 0 && !d.chunks.empty()) {
        std::vector<uint8_t>& chunk = d.chunks.front();
        const std::size_t n = std::min<uint64_t>(count, chunk.size());
        to.insert(to.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        count -= n;
        if (n == chunk.size())
            d.chunks.pop_front();
        else
            chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return true;
}

// The next pass prints once the one before is done, the machine is not
// paused, no test holds it, and its data is there.
void SimBoardModel::TryPrint(std::vector<Outgoing>& out) {
    const bool held = m_holdAfter && static_cast<std::size_t>(m_passIndex) >= *m_holdAfter;
    if (held && !m_ready.empty()) return;
    if (!m_printingPass && m_state != SimPrintState::Paused && !m_ready.empty()) {
        SimPass& next = m_ready.front();
        std::array<uint64_t, 2> need{0, 0};
        for (int card = 0; card < 2; ++card) {
            if (!next.onCard[card]) continue;
            need[card] = PassBytes(next, card);
            if (m_data[card].bytes < need[card]) {
                if (!m_takeShortPass) {
                    ArmStalledPassCheck();
                    return;
                }
                need[card] = m_data[card].bytes;
            }
        }
        if (m_takeShortPass) ++m_shortPasses;
        m_takeShortPass = false;
        auto pass = std::make_shared<SimPass>(std::move(next));
        m_ready.pop_front();
        for (int card = 0; card < 2; ++card)
            if (pass->onCard[card]) TakeData(card, need[card], *pass);
        m_printingPass = true;
        m_scheduler.After(m_timing.pass, [this, pass] { FinishPass(std::move(*pass)); });
        return;
    }
    if (!m_printingPass && m_ready.empty() && m_endPending) {
        m_endPending = false;
        m_state = SimPrintState::Idle;
        out.push_back({m_endCard, BoardMessage(kUnitMain, 915, {}), milliseconds(0)});
    }
}

// The bytes a pass takes from a card: its columns, each a word per nozzle
// slot (two with multi-bit dots); all that came when the column is unknown;
// none on the second card in 64-bit word mode.
uint64_t SimBoardModel::PassBytes(const SimPass& pass, int card) const {
    if (card == 1 && m_wordMode64) return 0;
    if (m_columnBytes == 0) return m_data[card].bytes;
    const uint64_t column = uint64_t{m_columnBytes} * (m_multiBit ? 2 : 1);
    return column * static_cast<uint32_t>(std::max(pass.columnCount, 0));
}

// Called with the lock held, while the next pass waits for its columns' data.
void SimBoardModel::ArmStalledPassCheck() {
    if (m_stallCheckArmed) return;
    m_stallCheckArmed = true;
    const uint64_t arrivals = m_dataArrivals;
    const int index = m_passIndex;
    m_scheduler.After(m_timing.stalledPass, [this, arrivals, index] {
        std::vector<Outgoing> out;
        {
            std::lock_guard lock(m_mutex);
            m_stallCheckArmed = false;
            // Nothing came and nothing printed meanwhile: the data stopped short.
            if (arrivals == m_dataArrivals && index == m_passIndex && !m_printingPass && !m_ready.empty())
                m_takeShortPass = true;
            TryPrint(out);
            if (m_takeShortPass && !m_printingPass) m_takeShortPass = false;
        }
        m_passesChanged.notify_all();
        Deliver(out);
    });
}

std::size_t SimBoardModel::ShortPassCount() const {
    std::lock_guard lock(m_mutex);
    return m_shortPasses;
}

void SimBoardModel::FinishPass(SimPass pass) {
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        const int64_t run = pass.direction == 1 ? int64_t{pass.travel} : -int64_t{pass.travel};
        m_axes[0].position = static_cast<int32_t>(m_axes[0].position + run);
        m_xEncoder += static_cast<double>(std::llabs(run)) * m_encoderPerPulse;
        if (pass.feedAxis < kAxes) {
            const int64_t feed = pass.feedDirection == 1 ? int64_t{pass.feed} : -int64_t{pass.feed};
            m_axes[pass.feedAxis].position =
                static_cast<int32_t>(m_axes[pass.feedAxis].position + feed);
        }
        KeepPass(std::move(pass));
        m_printingPass = false;
        MainMessage(out, 917, {});
        TryPrint(out);
    }
    m_passesChanged.notify_all();
    Deliver(out);
}

void SimBoardModel::KeepPass(SimPass pass) {
    pass.index = m_passIndex++;
    m_keptBytes += pass.data[0].size() + pass.data[1].size();
    m_passes.push_back(std::move(pass));
    for (auto it = m_passes.begin(); m_keptBytes > m_keptBudget && it != m_passes.end(); ++it) {
        for (auto& data : it->data) {
            m_keptBytes -= data.size();
            std::vector<uint8_t>().swap(data);
        }
    }
    if (m_passes.size() > kKeptPasses) m_passes.pop_front();
}

void SimBoardModel::DropPending(int card) {
    m_data[card].chunks.clear();
    m_data[card].bytes = 0;
}

void SimBoardModel::PrintStart(Command& c) {
    if (c.unit == kUnitMain) m_state = SimPrintState::Printing;
}

void SimBoardModel::PrintStop(Command& c) {
    if (c.unit != kUnitMain) return;
    m_state = SimPrintState::Idle;
    m_ready.clear();
    m_builder = PassBuilder{};
    DropPending(0);
    DropPending(1);
}

// The job's end is acknowledged once its last pass is printed.
void SimBoardModel::PrintEnd(Command& c) {
    if (c.unit != kUnitMain) return;
    m_endPending = true;
    m_endCard = c.card;
    TryPrint(c.out);
}

void SimBoardModel::Pause(Command& c) {
    if (c.unit != kUnitMain) return;
    m_state = SimPrintState::Paused;
    Reply(c, 919, {});
}

void SimBoardModel::Continue(Command& c) {
    if (c.unit != kUnitMain) return;
    m_state = SimPrintState::Printing;
    Reply(c, 921, {});
    TryPrint(c.out);
}

// ---- configuration, the board's own messages and state -----------------------

void SimBoardModel::SetTiming(const SimModelTiming& timing) {
    std::lock_guard lock(m_mutex);
    m_timing = timing;
}

void SimBoardModel::SetColumnBytes(uint32_t bytes) {
    std::lock_guard lock(m_mutex);
    m_columnBytes = bytes;
    m_columnBytesSet = true;
}

uint32_t SimBoardModel::ColumnBytes() const {
    std::lock_guard lock(m_mutex);
    return m_columnBytes;
}

void SimBoardModel::SetEncoderCountsPerPulse(double counts) {
    std::lock_guard lock(m_mutex);
    if (counts > 0.0) m_encoderPerPulse = counts;
}

void SimBoardModel::SetMachineSource(std::function<std::optional<SimMachine>()> source) {
    std::lock_guard lock(m_mutex);
    m_machineSource = std::move(source);
}

void SimBoardModel::ApplyMachine(const SimMachine& machine) {
    std::lock_guard lock(m_mutex);
    if (!m_columnBytesSet && machine.columnBytes != 0) m_columnBytes = machine.columnBytes;
    if (machine.passTimeout.count() > 0) m_timing.stalledPass = machine.passTimeout;
    if (machine.encoderCountsPerPulse > 0.0) m_encoderPerPulse = machine.encoderCountsPerPulse;
}

std::chrono::milliseconds SimBoardModel::StalledPassLimit() const {
    std::lock_guard lock(m_mutex);
    return m_timing.stalledPass;
}

void SimBoardModel::RefreshMachine() {
    std::function<std::optional<SimMachine>()> source;
    {
        std::lock_guard lock(m_mutex);
        source = m_machineSource;
    }
    if (!source) return;
    if (const std::optional<SimMachine> machine = source()) ApplyMachine(*machine);
}

void SimBoardModel::SetKeptDataBudget(uint64_t bytes) {
    std::lock_guard lock(m_mutex);
    m_keptBudget = bytes;
}

void SimBoardModel::SetKeepPassData(bool keep) {
    std::lock_guard lock(m_mutex);
    m_keepData = keep;
    if (!keep) {
        m_data[0].chunks.clear();
        m_data[1].chunks.clear();
    }
}

void SimBoardModel::SendMessage(int card, uint8_t unit, int number,
                                const std::vector<uint8_t>& values) {
    m_board.QueueMessage(
        card, BoardMessage(unit, number, values.data(), static_cast<int>(values.size())));
}

void SimBoardModel::SendKey(int subCode) {
    m_board.QueueMessage(0, BoardMessage(kUnitMain, 262, {subCode}));
}

void SimBoardModel::SendAlarm(int group, int code) {
    m_board.QueueMessage(0, BoardMessage(kUnitMain, 265, {0, group, code, 0, 0, 0, 0, 0}));
}

void SimBoardModel::SendInputs(const std::vector<uint8_t>& bytes) {
    SendMessage(0, kUnitMain, 270, bytes);
}

void SimBoardModel::SendMaintenance(bool begins) {
    m_board.QueueMessage(0, BoardMessage(kUnitMain, begins ? 1856 : 1857, {}));
}

void SimBoardModel::SendPin(int pin, bool raised) {
    const int number = (pin == 2 ? 1968 : 1936) + (raised ? 0 : 1);
    m_board.QueueMessage(0, BoardMessage(kUnitMain, number, {}));
}

void SimBoardModel::SetInput(int target, int group, int input, int value) {
    std::lock_guard lock(m_mutex);
    m_inputs[static_cast<uint32_t>((target & 0xFF) << 16 | (group & 0xFF) << 8 | (input & 0xFF))] =
        value;
}

void SimBoardModel::SetInkLevels(bool second, const std::array<uint8_t, 8>& levels) {
    std::lock_guard lock(m_mutex);
    m_ink[second ? 1 : 0] = levels;
}

void SimBoardModel::SetSystemAlarms(uint8_t bits) {
    std::lock_guard lock(m_mutex);
    m_systemAlarms = bits;
}

void SimBoardModel::SetMedia(const std::vector<std::pair<uint32_t, uint32_t>>& media) {
    std::lock_guard lock(m_mutex);
    m_media = media;
}

void SimBoardModel::SetAxisTravel(int axis, int32_t travel) {
    std::lock_guard lock(m_mutex);
    if (axis >= 0 && axis < kAxes) m_axes[axis].travel = travel;
}

SimPrintState SimBoardModel::PrintState() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

int32_t SimBoardModel::AxisPosition(int axis) const {
    std::lock_guard lock(m_mutex);
    return axis >= 0 && axis < kAxes ? m_axes[axis].position : 0;
}

int SimBoardModel::HeadType() const {
    std::lock_guard lock(m_mutex);
    return m_headType;
}

int SimBoardModel::HeadTemperatureTarget(int card, uint8_t unit, int head) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_temperatures.find(Key(card, unit, head));
    return it == m_temperatures.end() ? -1 : it->second;
}

std::vector<SimPass> SimBoardModel::Passes() const {
    std::lock_guard lock(m_mutex);
    return {m_passes.begin(), m_passes.end()};
}

std::size_t SimBoardModel::PassCount() const {
    std::lock_guard lock(m_mutex);
    return m_passes.size();
}

bool SimBoardModel::WaitForPasses(std::size_t count, milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_passesChanged.wait_for(lock, timeout, [&] { return m_passes.size() >= count; });
}

void SimBoardModel::ClearPasses() {
    std::lock_guard lock(m_mutex);
    m_passes.clear();
    m_keptBytes = 0;
    m_passIndex = 0;
    m_shortPasses = 0;
}

void SimBoardModel::HoldPassesAfter(std::size_t printed) {
    std::lock_guard lock(m_mutex);
    m_holdAfter = printed;
}

std::size_t SimBoardModel::PassesWaiting() const {
    std::lock_guard lock(m_mutex);
    return m_ready.size();
}

void SimBoardModel::ReleasePasses() {
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        m_holdAfter.reset();
        TryPrint(out);
    }
    m_passesChanged.notify_all();
    Deliver(out);
}

}  // namespace boardsim
