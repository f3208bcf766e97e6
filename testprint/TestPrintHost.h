#pragma once

// What a test print needs of the main frame beyond the print engine's view:
// the main frame implements it; tests use a fake.

#include <cstdint>
#include <string>

#include "engine/PrintXRangeCheck.h"

class PrintFrame;
struct TaskItem;

class TestPrintHost {
public:
    virtual ~TestPrintHost() = default;

    // The engine's view of the main frame (machine state, board, gate).
    virtual PrintFrame& Frame() = 0;
    // Sends the head settings of the store to the board.
    virtual void SendHeadSettings() = 0;
    // Starts the fans that hold the media before a print.
    virtual void PrepareFans() = 0;
    // Resets the machine after an aborted job, or a board silent at the
    // job's end (the machine offline until it answers); asks nothing.
    virtual void ResetPrinter() = 0;
    // The state and text the machine returns to after moisturizing.
    virtual void SetReturnState(uint8_t state, uint16_t textId) = 0;
    // The main frame's media-length check of a job of so many rows (the
    // machines of PrintVer 5): whether it fits the media left, or the board
    // did not tell where the table stands.
    virtual RangeVerdict CheckPrintRange(int rows, const TaskItem& task) = 0;
    // Tells the operator (a message box on the main frame); flags are the
    // box's buttons and icon (platform::MB_*).
    virtual void ShowMessage(const std::string& text, unsigned flags) = 0;
    // A word on the status bar, where the print goes on after it (a value
    // the board did not tell).
    virtual void StatusText(const std::string& text) = 0;
};
