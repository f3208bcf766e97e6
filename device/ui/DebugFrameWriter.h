#pragma once

// Writes the PCIe debug dialog's frames into the command FIFO of its card,
// four words per frame. The board object sends its own frames at the same
// time from other threads; each frame of the dialog is written under the
// same command lock, so the words of two frames never mix.

#include <mutex>

#include "device/DeviceFrame.h"

class PcieCard;

class DebugFrameWriter {
public:
    // commandLock: the board object's command lock (the writer's own lock
    // when the program has no PCIe board object).
    DebugFrameWriter(PcieCard* card, std::mutex* commandLock);

    // False without a card or when a register write failed.
    bool Write(const DeviceCommandFrame& frame) const;

    PcieCard* Card() const { return m_card; }

private:
    PcieCard* m_card;
    std::mutex* m_commandLock;
    mutable std::mutex m_ownLock;
};
