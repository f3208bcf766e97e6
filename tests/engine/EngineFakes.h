#pragma once

// Stand-ins for what the print engine meets: the main frame (machine state,
// gate, purge), the task list, and a board that plays both the controller
// board and the board status thread (it sets the reply events and moves the
// machine state as the status thread does on the board's messages).
//
// The board prints a pass once it has the pass's commands; a pass takes
// passTimeMs program milliseconds, after which the board reports it done
// (4031). A pause request finishes the pass in progress before the board
// confirms the pause; a stop finishes it and drops the passes not begun.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "engine/PrintFrame.h"
#include "engine/PrintTaskView.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/Event.h"

// What the threads of a print did, in the order they did it.
class EventLog {
public:
    // Called with the board's mutex held in places, so it must not call back into the board. The
    // order of entries is the order in which threads got this mutex.
    void Add(const std::string& what, int pass) {
        std::lock_guard lock(m_mutex);
        m_events.push_back({what, pass});
    }
    struct Entry {
        std::string what;
        int pass;
    };
    // Returns a copy, so a test can walk the entries while other threads go on adding.
    std::vector<Entry> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    // Position of the first entry (what, pass); -1 when there is none.
    int Find(const std::string& what, int pass) const {
        // Comparing two positions tells which event came first. A missing entry gives -1, which is
        // below every real position, so check for it before comparing.
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_events.size(); ++i)
            if (m_events[i].what == what && m_events[i].pass == pass) return static_cast<int>(i);
        return -1;
    }
    // Counts over all pass numbers. For board commands the name is "cmd" plus the code, and the
    // pass field holds the command's first parameter.
    int Count(const std::string& what) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const Entry& e : m_events) n += e.what == what;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_events;
};

// A main frame whose answers are preset by the test. The atomics are read and written without the
// mutex; the vectors and layerText need it.
class FakeFrame : public PrintFrame {
public:
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    void SetPrinterState(uint16_t textId) override {
        std::lock_guard lock(mutex);
        // The newest text can be read without the lock, while texts keeps the whole sequence.
        lastText = textId;
        texts.push_back(textId);
    }
    std::vector<uint16_t> Texts() {
        std::lock_guard lock(mutex);
        return texts;
    }
    // The request is recorded before the verdict, so Ops() lists refused ones too. Only an allowed
    // kOpWipe changes the state; the board's answer to CMD_WIPE brings it back to kPrinting.
    bool TryEnterOperation(uint8_t op) override {
        std::lock_guard lock(mutex);
        ops.push_back(op);
        if (op == kOpWipe && gateAllows) state = kWiping;
        return gateAllows;
    }
    // The result and the error code come from separate knobs, and the error is written on success
    // as well, so a test sets both to suit. The caller must pass a valid error pointer.
    bool Purge(uint8_t op, bool useGate, const std::atomic<uint8_t>*, int* error) override {
        std::lock_guard lock(mutex);
        purges.push_back({op, useGate});
        *error = purgeError;
        return purgeOk;
    }
    // Adds to the feed in place: a feed of 5000 with a correction of 30 becomes 5030.
    void GetFeedCompensation(int* feed) override { *feed += feedCorrection; }
    int ScrapeMode() const override { return scrapeMode; }
    void SetCarriageUpReady(bool ready) override { carriageUpReady = ready; }
    bool IsDriverJobActive() const override { return false; }
    bool IsLoopPrintRunning() const override { return loopPrint; }
    bool IsWaitFeedAck() const override { return waitFeedAck; }
    int GroupMemberIndex() const override { return -1; }
    void SetLayerProgressText(const std::string& text) override {
        std::lock_guard lock(mutex);
        layerText = text;
    }
    // Follows the board's flag live, so silencing the board shows here at once. With no board
    // attached the frame counts it as answering.
    bool BoardAnswering() const override { return boardSilent == nullptr || !*boardSilent; }
    void ShowWaitText(const std::string& text) override {
        std::lock_guard lock(mutex);
        waitTexts.push_back(text);
    }
    std::vector<std::string> WaitTexts() {
        std::lock_guard lock(mutex);
        return waitTexts;
    }

    std::vector<uint8_t> Ops() {
        std::lock_guard lock(mutex);
        return ops;
    }

    CVornDeviceInterface* device = nullptr;
    // Written from both sides: by the engine through SetMachineState and by the board when it
    // answers a pause, a continue or a wipe.
    std::atomic<uint8_t> state{kPrinting};
    // The fake board's silence (its own flag): a silent board does not answer.
    const std::atomic<bool>* boardSilent = nullptr;
    std::vector<std::string> waitTexts;
    std::atomic<uint16_t> lastText{0};
    std::atomic<bool> gateAllows{true};
    std::atomic<bool> purgeOk{true};
    std::atomic<int> purgeError{0};
    std::atomic<int> feedCorrection{0};
    std::atomic<int> scrapeMode{1};
    std::atomic<bool> carriageUpReady{false};
    std::atomic<bool> loopPrint{false};
    std::atomic<bool> waitFeedAck{false};
    // Guards the containers and layerText; read those fields directly only when no other thread
    // can still write them.
    std::mutex mutex;
    std::vector<uint8_t> ops;
    std::vector<uint16_t> texts;
    std::vector<std::pair<uint8_t, bool>> purges;
    std::string layerText;
};

// Records what the engine shows in the task list, in call order. The task argument is ignored, so
// the copies texts of different tasks would share one list.
class FakeTaskView : public PrintTaskView {
public:
    void SetRemainingTimeCell(const std::string& text) override {
        std::lock_guard lock(mutex);
        remaining.push_back(text);
    }
    void SetPrintProgress(double fraction, unsigned char) override {
        std::lock_guard lock(mutex);
        progress.push_back(fraction);
    }
    void SetCopiesCell(TaskItem*, const std::string& text) override {
        std::lock_guard lock(mutex);
        copies.push_back(text);
    }
    // Accepts every resume point; the failure path of a caller is not reached with this fake.
    bool SetResumePoint(int first, int second) override {
        std::lock_guard lock(mutex);
        resumePoints.push_back({first, second});
        return true;
    }
    // Pass control calls it once it has taken its start values.
    void RefreshDuplexAdjust() override { passControlStarted.Set(); }
    TaskItem* GroupMember(int) override { return nullptr; }

    platform::Event passControlStarted{true};
    std::mutex mutex;
    std::vector<std::string> remaining;
    std::vector<double> progress;
    std::vector<std::string> copies;
    std::vector<std::pair<int, int>> resumePoints;
};

// The send methods that record anything and the worker thread share m_mutex, and methods ending in
// Locked expect it to be held. The pass being printed stays at the front of m_pending until it is
// finished.
class FakeBoard : public CVornDeviceInterface {
public:
    // One record for every kind of order sent. Feed moves and the print setup use the negative
    // codes below, and p3 and p4 keep -1 where the call has no such parameters.
    struct Command {
        int code;
        int p1;
        int p2;
        int p3 = -1;
        int p4 = -1;
    };

    FakeBoard(FakeFrame& frame, EventLog& log) : m_frame(frame), m_log(log) {
        frame.device = this;
        frame.boardSilent = &silent;
        // Started in the body, not in the initialiser list: m_quit, m_printingDue and the queue
        // are declared after m_worker and would not be initialised yet when the thread reads them.
        m_worker = std::thread([this] { Work(); });
    }
    ~FakeBoard() override {
        {
            // The lock must be released before the join, because the worker needs the mutex to
            // wake and see m_quit. A pass still in progress is then dropped without a report.
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_worker.join();
        m_frame.boardSilent = nullptr;
    }

    // ---- knobs ---------------------------------------------------------------
    std::atomic<bool> dropMoveDone{false};  // the report of a carriage move is lost
    std::atomic<int> passTimeMs{0};     // program ms a pass takes to print
    std::atomic<bool> silent{false};    // the board sends no messages
    std::atomic<int64_t> takeLimit{0};  // bytes taken per data call; 0 all
    std::atomic<bool> full{false};      // the board's buffer takes no more data
    std::atomic<int> unknownCode{-1};   // a command this board has no frame for
    std::atomic<int> unansweredCode{-1};  // a command the board takes but never answers
    std::atomic<int> refusedCode{-1};     // a command whose frame does not go out whole (-1)
    std::atomic<bool> failPassCommands{false};
    std::atomic<bool> holdPassOnPause{false};  // a pause holds the pass in progress
    std::atomic<int> xPosition{0};             // carriage position the board reports, pulses
    std::atomic<int> xTravel{0};               // X travel the board reports, pulses

    // ---- what the board received ---------------------------------------------
    std::vector<uint8_t> Data() {
        std::lock_guard lock(m_mutex);
        return m_data;
    }
    std::vector<Command> Commands() {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }
    void ClearCommands() {
        std::lock_guard lock(m_mutex);
        m_commands.clear();
    }
    int CountCommand(int code) {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const Command& c : m_commands) n += c.code == code;
        return n;
    }
    // The passes whose commands arrived, and how many data bytes the board
    // held when each did.
    std::vector<PassRecord> Passes() {
        std::lock_guard lock(m_mutex);
        return m_passes;
    }
    std::vector<uint8_t> SecondCardData() {
        std::lock_guard lock(m_mutex);
        return m_data2;
    }
    int DataCalls() {
        std::lock_guard lock(m_mutex);
        return m_dataCalls;
    }
    std::vector<std::size_t> DataAtPassCommands() {
        std::lock_guard lock(m_mutex);
        return m_dataAtCommands;
    }
    int PassesPrinted() const { return m_printed; }

    // ---- the board -------------------------------------------------------------
    int SendCommand(int code, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1,
                    int /*p5*/ = 0) override {
        // The command is recorded before the knobs are looked at, so CountCommand includes failed
        // sends. An unknown code returns 0 and a refused one -1; an unanswered one returns the
        // full 16, so the caller sees a good send and then waits for a reply that does not come.
        std::lock_guard lock(m_mutex);
        m_commands.push_back({code, p1, p2, p3, p4});
        m_log.Add("cmd" + std::to_string(code), p1);
        if (code == unknownCode) return 0;
        if (code == refusedCode) return -1;
        if (code != unansweredCode) OnCommand(code);
        return 16;
    }
    int SendPassCommands(PassRecord* pass) override {
        std::lock_guard lock(m_mutex);
        m_log.Add("commands", pass->passIndex);
        // A failed send is logged but not queued, so the pass is neither in Passes() nor ever
        // printed.
        if (failPassCommands) return -1;
        m_passes.push_back(*pass);
        // Pushed together with m_passes, so entry i of both lists belongs to the same pass.
        m_dataAtCommands.push_back(m_data.size());
        m_pending.push_back(pass->passIndex);
        // While a pass is printing the new one only queues, and FinishPassLocked starts it later.
        // While paused, the start is left to CMD_CONTINUE_PRINT.
        if (!m_paused && m_printingDue < 0) StartNextLocked();
        m_wake.notify_all();
        return 16;
    }
    int SendPrintData(const uint8_t* data, int size, const uint8_t* second) override {
        std::lock_guard lock(m_mutex);
        const int64_t limit = takeLimit;
        // With takeLimit 100, a caller sending 250 bytes and resending the rest has 100, 100 and
        // 50 taken. A full board takes 0, yet the call is still counted and logged.
        const int taken = full ? 0 : limit > 0 && size > limit ? static_cast<int>(limit) : size;
        m_data.insert(m_data.end(), data, data + taken);
        if (second != nullptr) m_data2.insert(m_data2.end(), second, second + taken);
        ++m_dataCalls;
        // The pass number comes from the base class's current record, not from the data, so it is
        // whatever was set there at the time of the call.
        m_log.Add("data", m_curPass.passIndex);
        return taken;
    }
    int MoveFeed(int distance, int) override {
        std::lock_guard lock(m_mutex);
        // Only recorded: unlike CMD_MOVE_Y_BY, this sets no move event.
        m_commands.push_back({kMoveFeed, distance, 0});
        return 16;
    }
    int MoveFeedFromRecord(PassRecord* pass) override {
        std::lock_guard lock(m_mutex);
        m_commands.push_back({kMoveFeedFromRecord, pass->passIndex, 0});
        return 16;
    }
    int SendPrintSetup() override {
        std::lock_guard lock(m_mutex);
        // Keeps the resolution and speed as they stand at the call, so a later change does not
        // alter the record.
        m_commands.push_back({kPrintSetup, m_nPrintResX, m_nPrintSpeed});
        m_log.Add("setup", 0);
        return 16;
    }
    int SendLegacyPassStart(PassRecord*) override { return 8; }
    // The knobs for unknown, refused and unanswered codes do not apply here, and nothing goes to
    // the event log. Silence is checked after recording, so a silent board still shows the
    // command.
    int SendMotionCommand(int code, int value, int) override {
        std::lock_guard lock(m_mutex);
        m_commands.push_back({code, value, 0});
        if (silent) return 16;
        if (code == CMD_LIFT_MOVE) MoveDoneLocked();
        if (code == CMD_DETECT_HEIGHT) g_evtHeightDetectDone.Set();
        return 16;
    }
    // Only notes the request, without the lock; SendPrintData goes on taking data afterwards.
    void StopSendingPrintData() override { m_stopSending = true; }

    // The calls from here to SendWaveCommand leave no trace in Commands() or the log, so a test
    // cannot tell from those that they were made.
    void RescanDevices() override {}
    void ResetDevice() override {}
    void ReleaseDevice() override {}
    int OpenDevice() override { return 1; }
    int GetConnectState() override { return kConnected; }
    int SendDataCommand(int, const uint8_t*, int) override { return 0; }
    int SendLegacyStep(PassRecord*) override { return 0; }
    int SendXaarHeadCommand(int, const uint8_t*, int, DeviceProgressTarget*) override { return 0; }
    int ReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) override { return 0; }
    int KtSendPrintSetup() override { return 0; }
    int KtSendPassCommands(PassRecord*) override { return 0; }
    int KtSendDataCommand(int, const uint8_t*, int) override { return 0; }
    int KtSendCommand(int, int, int, int, int, int) override { return 0; }
    int KtReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) override { return 0; }
    int KtMoveFeedFromRecord(PassRecord*) override { return 0; }
    int KtMoveFeed(int, int) override { return 0; }
    int KtSendMotionCommand(int, int, int) override { return 0; }
    void ResetDevicePipe() override {}
    void ResetCardRegisters() override {}
    void SetHeadType(int) override {}
    void SetReverseBitSel(int) override {}
    int SendWaveCommand(int, const uint8_t*, int, int) override { return 0; }

    static constexpr int kMoveFeed = -1;
    static constexpr int kMoveFeedFromRecord = -2;
    static constexpr int kPrintSetup = -3;

    std::atomic<bool> m_stopSending{false};

private:
    // The board's answers, as the status thread turns them into events and
    // machine states.
    void OnCommand(int code) {
        // Runs inside SendCommand with m_mutex held. Silence drops the effect along with the
        // reply: a pause, continue or stop then leaves m_paused and the queue as they were. Passes
        // already queued still print.
        if (silent) return;
        switch (code) {
            case CMD_MOVE_X_TO:
                if (!dropMoveDone) MoveDoneLocked();
                break;
            case CMD_MOVE_Y_STEP:
            case CMD_MOVE_Y_BY:
                MoveDoneLocked();
                break;
            case CMD_GET_X_POSITION:
                g_deviceReply.axisPos0 = xPosition;
                ReplyWait::Post(MSG_X_POSITION, g_deviceReply);
                break;
            case CMD_QUERY_X_TRAVEL:
                g_deviceReply.axisValue[kAxisXTravel] = xTravel;
                // Names the slot of axisValue just filled, and must be set before the block is
                // posted.
                g_deviceReply.axisAnswered = kAxisXTravel;
                ReplyWait::Post(MSG_AXIS_VALUE, g_deviceReply);
                break;
            case CMD_PAUSE_PRINT:
                // Set before the pass is finished, so that FinishPassLocked does not start the
                // next one.
                m_paused = true;
                // A held pass stays at the front of the queue with its due time set; the worker
                // leaves it alone while m_paused is true.
                if (!holdPassOnPause) FinishPassLocked();
                // A pause met in kSkipWhitePause keeps that state instead of becoming an ordinary
                // pause. Either way the state is settled before the event is set, so a thread
                // woken by it does not read the old one.
                if (m_frame.state != PrintFrame::kSkipWhitePause)
                    m_frame.state = PrintFrame::kPaused;
                g_evtPauseAck.Set();
                break;
            case CMD_CONTINUE_PRINT:
                m_paused = false;
                m_frame.state = PrintFrame::kPrinting;
                g_evtPrintingAck.Set();
                // A held pass prints whole again.
                StartNextLocked();
                // The worker waits without a timeout while paused and would sleep on without this.
                m_wake.notify_all();
                break;
            case CMD_STOP_PRINT:
                FinishPassLocked();
                m_pending.clear();
                m_paused = false;
                break;
            case CMD_END_PRINT:
                // Acknowledged at once, whether or not passes are still queued.
                g_evtJobEndAck.Set();
                break;
            case CMD_FLASH_IN_PRINT:
                // The same event as for a continue, but here the machine state is left alone.
                g_evtPrintingAck.Set();
                break;
            case CMD_CLEAN_START:
                g_evtFlushDone.Set();
                break;
            case CMD_WIPE:
                m_frame.state = PrintFrame::kPrinting;
                g_evtWipeDone.Set();
                break;
            default:
                break;
        }
    }

    // A move finished (4022): both move events.
    void MoveDoneLocked() {
        // Both are set for any axis, so a waiter on either event is released.
        g_evtMoveDone.Set();
        g_evtMoveDonePass.Set();
    }

    void StartNextLocked() {
        if (m_pending.empty()) {
            m_printingDue = -1;
            return;
        }
        // The time is read afresh at each start: at 1000 with passTimeMs 300 the pass is due at
        // 1300, and a held pass gets its full time again. It does not wake the worker, so callers
        // on other threads must notify m_wake.
        m_printingDue = platform::Clock::NowMs() + passTimeMs;
    }

    // The pass being printed is done: the board reports it (4031).
    void FinishPassLocked() {
        // With nothing printing there is nothing to report, so a pause on an idle board does not
        // set g_evtMsg4031.
        if (m_printingDue < 0 || m_pending.empty()) return;
        const int pass = m_pending.front();
        m_pending.pop_front();
        m_printingDue = -1;
        // Silence holds back only the event; the pass still counts as printed and is logged.
        ++m_printed;
        m_log.Add("printed", pass);
        if (!silent) g_evtMsg4031.Set();
        // The next pass's time runs from this moment, so queued passes print back to back.
        if (!m_paused) StartNextLocked();
    }

    // Holds m_mutex except while waiting, so the send methods get in only during the waits.
    void Work() {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (m_printingDue < 0 || m_paused) {
                // No timeout here: whatever makes a pass due or ends the pause must notify m_wake.
                m_wake.wait(lock);
                continue;
            }
            const int64_t left = m_printingDue - platform::Clock::NowMs();
            if (left > 0) {
                // wait_for counts real time, so the program milliseconds are converted first. The
                // time left is worked out again after each wake, which makes early or spurious
                // wakes harmless.
                m_wake.wait_for(lock, platform::Clock::RealDuration(left));
                continue;
            }
            FinishPassLocked();
        }
    }

    FakeFrame& m_frame;
    EventLog& m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_worker;
    bool m_quit = false;
    bool m_paused = false;
    // Program time at which the front pass is due; negative when none is being printed.
    int64_t m_printingDue = -1;
    std::deque<int> m_pending;
    // Atomic so that PassesPrinted() can read it without the lock.
    std::atomic<int> m_printed{0};
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_data2;
    int m_dataCalls = 0;
    std::vector<Command> m_commands;
    std::vector<PassRecord> m_passes;
    std::vector<std::size_t> m_dataAtCommands;
};
