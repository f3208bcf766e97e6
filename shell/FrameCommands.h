#pragma once

// Frame commands: any thread asks the main frame for an action by one of
// these codes, and the frame runs it on the user-interface thread. Worker
// threads post them (the status thread, which must never block on the user
// interface) or send them (the hot-folder thread and the dialogs that hand
// over a path, which stays theirs until the call returns).

#include <cstdint>

// The window message numbers the codes travel with.
inline constexpr uint32_t kWmUser = 0x0400;
inline constexpr uint32_t WM_FRAME_COMMAND = kWmUser + 401;
inline constexpr uint32_t WM_SHORTCUT_NOTIFY = kWmUser + 20000;

enum FrameCommand : int {
    FRAMECMD_OPEN_FILE = 1427,  // path: add the RIP file
    FRAMECMD_PRINT = 1428,      // print (or release a waiting loop print)
    FRAMECMD_PAUSE = 1429,
    FRAMECMD_CONTINUE = 1430,
    FRAMECMD_CANCEL = 1431,
    FRAMECMD_RESET = 1432,
    FRAMECMD_QUERY_INK = 1440,       // ask the main tank ink levels
    FRAMECMD_INK_LEVELS = 1441,      // main tank ink levels arrived
    FRAMECMD_QUERY_ALARM = 1442,     // ask the system alarms
    FRAMECMD_DETECT = 1443,          // media height detection
    FRAMECMD_TASK_DONE = 1444,       // path: mark the task done
    FRAMECMD_TASK_UNDONE = 1445,     // path: mark the task not done
    FRAMECMD_OPEN_FILE_AUTO = 1446,  // path: add the RIP file, automatic
    FRAMECMD_SHOW_CALIBRATION = 1447,
    FRAMECMD_STEP_TEST = 1448,
    FRAMECMD_CALI_FILE = 1449,
    FRAMECMD_HEAD_CYCLE = 1450,
    FRAMECMD_BATCH_PRINT = 1451,
    FRAMECMD_ALARM = 1452,        // alarm code: show its text
    FRAMECMD_QUERY_INK2 = 1456,   // ask the second ink levels
    FRAMECMD_INK_LEVELS2 = 1457,  // second ink levels arrived
};

// What the file commands (FRAMECMD_OPEN_FILE, FRAMECMD_OPEN_FILE_AUTO) give
// back; every other command gives 0.
enum FrameOpenResult : int {
    FRAMEOPEN_ADDED = 0,      // the file is a task now
    FRAMEOPEN_REFUSED = 1,    // the file does not open as a job
    FRAMEOPEN_NOT_SAVED = 2,  // its preview could not be written: the file is fine
    FRAMEOPEN_DISK_FULL = 3,  // no room on the disk for its preview: the file is fine
};

// What FRAMECMD_PRINT gives back to a thread that sent it (and waits for
// it): a print no operator pressed is not refused while the last print still
// ends (or the window is inside a box), it is answered busy and sent again.
// Sent, its argument is the PrintRequest that names the task it prints (the
// sender keeps it alive until the call returns; 0: the selected task).
// Posted, as the board's start key posts it, it is the operator's start of
// the selected task.
enum FramePrintResult : int {
    FRAMEPRINT_TAKEN = 0,  // the start ran: it printed or was refused with its reason
    FRAMEPRINT_BUSY = 2,   // not now: send it again later
    FRAMEPRINT_STALE = 3,  // refused: its task left the list or its file changed
};

// Alarm codes of FRAMECMD_ALARM.
enum AlarmCode : int {
    ALARM_MEDIA_OUT = 1453,
    ALARM_WASTE_TANK = 1454,
    ALARM_X_COLLISION = 1455,
    ALARM_ECP_TIMEOUT = 1463,
    ALARM_X_SERVO = 1464,
};

// Where frame commands go: the main frame, or a test's recorder.
class FrameCommandSink {
public:
    virtual ~FrameCommandSink() = default;
    // Queues the command for the user-interface thread and returns at once.
    virtual void PostFrameCommand(int code, intptr_t arg) = 0;
};
