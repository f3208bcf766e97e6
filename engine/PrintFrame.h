#pragma once

// What the print engine needs of the main frame. The main frame implements
// it; the engine's tests use a fake. Every member may be called from the
// print thread, the sender thread and the pass-control thread; none may
// block on the user-interface thread.

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/DriverJobReason.h"

class CVornDeviceInterface;

class PrintFrame {
public:
    // The machine states the engine reads or writes (the one-byte machine
    // state of the main frame).
    static constexpr uint8_t kOffline = 0;
    static constexpr uint8_t kConnecting = 1;
    static constexpr uint8_t kReady = 2;
    static constexpr uint8_t kCleaning = 6;
    static constexpr uint8_t kPurgeStopping = 7;
    static constexpr uint8_t kPrinting = 10;
    static constexpr uint8_t kPauseRequested = 11;
    static constexpr uint8_t kContinueRequested = 12;
    static constexpr uint8_t kCancelRequested = 13;
    static constexpr uint8_t kBoardFlushWhilePrinting = 18;
    static constexpr uint8_t kWiping = 19;
    static constexpr uint8_t kPaused = 22;
    static constexpr uint8_t kCleaningKept = 25;
    static constexpr uint8_t kCleaningInPrint = 28;
    static constexpr uint8_t kMoisturizeRequested = 29;
    static constexpr uint8_t kSkipWhitePause = 32;

    // Status texts (string ids) the engine shows with a state.
    static constexpr uint16_t kTextReady = 193;
    static constexpr uint16_t kTextPrinting = 198;
    static constexpr uint16_t kTextSkipWhite = 4201;

    // Operations the engine asks the gate for.
    static constexpr uint8_t kOpWipe = 18;
    static constexpr uint8_t kOpPurgeKeepState = 20;
    static constexpr uint8_t kOpPurgeInPrint = 22;

    // The purge sequence's error code that the engine reports itself.
    static constexpr int kPurgeErrorBoard = 1050;

    virtual ~PrintFrame() = default;

    // The board object (m_pDevice).
    virtual CVornDeviceInterface* Device() = 0;

    // The machine state byte (m_MachineState), read without a lock.
    virtual uint8_t MachineState() const = 0;
    // Writes the state byte; the caller shows its text with SetPrinterState.
    virtual void SetMachineState(uint8_t state) = 0;
    virtual void SetPrinterState(uint16_t textId) = 0;
    // The operation gate: true when the operation may run (the state has
    // moved into the operation's working state).
    virtual bool TryEnterOperation(uint8_t op) = 0;

    // The purge sequence: true when done (or skipped by the gate); false
    // with the error code otherwise. It gives up when *abortFlag becomes
    // non-zero.
    virtual bool Purge(uint8_t op, bool useGate, const std::atomic<uint8_t>* abortFlag,
                       int* error) = 0;
    // Corrects a feed (pulses) by the whole-flat feed table.
    virtual void GetFeedCompensation(int* feed) = 0;

    // m_nScrapeMode: 2 when the machine has a wiper.
    virtual int ScrapeMode() const = 0;
    // m_bCarriageUpReady: set once a pass's commands are on the board.
    virtual void SetCarriageUpReady(bool ready) = 0;
    // A driver job is being taken in (its job opens its data stream).
    virtual bool IsDriverJobActive() const = 0;
    // g_bLoopPrintRunning: a loop or queue print runs.
    virtual bool IsLoopPrintRunning() const = 0;
    // g_bWaitFeedAck: the board reports each feed (4009).
    virtual bool IsWaitFeedAck() const = 0;
    // The member of the running group task to print (g_nGroupMemberIndex
    // while g_bGroupMemberPrint is set); -1 when the whole task prints.
    virtual int GroupMemberIndex() const = 0;
    // The layer-print manager's last progress text.
    virtual void SetLayerProgressText(const std::string& text) = 0;
    // Whether the board answers: false once the status thread's own
    // queries have gone unanswered past their usual time, true again with
    // the board's next answer. A wait whose report was lost asks the board
    // again once it answers.
    virtual bool BoardAnswering() const { return true; }
    // A command about to go out that the board answers (a re-ask): until
    // the board's next message it owes an answer, and BoardAnswering turns
    // false once it has owed one past the usual time.
    virtual void NoteAnswerOwed() {}
    // Sends a step the machine waits for in the working state it is now in
    // (the move to the flash position, the moisturizing): asked for again,
    // as every such step, when its answer is lost while the board is silent.
    virtual void AskOfBoard(CVornDeviceInterface& device, int command);
    // What a wait on the board waits for, told to the operator while the
    // wait lasts past its usual time (the status bar); an empty text takes
    // the last one away once the wait has ended.
    virtual void ShowWaitText(const std::string& /*text*/) {}
    // Tells the operator why a job stopped (an error box). Returns once the
    // operator has seen it. A frame with a user-interface thread shows it
    // there; this one shows it on the calling thread.
    virtual void ShowJobMessage(const std::string& text, unsigned flags);
    // A reason as the operator reads it: in the language in use where the
    // frame has the language modules, the queue's English here.
    virtual std::string ReasonText(const DriverJobReason& reason) const;
};
