#pragma once

// The main frame as the print engine sees it: the machine state, the gate,
// the purge sequence and the frame's flags, over the main frame's machine
// side. Safe to call from the print, sender and pass-control threads.

#include <functional>
#include <mutex>
#include <string>

#include "engine/PrintFrame.h"

class MachineControl;

class MachinePrintFrame : public PrintFrame {
public:
    explicit MachinePrintFrame(MachineControl& machine);

    CVornDeviceInterface* Device() override;
    uint8_t MachineState() const override;
    void SetMachineState(uint8_t state) override;
    void SetPrinterState(uint16_t textId) override;
    bool TryEnterOperation(uint8_t op) override;
    bool Purge(uint8_t op, bool useGate, const std::atomic<uint8_t>* abortFlag,
               int* error) override;
    void GetFeedCompensation(int* feed) override;
    int ScrapeMode() const override;
    void SetCarriageUpReady(bool ready) override;
    bool IsDriverJobActive() const override;
    bool IsLoopPrintRunning() const override;
    bool IsWaitFeedAck() const override;
    // The member a queue print prints; -1 (the whole task) otherwise.
    int GroupMemberIndex() const override;
    void SetLayerProgressText(const std::string& text) override;
    bool BoardAnswering() const override;
    void NoteAnswerOwed() override;
    void AskOfBoard(CVornDeviceInterface& device, int command) override;
    // Through the sink (the print road's status text); the empty text that
    // takes a wait's word away goes only after a word was given.
    void ShowWaitText(const std::string& text) override;
    void SetWaitTextSink(std::function<void(const std::string&)> sink) { m_waitTextSink = std::move(sink); }
    // The job's messages go through the shower (the frame's user-interface
    // thread); without one they show on the calling thread.
    void ShowJobMessage(const std::string& text, unsigned flags) override;
    std::string ReasonText(const DriverJobReason& reason) const override;
    void SetMessageShower(std::function<void(const std::string&, unsigned)> shower) {
        m_shower = std::move(shower);
    }

    std::string LayerProgressText() const;
    // Where each progress text goes as well (the layered print); set before
    // any print runs.
    void SetLayerProgressSink(std::function<void(const std::string&)> sink) { m_progressSink = std::move(sink); }

private:
    MachineControl& m_machine;
    mutable std::mutex m_mutex;
    std::string m_layerProgress;
    std::function<void(const std::string&)> m_progressSink;
    std::function<void(const std::string&, unsigned)> m_shower;
    std::function<void(const std::string&)> m_waitTextSink;
    bool m_waitTextShown = false;  // under m_mutex
};
