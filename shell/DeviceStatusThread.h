#pragma once

// The board status thread of the "UV_USB_V3" and "UV_PCIE_V3" boards: it
// connects and reconnects the board, reads one board message after another
// and turns each message code into its actions: it sets the reply event a
// command sender waits on, moves the machine state, posts a frame command so
// that the user-interface thread does the work, or sends a follow-up board
// command itself. While no message comes it paces the periodic ink-level and
// system-alarm queries.
//
// It never waits on the user-interface thread (frame commands are posted)
// and every pause of its own is short and watches the quit flag, so the main
// frame can always stop it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class MachineControl;
struct StatusMessageRow;
struct StatusStore;

class DeviceStatusThread {
public:
    explicit DeviceStatusThread(MachineControl& machine);
    // With the clock its repeat rules measure by (program milliseconds): a
    // test's own, which only the test moves.
    DeviceStatusThread(MachineControl& machine, std::function<int64_t()> now);
    virtual ~DeviceStatusThread() = default;

    // The thread procedure: runs until g_bStatusThreadQuit is set (also by
    // board message 1000), then sets g_evtStatusThreadExit.
    void Run();

    // What follows a message: the next read, or the connect phase.
    enum class Next { Read, Connect };
    // Handles one message code (the reply values already stored).
    Next Handle(int code);

    // Reads between two ink-level and two system-alarm queries.
    static constexpr int kInkQueryReads = 360;
    static constexpr int kAlarmQueryReads = 50;
    // The pause after every read.
    static constexpr int kReadPauseMs = 40;
    // Board initialisation reports closer together than this are one.
    static constexpr int kInitRepeatMs = 500;
    // An alarm repeated within this time acts only once.
    static constexpr int kAlarmRepeatMs = 5000;

protected:
    // How a board family's thread differs: its message table, its read, its
    // pause after each message and whether it runs the reconnect loop.
    struct Variant {
        std::span<const StatusMessageRow> table;
        bool useKtRead;
        int readPauseMs;
        bool reconnectLoop;
    };
    DeviceStatusThread(MachineControl& machine, const Variant& variant);

    // The actions only one board family's thread knows.
    virtual void OnThreadAction(const StatusMessageRow& row);
    // The sequence after the board's initialisation message.
    virtual void OnBoardInit();

    void PostFrameCommand(int code, intptr_t arg = 0);
    void Pause(int ms);
    bool InitRepeated();

    MachineControl& m_machine;

private:
    bool ApplyStateAction(const StatusMessageRow& row);
    void ApplyOwnAction(const StatusMessageRow& row);
    void ConnectPhase();
    void OnIdleRead();
    void OnAlarm();
    void SendLampSetup(const StatusStore& param);
    void SendMediaSetup(const StatusStore& param);
    void PostInkQueries();
    bool PassesRepeatRule(std::optional<int64_t>& last);
    void OnMaintenance(bool begin);
    void OnPin(int pin, bool raised);

    Variant m_variant;
    std::function<int64_t()> m_now;
    int m_nInkQueryCount = 0;
    int m_nAlarmQueryCount = 0;
    std::optional<int64_t> m_lastMediaOut;
    std::optional<int64_t> m_lastWasteTank;
    std::optional<int64_t> m_lastInkSupply;
    std::optional<int64_t> m_lastBoardInit;
    int m_nPendingJog = -1;
    bool m_bMaintenance = false;
    bool m_bPositioning = false;
    uint8_t m_nKeptState = 0;
    uint16_t m_nKeptText = 0;
};
