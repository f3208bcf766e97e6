#pragma once

// What the DMA test threads need of the dialog that started them. They run
// on their own threads: everything they show goes to the dialog's thread,
// and none of these calls waits for the operator.

#include <string>

class DmaTestHost {
public:
    virtual ~DmaTestHost() = default;

    // A message box with the text (OK button), shown on the dialog's thread.
    virtual void ShowMessage(const std::string& text) = 0;
    // The loopback test's progress and result lines.
    virtual void ShowLoopbackStatus(const std::string& text) = 0;
    // The data stream's count of megabytes.
    virtual void ShowStreamCount(const std::string& text) = 0;
    // Reads the register views again, as "Read all".
    virtual void RefreshRegisters() = 0;
    // Waits up to ms; true as soon as the dialog is closing (at once for 0).
    virtual bool WaitClosing(int ms) = 0;
};
