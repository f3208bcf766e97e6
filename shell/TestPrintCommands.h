#pragma once

// The main frame's test-print commands (nozzle check, platform level, head
// tilt, head arrangement): each picks the pattern family of the head layout,
// enters the printing state through the print start's test-print entry (the
// door question, the return from the flash position, the gate) and hands the
// print to a worker thread, returning at once. The object is the worker's
// view of the frame.

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "shell/DialogCommands.h"
#include "shell/MachinePrintFrame.h"
#include "shell/TestFamilyChoice.h"
#include "platform/WorkerThread.h"
#include "testprint/TestPrintHost.h"

class CTestFactroryBase;
struct TestPrintRequest;
class MachineControl;

class TestPrintCommands : public TestPrintHost {
public:
    // The printing state's gate operation.
    static constexpr uint8_t kOpTestPrint = 7;

    // The test-print entry with its gate operation; false when refused.
    using Entry = std::function<bool(uint8_t op)>;

    TestPrintCommands(MachineControl& machine, Entry enter);
    ~TestPrintCommands() override;

    void OnNozzleCheckPrint() { Start(6); }
    void OnPlatformCheckPrint() { Start(8); }
    void OnTiltCheckPrint() { Start(9); }
    void OnHeadArrayCheckPrint() { Start(5); }

    // False when nothing was started (no family, the gate refused).
    bool Start(int type);
    // Hands a request whose gate the caller passed to the worker, which owns
    // it from then on (the calibration dialogs' own starters).
    void StartRequest(std::unique_ptr<TestPrintRequest> request);
    // Waits for a running print's worker (the window closes, the tests).
    void Join();

    // The family object of a choice; null for a family this program does not
    // print.
    static std::unique_ptr<CTestFactroryBase> CreateFactory(TestFamily family);

    // TestPrintHost
    PrintFrame& Frame() override { return m_frame; }
    void SendHeadSettings() override;
    void PrepareFans() override {}
    void ResetPrinter() override;
    void SetReturnState(uint8_t state, uint16_t textId) override;
    RangeVerdict CheckPrintRange(int rows, const TaskItem& task) override;
    void ShowMessage(const std::string& text, unsigned flags) override;
    void StatusText(const std::string& text) override;

    // The print road's media-length check; without it a job whose length
    // must be checked is refused.
    void SetRangeCheck(std::function<RangeVerdict(int rows, const TaskItem& task)> check) {
        m_rangeCheck = std::move(check);
    }

    // The status bar's word of the print road; without it the word goes to
    // the command log.
    void SetStatusText(std::function<void(const std::string&)> show) { m_statusText = std::move(show); }

    // Where the factories find the glyph files (the program's folder unless
    // a test says otherwise) and how long passes rest.
    std::string m_strGlyphFolder;
    int m_nRestMs = -1;

private:
    MachineControl& m_machine;
    Entry m_enter;
    MachinePrintFrame m_frame;
    std::function<RangeVerdict(int, const TaskItem&)> m_rangeCheck;
    std::function<void(const std::string&)> m_statusText;
    platform::WorkerThread m_worker;
};

// The commands as the frame enables them.
std::vector<DialogCommand> TestPrintCommandList(TestPrintCommands& commands);
