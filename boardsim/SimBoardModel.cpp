#include "boardsim/SimBoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModelCommand.h"

namespace boardsim {

using namespace model_detail;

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

void SimBoardModel::OnBoardGone() { m_scheduler.Stop(); }

std::shared_ptr<SimBoardModel> SimBoardModel::Install(BoardSim& board) {
    auto model = std::make_shared<SimBoardModel>(board);
    board.SetInterpreter(model);
    return model;
}

// ---- plumbing --------------------------------------------------------------

// Messages go out without the model's lock held: a card's lock may be held
// by a thread that waits for the model.
void SimBoardModel::Post(std::vector<Outgoing>& out) {
    for (Outgoing& o : out) {
        if (o.delay.count() == 0) {
            m_outbox.push_back(std::move(o));
            continue;
        }
        const int card = o.card;
        const SimFrame message = o.message;
        m_scheduler.After(o.delay, [this, card, message] { m_board.QueueMessage(card, message); });
    }
    out.clear();
}

void SimBoardModel::Flush() {
    std::lock_guard flushing(m_flushMutex);
    std::deque<Outgoing> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_outbox);
    }
    // The messages of one card go out as one run, so that a reply and the
    // rows that follow it are not split by another thread's message.
    std::vector<SimFrame> run;
    int runCard = -1;
    for (Outgoing& o : batch) {
        if (o.card != runCard) {
            if (!run.empty()) m_board.QueueMessages(runCard, std::move(run));
            run.clear();
            runCard = o.card;
        }
        run.push_back(std::move(o.message));
    }
    if (!run.empty()) m_board.QueueMessages(runCard, std::move(run));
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
    // the program is set up for; outside the lock, as it reads files. The
    // job's start reaches every unit and is read once, at the main
    // controller; the counter is read from whichever unit the program asks
    // (the X calibration asks the firing unit).
    const int number = Number(frame);
    if ((frame[1] == kUnitMain && number == 912) || number == 837) RefreshMachine();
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
        Post(out);
    }
    Flush();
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
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        m_data[card].Add(data, size, m_keepData);
        ++m_dataArrivals;
        TryPrint(out);
        Post(out);
        waiting = !m_outbox.empty();
    }
    if (waiting) m_scheduler.After(std::chrono::milliseconds(0), [this] { Flush(); });
}

uint64_t SimBoardModel::Key(int card, uint8_t unit, int head, int sub) {
    return static_cast<uint64_t>(card) << 32 | static_cast<uint64_t>(unit) << 24 |
           static_cast<uint64_t>(head & 0xFF) << 8 | static_cast<uint64_t>(sub & 0xFF);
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

void SimBoardModel::SetWaitingDataBudget(uint64_t heldBytes, uint64_t joinedPiece) {
    std::lock_guard lock(m_mutex);
    for (SimWaitingData& d : m_data) d = SimWaitingData(heldBytes, joinedPiece);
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
    if (machine.mmPerPulseX > 0.0) m_mmPerPulseX = machine.mmPerPulseX;
    if (machine.mmPerPulseY > 0.0) m_mmPerPulseY = machine.mmPerPulseY;
    if (!machine.model.empty()) {
        // The image commands rebuild the media with the model played now: the
        // heads, feeds and channels of the passes another model printed are
        // not its own, and those passes would make every compare fail.
        if (!m_machineModel.empty() && m_machineModel != machine.model) TakePassesLocked();
        m_machineModel = machine.model;
    }
    if (m_machineTableTravel != machine.tableTravel) {
        // Another machine: a flatbed's table ends at its limit switches, so
        // it stands within its travel whatever the machine played before
        // fed on Y.
        m_machineTableTravel = machine.tableTravel;
        Axis& table = m_axes[1];
        AdvanceJog(1, false);
        table.travel = machine.tableTravel;
        if (table.travel > 0) table.position = std::clamp(table.position, 0, table.travel);
    }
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
    if (!keep)
        for (SimWaitingData& d : m_data) d.Forget();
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
    return axis >= 0 && axis < kAxes ? JogPosition(m_axes[axis], Clock::now()) : 0;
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

}  // namespace boardsim
