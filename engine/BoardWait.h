#pragma once

// A wait of a print on a report of the board. Every such wait of the engine
// (and of the print threads' end steps) goes through this one class, so that
// each has the same ways out:
//
// - the report itself (its event, or the condition it brings about);
// - the board's answer to a re-ask: a report can be lost (the board silent
//   for a moment, a message dropped). Once the wait has lasted past its
//   usual time and the board answers again, the wait asks the board again,
//   at a modest period, for what it needs (the carriage's position after an
//   absolute move, say); an answer that shows the step done ends the wait
//   as if the report had come. A wait whose step cannot be asked about
//   soundly (a relative feed, which must never be sent twice) has no re-ask;
//   its other ways out remain;
// - the operator's Cancel, looked at every slice (at most kSliceMs apart):
//   a wait on the print thread takes the cancel itself (the board gets its
//   stop), a wait on another thread ends once the print thread has taken it;
// - the board gone (the machine offline) or the job aborted;
// - for a wait with a bound, the bound.
//
// While it lasts past its usual time it tells the operator what it waits for
// (the frame's wait text), and takes the text away when it ends. On the
// window's thread it keeps the window's events going while it waits.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Event.h"

class CVornDeviceInterface;
class PrintFrame;

class BoardWait {
public:
    enum class End {
        Answered,   // the report came, or a re-ask showed the step done
        Cancelled,  // the operator cancelled the job
        Gone,       // the machine went offline
        Aborted,    // the job was aborted
        Overdue,    // the wait's bound passed without the report
        Ended,      // the caller's own test said the wait has no more point
    };

    // The longest a wait goes without looking at the cancel and the board.
    static constexpr int kSliceMs = 200;
    // How often a board that answers is asked again for a lost report.
    static constexpr int kReaskPeriodMs = 3000;
    // How often the wait's text is given again while it lasts: the status
    // bar lets a word go after a while.
    static constexpr int kTextRepeatMs = 10000;

    // whatTextId: the string id of what it waits for, as the operator reads
    // it; usualMs: how long the report usually takes.
    BoardWait(PrintFrame& frame, int whatTextId, int usualMs);
    // A wait on the print thread: a cancel request (the machine state the
    // operator's Cancel sets) is taken here by `takeCancel`, which stops the
    // job on the board; the wait then ends as cancelled.
    BoardWait(PrintFrame& frame, int whatTextId, int usualMs, std::function<void()> takeCancel);
    ~BoardWait();
    BoardWait(const BoardWait&) = delete;
    BoardWait& operator=(const BoardWait&) = delete;

    // The re-ask: asks the board for what the wait needs and tells whether
    // its answer shows the step done. Called only while the board answers
    // and once the wait is past its usual time, then every periodMs.
    BoardWait& Reask(std::function<bool()> reask, int periodMs = kReaskPeriodMs);
    // The wait does not end on a cancel (an end step that waits for the
    // board to acknowledge the stop itself).
    BoardWait& ThroughCancel();
    // A bound (ms); `counts`, when given, says whether the slice just over
    // counts towards it (no time counts while the print is held).
    BoardWait& Bound(int boundMs, std::function<bool()> counts = {});
    // What counts as the board gone; by default the machine offline.
    BoardWait& GoneWhen(std::function<bool()> gone);
    // The board counts as gone when it is offline or silent
    // (IsBoardGoneOrSilent): the rule of every wait that runs through a
    // cancel, so that a cancel on a silent board ends at once.
    BoardWait& GoneWhenSilent();
    // The wait does not end on the job's abort (the end steps, which run
    // after an abort too).
    BoardWait& ThroughAbort();
    // Looked at after each slice: false ends the wait (Ended).
    BoardWait& While(std::function<bool()> goOn);

    // Waits for the event.
    End For(platform::Event& event);
    // Waits for the first of the events; *which: its index.
    End ForAny(std::initializer_list<platform::Event*> events, int* which);
    // Waits until the condition holds, looking every slice.
    End Until(const std::function<bool()>& answered);

    // How the last wait ended through a re-ask rather than the report.
    bool ByReask() const { return m_byReask; }

private:
    End Run(const std::function<bool(int sliceMs)>& waitSlice);
    void ShowText(int64_t now);

    PrintFrame& m_frame;
    const int m_textId;
    const int m_usualMs;
    std::function<bool()> m_reask;
    int m_reaskPeriodMs = kReaskPeriodMs;
    std::function<void()> m_takeCancel;
    bool m_endsOnCancel = true;
    int m_boundMs = 0;
    std::function<bool()> m_counts;
    std::function<bool()> m_gone;
    bool m_endsOnAbort = true;
    std::function<bool()> m_goOn;
    bool m_textShown = false;
    int64_t m_textShownAt = 0;
    bool m_byReask = false;
};

// The re-ask of a wait for an absolute move: asks the board where the axis
// stands (its position query and the answer's code: MSG_X_POSITION,
// MSG_Y_POSITION, MSG_LIFT_POSITION) and tells whether it answered with the target, within a
// pulse or two. False without an answer in a short while, so that the wait
// soon looks at the cancel again.
bool BoardAxisAt(CVornDeviceInterface& device, int queryCode, int answerCode, int target);

// The re-ask of a wait for the acknowledgement of a command that puts the
// board in a state (a pause, printing again): the command once more. A
// board already in that state stays there and acknowledges it again, which
// ends the wait through its own event or condition; the re-ask itself
// shows nothing done (false).
std::function<bool()> ResendForAck(CVornDeviceInterface& device, int code);
