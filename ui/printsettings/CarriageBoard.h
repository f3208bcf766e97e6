#pragma once

// The carriage lift as the print setup panes drive it: hold-to-move up and
// down, automatic height detection, the current height and a move to a
// height. Every wait resets its event before the command goes out and is
// bounded; on the user-interface thread the waits let it run in slices (the
// pane is disabled meanwhile by its caller).

#include <cstdint>
#include <functional>
#include <optional>

class CVornDeviceInterface;

class CarriageBoard {
public:
    explicit CarriageBoard(CVornDeviceInterface* device) : m_pDevice(device) {}

    // The lift codes by number: 3240 raises, 3241 lowers (the motor
    // direction byte of the frames says so, whatever the header's names).
    static constexpr int kLiftRaise = 3240;
    static constexpr int kLiftLower = 3241;
    static constexpr int kLiftStop = 3242;

    static constexpr int kQueryWaitMs = 1000;
    static constexpr int kMoveWaitMs = 20000;
    static constexpr int kDetectWaitMs = 50000;
    static constexpr int kSettleMs = 200;

    void Raise();
    void Lower();
    void Stop();

    enum class Detect { Done, Failed, TimedOut, NoBoard };
    Detect DetectHeight(int timeoutMs = kDetectWaitMs);

    // The lift position of the lift query; nullopt on a time-out.
    std::optional<int32_t> LiftPosition();
    // (position - height count) x mm per step, 0 for position 0 or below 0;
    // nullopt when either query timed out.
    std::optional<double> CurrentHeight(double mmPerPulse);

    // The steps of a height: trunc(mm / mmPerPulse + 0.5); nullopt without a
    // scale or beyond 32 bits.
    static std::optional<int32_t> Steps(double mm, double mmPerPulse);

    // The heights the lift reaches from the lift position: 0 up to its
    // travel, position x mm per step (0 without a scale).
    static double TravelMm(int32_t position, double mmPerPulse);

    enum class Move { Moved, Sent, NoScale, QueryTimedOut, MoveTimedOut, NoBoard, Refused };
    // Moves to the height (the board takes the lift position it should end
    // at). A query time-out moves nothing. With waitForMove the move's end
    // is awaited. `accept` sees the lift's travel in mm before the move and
    // may refuse it (Refused: nothing moved).
    Move MoveToHeight(double mm, double mmPerPulse, bool waitForMove,
                      const std::function<bool(double travelMm)>& accept = {});

private:
    CVornDeviceInterface* m_pDevice;
};
