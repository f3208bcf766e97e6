#pragma once

// The machine side of the main frame, free of widgets: the board object, the
// machine state and its gate, the frame's machine flags, the maintenance
// routines and board exchanges, the print commands pause, continue, cancel
// and reset, and the board status threads. The main frame owns one and adds
// the windows; the print engine and the tests use it directly.
//
// Threads: the routines run on the thread that calls them (commands and
// frame commands on the user-interface thread, the purge and the lamp
// routines also on print threads, the reconnect and the board jog on the
// status thread). Every wait is bounded; on the user-interface thread it
// pumps.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "shell/AskedStep.h"
#include "shell/FrameCommands.h"
#include "shell/MachineGate.h"
#include "shell/OutstandingQuery.h"

class CGlobalParam;
class CVornDeviceInterface;
struct DeviceReplyBlock;
class DriverJobState;

// Results of the purge sequence.
enum PurgeError : int {
    PURGE_OK = 0,
    PURGE_BOARD_ERROR = 1050,  // the board reported a purge error
    PURGE_OFFLINE = 1051,      // the machine went offline
    PURGE_ABORTED = 1052,      // the caller's abort flag
    PURGE_REFUSED = 1053,      // the gate refused the op (the caller goes on)
    PURGE_UNANSWERED = 1054,   // the board answered again but never reported a step done
};

class MachineControl {
public:
    MachineControl(CGlobalParam& param, MachineStateDisplay* display, FrameCommandSink* frame);
    ~MachineControl();
    MachineControl(const MachineControl&) = delete;
    MachineControl& operator=(const MachineControl&) = delete;

    CGlobalParam& Param() const { return m_param; }
    MachineGate& Gate() { return m_gate; }
    FrameCommandSink* Frame() const { return m_pFrame; }

    // The board object; null when the board type names none.
    CVornDeviceInterface* Device() const { return m_pDevice.get(); }
    void SetDevice(std::unique_ptr<CVornDeviceInterface> device);
    std::unique_ptr<CVornDeviceInterface> ReleaseDeviceObject();

    // The machine state and the gate, under the main frame's names.
    uint8_t MachineState() const { return m_gate.State(); }
    bool TryEnterOperation(uint8_t op) { return m_gate.TryEnterOperation(op); }
    bool IsOperationAllowed(uint8_t op) { return m_gate.IsOperationAllowed(op); }
    void SetPrinterState(uint16_t textId) { m_gate.SetPrinterState(textId); }
    uint16_t GetStateTextId() const { return m_gate.GetStateTextId(); }

    // The board is connected: its connection state says so and, on the PCIe
    // board, every card it uses still answers (a card whose device went away
    // has lost its handle, which the connection state does not show).
    bool BoardConnected() const;
    // Whether the board answers: false once the program's own queries (the
    // periodic ink-level and system-alarm queries, the return from the
    // flash position) have gone unanswered for kBoardAnswerMs, true again
    // with the board's next message (any thread).
    bool BoardAnswering() const;
    // A command about to go out that the board answers: until the board's
    // next message it owes an answer (any thread).
    void NoteAnswerOwed();
    // The return from the flash position has gone unanswered for
    // kBoardAnswerMs: the machine waits in "Flashing" for the board (any
    // thread).
    bool FlashReturnUnanswered() const;
    // The same for the move to the flash position.
    bool FlashStartUnanswered() const;
    // What the status bar says of the step the board left unanswered past
    // kBoardAnswerMs (a string id); 0 when none waits so.
    int UnansweredStepText() const;

    // ---- board status threads ----------------------------------------------
    // Starts the status thread of the board type ("UV_USB" gets the USB
    // thread), resetting its exit event first; false when none was started.
    bool StartStatusThread();
    bool StatusThreadStarted() const { return m_statusThread.joinable(); }
    // Sets the quit flag and waits for the exit event in one-second steps,
    // pumping on the user-interface thread, then joins the thread.
    void StopStatusThread();

    // ---- maintenance and board routines ------------------------------------
    void OnFlashSpray();
    void OnCleanReturn();
    // Sends the return from the flash position (the flash stop), once the
    // caller has moved the machine to the state it returns in. Every return
    // goes out here: it stays asked for until the board answers it, and an
    // answer lost (the board silent a while, a message dropped) is asked
    // for again once the board is heard from, so the machine comes back to
    // ready by itself.
    void SendFlashReturn();
    // Sends a step the machine waits for in the working state the caller
    // has moved it to (CMD_FLASH_START in "Flashing", CMD_MOISTURIZE in
    // "moisturize requested"): asked for again as the return is. Any other
    // command is sent once.
    void SendAskedStep(int command);
    // The status thread's step after each read (and its own time while
    // nothing comes): asks for an unanswered step again when it is due.
    void FollowUpAskedSteps(int messageCode);
    // An answer that arrives after its step was answered (the step was
    // asked more than once): it moves nothing. Taken once per such answer;
    // any reading thread.
    bool TakeLateAnswer(int messageCode);
    void OnAutoClean();
    void OnAutoCleanStop();
    // The three purge steps. op is asked of the gate only with useGate;
    // aborted may be empty. error gets one of PurgeError. A step is never
    // asked for twice (a purge spends ink): a step whose report the board
    // left out while it answered for kPurgeStepBoundMs ends the purge, the
    // machine given back the state the purge kept.
    bool Purge(uint8_t op, bool useGate, const std::function<bool()>& aborted, int& error);
    void DetectHeight();
    void RunHeadCycle();
    // The periodic queries: each goes out again once the board answered the
    // last one (or left it unanswered for a while).
    void QueryMainInkLevels();
    void QueryMainInkLevels2();
    void QuerySystemAlarm();
    // Notes the board's answer to a periodic query among the messages the
    // board threads read (any thread). `answer` is the block the reading
    // thread decoded it into: the values the main frame takes when the
    // answer's frame command comes (the tank levels, the start key's
    // station) are kept from it.
    void NoteQueryAnswer(int messageCode, const DeviceReplyBlock& answer);
    // The values of the answers the main frame shows after the status
    // thread posted them, as the board last told them; nothing before it
    // told any.
    struct PostedAnswers {
        std::optional<std::array<uint8_t, 8>> mainTankLevels;
        std::optional<std::array<uint8_t, 8>> subTankLevels;
    };
    PostedAnswers Posted() const;
    // The station the board's start key named with the press the main frame
    // now starts a print for, which is then forgotten: a press belongs to
    // its own print. Nothing when no press came since the last one taken.
    std::optional<uint8_t> TakeStartKeyStation();
    // The program clock the periodic queries are timed by (program
    // milliseconds); tests set their own.
    void SetQueryClock(std::function<int64_t()> now) { m_queryNow = std::move(now); }
    void ResetBoardIfIdle();
    void ReconnectBoard();
    // The board reset that reset last sent has gone unanswered for
    // kResetAnswerMs of program time, while the machine still waits for it
    // (connecting) and the board is there: the board has gone silent. The
    // status thread then takes the road of a board that came back, which
    // resets it again; once it answers, the machine is ready.
    bool BoardResetUnanswered() const;
    // The board's initialisation report, its answer to a reset.
    void NoteBoardInitialised();
    void InitScraper(uint8_t scraperByte);
    void RestorePrintLampPower();
    void LowerIdleLampPower();

    // ---- print commands ----------------------------------------------------
    void OnPrintPause();
    void OnPrintContinue();
    // True when it went on past its question (the operator did not decline).
    bool OnPrintCancel();
    int OnPrintReset();
    // The print thread's reset after the engine aborted a job: no question,
    // and the data pipe and the board are always reset once connected.
    int ResetAfterAbort();

    // ---- board keys --------------------------------------------------------
    bool EnterBoardJog(int jogId);
    void EndBoardJog();

    // The print start of the main frame; the USB status thread runs it for
    // the board's start key. Empty until the frame sets it.
    // The frame sets both after the status thread has started: they are
    // handed over under a lock.
    void SetPrintStart(std::function<void()> printStart);
    void RunPrintStart();
    // Reset stops a layered print first (after its question); empty until
    // the frame sets it.
    void SetLayerPrintStop(std::function<void()> stop);

    bool IsDriverJobActive() const { return m_bDriverJob != 0; }
    // The driver job being received or printed (m_bDriverJob while set);
    // null when there is none. The operator's cancel cancels it too.
    void SetDriverJob(std::shared_ptr<DriverJobState> job);
    std::shared_ptr<DriverJobState> DriverJob() const;
    // The print queue's cancel of its printing job: no question (the queue
    // has asked its user); false when the gate has no print to cancel.
    bool CancelPrintFromQueue();

    // Machine flags of the main frame, written by the status thread.
    std::atomic<int> m_bPin1Working{0};
    std::atomic<int> m_bPin2Working{0};
    std::atomic<int> m_bStation1Ready{0};
    std::atomic<int> m_bStation2Ready{0};
    std::atomic<int> m_nScrapeMode{1};  // 2 when the board reports a wiper
    std::atomic<int> m_bBoardInitDone{0};
    std::atomic<int> m_bAutoCleanFromReady{0};
    std::atomic<int> m_bCarriageUpReady{0};
    std::atomic<int> m_bDriverJob{0};

    // Time-outs of the waits, program milliseconds.
    static constexpr int kPurgeStepSliceMs = 1000;
    // A purge step takes the board well within this much of its answering time.
    static constexpr int kPurgeStepBoundMs = 120000;
    static constexpr int kHeightDetectTimeoutMs = 150000;
    static constexpr int kLampStatusTimeoutMs = 2000;
    static constexpr int kInputQueryTimeoutMs = 1000;
    static constexpr int kReconnectStepMs = 2000;
    // A board reports its initialisation within this time of its reset.
    static constexpr int kResetAnswerMs = 10000;
    // A periodic query the board has not answered in this time is asked again.
    static constexpr int kUnansweredQueryMs = 2000;
    // The board answers the program's own queries well within this time; a
    // query it left unanswered longer says the board does not answer.
    static constexpr int kBoardAnswerMs = 2 * kUnansweredQueryMs;
    // An unanswered return is asked again after this time even while the
    // board says nothing at all: a board asked nothing else is heard again
    // only by its answer to the return.
    static constexpr int kReturnRetryMs = 10000;

private:
    bool ConnectedOrRescan(int tries, bool* quit);
    // Reset's reconnect and board reset after the question; 1 when connected.
    int ReconnectAndReset(bool resetBoard);
    // One input re-query of continue: 1 active, 0 inactive, -1 no answer.
    int QueryInput(int target, int group, int input);
    bool ReadLampStatus(int& mode, int& right, int& left);
    int SendCommand(int code, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1, int p5 = 0);
    // Sends one of the program's own queries (the periodic ones, the
    // return): from now on the board owes an answer.
    int SendOwnQuery(int code, int p1 = -1);
    // A message of the board itself (not "nothing came", not "no board").
    static bool IsBoardMessage(int messageCode);

    CGlobalParam& m_param;
    FrameCommandSink* m_pFrame;
    MachineGate m_gate;
    std::unique_ptr<CVornDeviceInterface> m_pDevice;
    std::thread m_statusThread;
    // A copy of a frame's action, taken under m_frameActionMutex.
    std::function<void()> FrameAction(const std::function<void()>& action) const;

    mutable std::mutex m_frameActionMutex;
    std::function<void()> m_printStart;
    std::function<void()> m_layerPrintStop;
    mutable std::mutex m_driverJobMutex;
    std::shared_ptr<DriverJobState> m_pDriverJob;
    std::function<int64_t()> m_queryNow;
    OutstandingQuery m_inkQuery{kUnansweredQueryMs};
    OutstandingQuery m_subInkQuery{kUnansweredQueryMs};
    OutstandingQuery m_alarmQuery{kUnansweredQueryMs};
    // The program time of the first own query sent since the board was last
    // heard from; kHeard once it has been heard from since.
    static constexpr int64_t kHeard = INT64_MIN;
    std::atomic<int64_t> m_unheardSinceMs{kHeard};
    // The steps asked of the board that the machine waits for in a working
    // state: the move to the flash position, the return from it, the
    // moisturizing.
    AskedStep m_flashStart;
    AskedStep m_flashReturn;
    AskedStep m_moisturize;
    // When the purge step that waits for its report went out (program
    // milliseconds); kNoPurgeStep while none waits.
    static constexpr int64_t kNoPurgeStep = INT64_MIN;
    std::atomic<int64_t> m_purgeStepSinceMs{kNoPurgeStep};
    mutable std::mutex m_postedMutex;
    PostedAnswers m_posted;
    std::optional<uint8_t> m_startKeyStation;  // under m_postedMutex
    // When reset sent the board reset its initialisation has not answered
    // yet (program milliseconds); none when every reset is answered, or
    // when the last reset left the board's reset to the print thread.
    mutable std::mutex m_resetMutex;
    std::optional<int64_t> m_unansweredResetAt;
};
