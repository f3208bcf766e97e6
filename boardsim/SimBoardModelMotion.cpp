// The board model's motion controller: axis moves and queries, length
// compensations, speed tables and the older board's parameter blocks.

#include "boardsim/SimBoardModel.h"

#include <algorithm>
#include <cstdlib>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModelCommand.h"

namespace boardsim {

using namespace model_detail;

// ---- motion -------------------------------------------------------------------

void SimBoardModel::MoveAxis(std::vector<Outgoing>& out, int axis, int32_t target,
                             int replyNumber) {
    // A move the board is given ends a jog of the axis where it has got.
    AdvanceJog(axis, true);
    if (axis == 0)
        m_xEncoder += static_cast<double>(std::llabs(int64_t{target} - m_axes[axis].position)) *
                      m_encoderPerPulse;
    m_axes[axis].position = target;
    MainMessage(out, replyNumber, {axis}, m_timing.move);
}

void SimBoardModel::PositionQuery(Command& c) {
    const int axis = c.B(5);
    if (axis >= kAxes) return;
    AdvanceJog(axis, false);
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

void SimBoardModel::SetSpeed(bool y, int index, int mmPerSecond) {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= (y ? 4 : 16)) return;
    (y ? m_ySpeeds[index] : m_xSpeeds[index]) = mmPerSecond;
}

// A job's set-up gives each axis its speeds (hand, print, fast), entries of
// the axis's speed table: the carriage's print speed is where the heads'
// drops land, the hand speed how fast a jog runs.
void SimBoardModel::PrintSpeeds(Command& c) {
    if (c.unit != kUnitMain) return;
    const int axis = c.B(5);
    if (axis == 0) m_printSpeedX = c.B(7);
    if (axis < kAxes) {
        AdvanceJog(axis, false);
        m_axes[axis].handSpeed = c.B(6);
        if (m_axes[axis].jogging) m_axes[axis].jogRate = HandRate(axis);
    }
}

void SimBoardModel::AxisReset(Command& c) {
    const int axis = c.B(5);
    if (axis < kAxes) MoveAxis(c.out, axis, 0, 785);
}

// A jog runs from the command that starts it to the one that stops it
// (direction 0x80), at the hand speed: the carriage (X) and the feed (Y),
// the axes with speed tables, move; a jog ends at home and at the end of the
// travel (the limit switches), whatever the direction it is held in.
void SimBoardModel::Jog(Command& c) {
    const int axis = c.B(5);
    if (axis >= kAxes) return;
    AdvanceJog(axis, true);
    if (c.B(6) == 0x80) return;
    Axis& a = m_axes[axis];
    a.jogging = true;
    a.jogDirection = c.B(6) == 0 ? 0 : 1;
    a.jogRate = HandRate(axis);
    a.jogSince = Clock::now();
}

double SimBoardModel::HandRate(int axis) const {
    if (axis != 0 && axis != 1) return 0.0;
    const int last = axis == 0 ? 15 : 3;
    const int entry = std::clamp(m_axes[axis].handSpeed, 0, last);
    const int mmPerSecond = axis == 0 ? m_xSpeeds[entry] : m_ySpeeds[entry];
    const double mmPerPulse = axis == 0 ? m_mmPerPulseX : m_mmPerPulseY;
    return mmPerPulse > 0.0 ? std::max(mmPerSecond, 0) / mmPerPulse : 0.0;
}

int32_t SimBoardModel::JogPosition(const Axis& a, Clock::time_point now) const {
    if (!a.jogging || a.jogRate <= 0.0) return a.position;
    const double seconds = std::chrono::duration<double>(now - a.jogSince).count();
    const double way = std::max(seconds, 0.0) * a.jogRate;
    if (a.jogDirection == 0) {
        // Home is 0; an axis already below it stays where it is.
        const double home = std::min<double>(0, a.position);
        return static_cast<int32_t>(std::max(home, a.position - way));
    }
    const double end = a.travel > 0 ? std::max(a.travel, a.position) : double{INT32_MAX};
    return static_cast<int32_t>(std::min(end, a.position + way));
}

void SimBoardModel::AdvanceJog(int axis, bool stop) {
    if (axis < 0 || axis >= kAxes) return;
    Axis& a = m_axes[axis];
    if (!a.jogging) return;
    const Clock::time_point now = Clock::now();
    const int32_t reached = JogPosition(a, now);
    if (axis == 0)
        m_xEncoder += static_cast<double>(std::llabs(int64_t{reached} - a.position)) * m_encoderPerPulse;
    a.position = reached;
    a.jogSince = now;
    if (stop) a.jogging = false;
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

}  // namespace boardsim
