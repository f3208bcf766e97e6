#pragma once

// The exchange of the motion controller's length compensations and axis
// speed tables with the board, for the motion control page's query and set
// buttons. The V3 boards take the X and Y compensations as commands; the
// older board takes every value as a parameter block, which the V3 boards
// cannot carry.
//
// Every exchange needs the machine ready, resets the reply event, sends,
// checks that the board took the command and waits for the reply at most
// kReplyLimitMs while the user interface keeps running. A machine that drops
// to offline or connecting during the wait ends the exchange silently.
// Values are millimetres (compensations) and mm/s (speeds) here, pulses of
// the axis on the board; a block carries 16 bits, so a value that does not
// fit is refused rather than cut.

#include <cstdint>
#include <vector>

class ReplyWait;

class CGlobalParam;
class DialogFrame;

enum class MotionGroup { X, Y, Beam, Carriage };

struct MotionOutcome {
    // String of the message to show: 4156 not ready, 4157 out of range, 4158
    // set, 4159 failed; 0 for none.
    int message = 0;
    // A speed table entry the board refused or did not answer; -1 for none.
    int failedIndex = -1;
    // The machine went offline or to connecting during the wait.
    bool abandoned = false;
};

class MotionExchange {
public:
    static constexpr int kReplyLimitMs = 5000;
    static constexpr int kReplySliceMs = 200;
    static constexpr int kCompensationMin = 0;
    static constexpr int kCompensationMax = 100;
    static constexpr int kSpeedMin = 25;
    static constexpr int kSpeedMax = 1400;
    static constexpr int kXSpeeds = 16;
    static constexpr int kYSpeeds = 4;

    MotionExchange(DialogFrame* frame, CGlobalParam* param);

    // "UV_USB_V3" and "UV_PCIE_V3".
    static bool IsV3Board(const CGlobalParam& param);
    // The group goes by command (X and Y on the V3 boards) or by block.
    bool UsesCommands(MotionGroup group) const;

    // Fills first and second (mm) from the board.
    MotionOutcome QueryCompensation(MotionGroup group, int& first, int& second);
    // Sends first and second (mm). A value outside 0-100 mm or beyond 16 bits
    // of pulses is set to 0 and refused.
    MotionOutcome SetCompensation(MotionGroup group, int& first, int& second);
    // Reads the table entry by entry into speeds (entries read before a
    // failure stay).
    MotionOutcome QuerySpeeds(bool yTable, std::vector<int>& speeds);
    // Every entry must lie within 25-1400 mm/s; the entries go one at a time
    // and the first one refused stops the rest.
    MotionOutcome SetSpeeds(bool yTable, const std::vector<int>& speeds);

    enum class Wait { Replied, Abandoned, TimedOut };
    // Waits for the query's own answer in slices that let the user
    // interface run.
    Wait WaitCommandReply(ReplyWait& reply);

    // Millimetres per pulse of the group's axis.
    double Factor(MotionGroup group) const;

private:
    bool Ready() const;
    // Resets the reply event and sends; false when the board did not take it.
    bool SendBlock(int code, const std::vector<uint8_t>& block);
    MotionOutcome Finish(Wait wait) const;
    bool ToPulses(MotionGroup group, int& mm, int& pulses) const;

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
};
