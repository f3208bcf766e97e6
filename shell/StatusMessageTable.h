#pragma once

// What the board status threads do with each board message code: one table
// per thread, one row per code, in the order the board's messages are
// documented. A row names its action and the events it sets afterwards.

#include <span>

#include "platform/Event.h"

enum class StatusAct : unsigned char {
    None,          // only the row's events
    Idle,          // nothing came: pace the periodic queries
    Quit,          // the thread is to end
    NoBoard,       // offline, back to the connect phase
    Connect,       // back to the connect phase
    Alarm,         // the alarm record
    FeedAck,       // the board set-up answer
    BoardFlush,    // the board starts a flush
    FlushDone,     // the flush finished
    WipeDone,      // the wipe finished
    InitReport,    // the board's initialisation report
    Motion,        // motion command arg (0, 32)
    AtFlashPos,    // the carriage is at the flash position
    Ready,         // ready
    Printing,      // printing again
    Post,          // frame command arg
    MaintBegin,    // maintenance begins
    MaintEnd,      // maintenance ends
    PinRaised,     // location pin arg raised
    PinReleased,   // location pin arg released
    PressRoller,   // press roller alarm
    SystemAlarms,  // the system alarm answer
    MoistStarted,  // moisturizing started
    MoistEnded,    // moisturizing finished
    BoardInit,     // the board is initialised
    KeyJog,        // a board jog key pressed: jog id arg
    KeyRelease,    // the board jog key released
    PauseAck,      // the pause is confirmed
    // The USB threads' own actions.
    UsbBoardInit,     // initialised: ready, head settings, command 3105
    ReaderBoardInit,  // initialised: ready, 500 ms, head settings
    RunPause,         // the pause command, on this thread
    RunContinue,      // the continue command, on this thread
    RunCancel,        // the cancel command, on this thread
    RunPrint,         // the print command, with the message reader beside it
};

struct StatusMessageRow {
    int code;
    StatusAct act;
    int arg;
    platform::Event* event;   // set after the action
    platform::Event* event2;  // set after the first
    bool reply;               // an answer: posted to the queries waiting for its code
};

// The board's data answer (code 3134). Nothing in the program waits on it
// yet; the status threads set it all the same.
extern platform::Event g_evtBoardDataReply;

extern const std::span<const StatusMessageRow> kV3StatusMessages;
extern const std::span<const StatusMessageRow> kUsbStatusMessages;
extern const std::span<const StatusMessageRow> kUsbReaderMessages;

// The row of the code, or null when the thread ignores it.
const StatusMessageRow* FindStatusMessage(std::span<const StatusMessageRow> table, int code);

class MachineGate;
struct DeviceReplyBlock;

// The actions every reading thread takes alike: quit, no board (offline),
// ready, printing, at the flash position. False for any other action.
bool ApplySimpleAction(const StatusMessageRow& row, MachineGate& gate);
// Sets the row's events, after its action; a reply row hands the queries
// waiting for it `answer`, the block its values were decoded into.
void SetRowEvents(const StatusMessageRow& row, const DeviceReplyBlock& answer);
