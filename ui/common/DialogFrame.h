#pragma once

// The main frame as the settings and service dialogs see it. Every dialog is
// given one when it is made and reaches the board, the machine state and the
// operation gate through it; the shell implements it over the main frame,
// tests over a fake. Dialog libraries sit below the shell, so they know the
// frame only by this interface.

#include <cstdint>

class CVornDeviceInterface;
class QWidget;

namespace platform::qt {
class PropertySheet;
class PropertyPage;
}  // namespace platform::qt

class DialogFrame {
public:
    virtual ~DialogFrame() = default;

    // The parent of the dialogs the frame opens; may be null in tests.
    virtual QWidget* Window() = 0;

    // ---- board and machine state -------------------------------------------
    // The machine states the dialogs wait for, and the operation a dialog
    // enters to ask the board (it changes no state).
    static constexpr uint8_t kStateOffline = 0;
    static constexpr uint8_t kStateReady = 2;
    static constexpr uint8_t kOpQuery = 12;

    // The one board object; null without a board.
    virtual CVornDeviceInterface* Device() = 0;
    virtual uint8_t MachineState() const = 0;
    virtual void SetMachineState(uint8_t state) = 0;
    // Gives the machine back a state it was in, with that state's text: a
    // step that gave up on the board's answer, which would have brought it
    // there.
    virtual void RestoreMachineState(uint8_t state, uint16_t textId) {
        (void)textId;
        SetMachineState(state);
    }
    // True when the operation is allowed now, and the machine then is in the
    // operation's working state; false after showing "功能无效!".
    virtual bool TryEnterOperation(uint8_t op) = 0;

    // ---- the frame's commands ---------------------------------------------
    // Jog keys keep moving the machine while a dialog has the focus.
    virtual void OnKeyDown(int key, int repeat, unsigned flags) = 0;
    virtual void OnKeyUp(int key, int repeat, unsigned flags) = 0;
    virtual void OnPrintStart() = 0;
    virtual void OnPrintCancel() = 0;
    virtual void OnPrintReset() = 0;
    virtual void OnCleanReturn() = 0;
    virtual void OnFlashSpray() = 0;
    // The string id of the machine state text the frame shows now (0: none).
    virtual uint16_t StateTextId() const { return 0; }

    // ---- open sheets --------------------------------------------------------
    // The "Setup" and "SYSTEM" sheets while they run; null otherwise.
    virtual platform::qt::PropertySheet* SetupSheet() = 0;
    virtual platform::qt::PropertySheet* SystemSheet() = 0;
    // Reloads (refresh true) or re-creates the print setup panes.
    virtual void RecreatePanes(bool refresh) = 0;
    // Destroys the modeless calibration dialog and makes a new one (after a
    // printer model switch). Nothing for a frame without one.
    virtual void CreateCalibrationDialog() {}
    // The purge sequence of the machine (operation op, asked of the gate only
    // with useGate). False on failure with the frame's error code (1050 board
    // error, 1051 offline, 1052 aborted, 1053 refused); a frame without one
    // reports the machine offline.
    virtual bool Purge(uint8_t op, bool useGate, int& error) {
        (void)op;
        (void)useGate;
        error = 1051;
        return false;
    }
};
