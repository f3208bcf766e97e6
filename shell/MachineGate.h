#pragma once

// The machine state and the operation gate. The machine state is one byte
// that every part of the program reads; every operation that needs the
// machine (jog, clean, flash, print, settings, board queries) first asks the
// gate with its operation code, and an allowed operation moves the machine
// into its working state and shows that state's text. Board messages, the
// print threads and the engine move the state directly for the transitions
// the board or a job drives.
//
// Test and change are one step under the gate's lock, so two threads can
// never both enter operations that exclude each other. Readers take the state
// byte and the text id without the lock. The display is told after the lock
// is released and reads the current text id itself, so texts never show out
// of order.
//
// Free of widgets: the print engine and the tests use it as it is.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// Machine states.
enum MachineState : uint8_t {
    MS_OFFLINE = 0,
    MS_CONNECTING = 1,
    MS_READY = 2,
    MS_MOVING = 3,
    MS_MEASURING = 4,
    MS_CLEAN_STARTED = 5,
    MS_CLEANING = 6,
    MS_PURGE_STOPPING = 7,
    MS_FLASHING = 8,
    MS_FLASH_RETURNING = 9,
    MS_PRINTING = 10,
    MS_PAUSE_REQUESTED = 11,
    MS_CONTINUE_REQUESTED = 12,
    MS_CANCEL_REQUESTED = 13,
    MS_FLUSH_FROM_READY = 15,
    MS_FLUSH_IN_PRINT = 16,
    MS_BOARD_FLUSH_FROM_READY = 17,
    MS_BOARD_FLUSH_IN_PRINT = 18,
    MS_WIPING = 19,
    MS_AT_FLASH_POS = 21,
    MS_PAUSED = 22,
    MS_MAINTENANCE = 23,
    MS_POSITIONING = 24,
    MS_PURGING = 25,
    MS_PURGING_IN_PRINT = 28,
    MS_MOISTURIZE_REQUESTED = 29,
    MS_MOISTURIZING = 30,
    MS_SKIP_WHITE_PAUSE = 32,
};

inline constexpr int kMachineStateCount = 40;

// Operation codes.
enum MachineOp : uint8_t {
    OP_MOVE = 0,
    OP_MEASURE_MEDIA = 1,
    OP_CLEAN = 2,
    OP_CLEAN_STEP = 3,
    OP_PURGE_STOP = 4,
    OP_FLASH = 5,
    OP_FLASH_RETURN = 6,
    OP_PRINT = 7,
    OP_PAUSE = 8,
    OP_CONTINUE = 9,
    OP_CANCEL = 10,
    OP_RESET = 11,
    OP_AUX_DIALOG = 12,
    OP_SAVE_TO_BOARD = 13,
    OP_RESTORE_FROM_BOARD = 14,
    OP_UV_SETTINGS = 15,
    OP_SETTINGS = 16,
    OP_FLUSH = 17,
    OP_WIPE = 18,
    OP_RESERVED = 19,
    OP_PURGE_KEEP = 20,
    OP_PURGE = 21,
    OP_PURGE_IN_PRINT = 22,
    OP_MOISTURIZE_START = 23,
    OP_MOISTURIZE_STOP = 24,
};

// String ids of the state texts.
enum StateText : uint16_t {
    TXT_OFFLINE = 192,           // 未联机
    TXT_READY = 193,             // 就绪
    TXT_MOVING = 194,            // 移动
    TXT_MEASURING = 195,         // 测料
    TXT_CLEANING = 196,          // 冲洗
    TXT_FLASH = 197,             // 闪喷
    TXT_PRINTING = 198,          // 打印
    TXT_PAUSE = 199,             // 暂停
    TXT_INVALID_OP = 200,        // 功能无效!
    TXT_MAINTENANCE = 4166,      // 维护
    TXT_POSITIONING = 4167,      // 介质定位
    TXT_MOISTURIZE = 4171,       // 保湿
    TXT_SKIP_WHITE_CALC = 4201,  // 跳白计算中
    TXT_WIPING = 32918,          // 刮墨
};

// The state and its companions, written together under the gate's lock.
struct MachineStateBlock {
    uint8_t state = MS_OFFLINE;
    uint8_t prevState = 0;  // state in which the last allowed op was entered
    uint8_t keptState = 0;  // state before a purge that keeps it (ops 20, 22)
    uint16_t stateTextId = TXT_OFFLINE;
    uint16_t keptStateText = TXT_OFFLINE;
    uint8_t moistKeptState = 0;  // state before moisturizing
    uint16_t moistKeptText = 0;
    bool jogAtFlashPos = false;  // a jog started at the flash position

    // Writes the state and the text to show with it.
    void Set(uint8_t newState, uint16_t textId) {
        state = newState;
        stateTextId = textId;
    }
};

// What the gate shows: both may be called from any thread and must not
// block (the display reads the current text id when it gets to it).
class MachineStateDisplay {
public:
    virtual ~MachineStateDisplay() = default;
    virtual void OnStateTextChanged(uint16_t textId) = 0;
    // A string-table text in the transient line of the status view.
    virtual void ShowStatusMessage(unsigned stringId) = 0;
};

class MachineGate {
public:
    // offlineDebugMode: the store's OfflineDebugMode, read at every test.
    MachineGate(MachineStateDisplay* display, std::function<int()> offlineDebugMode);

    // The rows of the allowed-op table; offline debug mode 1 adds continue
    // to the pause-requested row. Without calling it every row stays empty.
    void FillAllowedOps(int offlineDebugMode);
    void ClearAllowedOps();
    // The ops of a state's row, in search order.
    std::vector<uint8_t> AllowedOps(uint8_t state) const;

    // True when the op may run, after the op's state change; false after
    // the refusal text, with nothing changed.
    bool TryEnterOperation(uint8_t op);
    // The same test without any change; in offline debug mode everything is
    // allowed in every state.
    bool IsOperationAllowed(uint8_t op);

    uint8_t State() const { return m_state.load(); }
    uint16_t GetStateTextId() const { return m_textId.load(); }
    MachineStateBlock Snapshot() const;

    // Writes the state alone (where its text stays as it is) or with text.
    void SetState(uint8_t state);
    void SetState(uint8_t state, uint16_t textId);
    // Shows the text and keeps its id, the state unchanged.
    void SetPrinterState(uint16_t textId);
    void ShowStatusMessage(unsigned stringId);

    // Runs `change` on the state block under the gate's lock, so a read of
    // the state and the write that depends on it are one step; the display
    // is told when the text id changed.
    void Modify(const std::function<void(MachineStateBlock&)>& change);

    // Back to the state and text kept by the last purge op that kept them.
    void RestoreKeptState();

private:
    bool IsListed(uint8_t state, uint8_t op) const;
    // Writes the op's state change; true when it wrote state and text.
    static bool Apply(MachineStateBlock& block, uint8_t op);
    void Publish(uint16_t textId, bool textWritten);

    MachineStateDisplay* m_pDisplay;
    std::function<int()> m_offlineDebugMode;

    mutable std::mutex m_mutex;
    MachineStateBlock m_block;
    std::array<std::vector<uint8_t>, kMachineStateCount> m_AllowedOps;
    std::atomic<uint8_t> m_state{MS_OFFLINE};
    std::atomic<uint16_t> m_textId{TXT_OFFLINE};
};
