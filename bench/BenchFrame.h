#pragma once

// The main frame as far as a print needs it: the board it prints on (none
// for the benches that only draw passes) and the machine state, printing
// until the print itself says otherwise.

#include <atomic>
#include <cstdint>
#include <string>

#include "device/CVornDeviceInterface.h"
#include "engine/PrintFrame.h"

namespace bench_print {

class BenchFrame : public PrintFrame {
public:
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    void SetPrinterState(uint16_t) override {}
    bool TryEnterOperation(uint8_t) override { return true; }
    bool Purge(uint8_t, bool, const std::atomic<uint8_t>*, int*) override { return true; }
    void GetFeedCompensation(int*) override {}
    int ScrapeMode() const override { return 1; }
    void SetCarriageUpReady(bool) override {}
    bool IsDriverJobActive() const override { return false; }
    bool IsLoopPrintRunning() const override { return false; }
    bool IsWaitFeedAck() const override { return false; }
    int GroupMemberIndex() const override { return -1; }
    void SetLayerProgressText(const std::string&) override {}
    CVornDeviceInterface* device = nullptr;
    std::atomic<uint8_t> state{kPrinting};
};

}  // namespace bench_print
