/*
 * Hands the print engine's calls on to MachineControl and the print road's global flags, and holds
 * only text state of its own. Wait and progress texts are noted under m_mutex and passed to their
 * sinks after it is released. The sinks and the shower are read without the lock, so they must be
 * set before other threads use this object.
 */
#include "shell/MachinePrintFrame.h"

#include "shell/PrintRoadGlobals.h"

#include "config/CGlobalParam.h"
#include "engine/FeedCompensation.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "ui/common/DriverJobReasonText.h"

// Keeps only a reference, so the machine must outlive this object.
MachinePrintFrame::MachinePrintFrame(MachineControl& machine) : m_machine(machine) {}

CVornDeviceInterface* MachinePrintFrame::Device() { return m_machine.Device(); }

uint8_t MachinePrintFrame::MachineState() const { return m_machine.MachineState(); }

void MachinePrintFrame::SetMachineState(uint8_t state) { m_machine.Gate().SetState(state); }

void MachinePrintFrame::SetPrinterState(uint16_t textId) { m_machine.SetPrinterState(textId); }

bool MachinePrintFrame::TryEnterOperation(uint8_t op) { return m_machine.TryEnterOperation(op); }

// The abort flag is wrapped in a callback that reads it anew at each call, so it must live until
// the purge returns. A null flag never aborts.
bool MachinePrintFrame::Purge(uint8_t op, bool useGate, const std::atomic<uint8_t>* abortFlag,
                              int* error) {
    int code = 0;
    const bool done = m_machine.Purge(
        op, useGate, [abortFlag] { return abortFlag && *abortFlag != 0; }, code);
    // Written on success and failure alike; it is 0 unless the purge set another code.
    if (error) *error = code;
    return done;
}

void MachinePrintFrame::GetFeedCompensation(int* feed) {
    ::GetFeedCompensation(m_machine.Param(), feed);
}

int MachinePrintFrame::ScrapeMode() const { return m_machine.m_nScrapeMode; }

void MachinePrintFrame::SetCarriageUpReady(bool ready) {
    m_machine.m_bCarriageUpReady = ready ? 1 : 0;
}

bool MachinePrintFrame::IsDriverJobActive() const { return m_machine.IsDriverJobActive(); }

bool MachinePrintFrame::IsLoopPrintRunning() const { return g_bLoopPrintRunning != 0; }

bool MachinePrintFrame::IsWaitFeedAck() const { return g_bWaitFeedAck != 0; }

bool MachinePrintFrame::BoardAnswering() const { return m_machine.BoardAnswering(); }

void MachinePrintFrame::NoteAnswerOwed() { m_machine.NoteAnswerOwed(); }

// The device argument is ignored: the step goes out through the machine.
void MachinePrintFrame::AskOfBoard(CVornDeviceInterface&, int command) { m_machine.SendAskedStep(command); }

void MachinePrintFrame::ShowWaitText(const std::string& text) {
    {
        std::lock_guard lock(m_mutex);
        // Drops an empty text when none is showing: after "", "A", "", "" the sink has received
        // just "A" and one "".
        if (text.empty() && !m_waitTextShown) return;
        m_waitTextShown = !text.empty();
    }
    if (m_waitTextSink) m_waitTextSink(text);
}

void MachinePrintFrame::SetLayerProgressText(const std::string& text) {
    {
        std::lock_guard lock(m_mutex);
        m_layerProgress = text;
    }
    // Called outside the lock, so a sink may read LayerProgressText without deadlock.
    if (m_progressSink) m_progressSink(text);
}

std::string MachinePrintFrame::LayerProgressText() const {
    std::lock_guard lock(m_mutex);
    return m_layerProgress;
}

// The index counts only while the group flag is set, so a value left in it is ignored otherwise.
int MachinePrintFrame::GroupMemberIndex() const {
    return g_bGroupMemberPrint ? g_nGroupMemberIndex.load() : -1;
}

std::string MachinePrintFrame::ReasonText(const DriverJobReason& reason) const {
    return DriverJobReasonText::Text(reason).toStdString();
}

void MachinePrintFrame::ShowJobMessage(const std::string& text, unsigned flags) {
    if (m_shower)
        m_shower(text, flags);
    else
        PrintFrame::ShowJobMessage(text, flags);
}
