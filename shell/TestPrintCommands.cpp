/*
 * Starts the test prints and answers the calls their worker makes back. Start settles the family
 * and its factory, passes the entry and builds the request; StartRequest fills in the settings and
 * moves the request to the worker thread. The request keeps a pointer to this object as its host,
 * so the object must outlive the worker.
 */
#include "shell/TestPrintCommands.h"

#include <QCoreApplication>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/HeadSettingsSender.h"
#include "platform/MessageBox.h"
#include "shell/MachineControl.h"
#include "shell/MainFrameCommandIds.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "testprint/TestPrintTexts.h"

TestPrintCommands::TestPrintCommands(MachineControl& machine, Entry enter)
    : m_machine(machine), m_enter(std::move(enter)), m_frame(machine) {}

// Joining here ends the worker's use of this object before its members are destroyed.
TestPrintCommands::~TestPrintCommands() { Join(); }

void TestPrintCommands::Join() {
    m_worker.Join();
}

std::unique_ptr<CTestFactroryBase> TestPrintCommands::CreateFactory(TestFamily family) {
    if (family == TestFamily::None) return nullptr;
    return TestFactoryRegistry::Create(TestFamilyChoice::Name(family));
}

bool TestPrintCommands::Start(int type) {
    CGlobalParam& p = m_machine.Param();
    // The family first: a layout without one must not leave the machine in
    // the printing state with nothing to print.
    std::unique_ptr<CTestFactroryBase> factory =
        CreateFactory(TestFamilyChoice::Choose(type, TestLayout::FromStore(p)));
    // The factory has its own say on the type, so a family chosen by the tables can still be
    // turned down here, before the gate is entered.
    if (!factory || !factory->Serves(type)) {
        ShowMessage(test_print_texts::NoPattern(), platform::MB_OK);
        return false;
    }
    if (!m_enter || !m_enter(kOpTestPrint)) return false;
    auto request = std::make_unique<TestPrintRequest>();
    request->type = type;
    request->factory = std::move(factory);
    StartRequest(std::move(request));
    return true;
}

void TestPrintCommands::StartRequest(std::unique_ptr<TestPrintRequest> request) {
    if (!request || !request->factory) return;
    if (!m_strGlyphFolder.empty()) request->factory->m_strGlyphFolder = m_strGlyphFolder;
    // 0 is a rest time in its own right; a negative value means unset and leaves the factory's
    // own.
    if (m_nRestMs >= 0) request->factory->m_nRestMs = m_nRestMs;
    request->host = this;
    // The gate let no other print start, so a worker still there is ending.
    Join();
    // The lambda is mutable because moving r out changes its capture. Run then owns the request,
    // so the lambda serves for one call only.
    m_worker.Start([r = std::move(request)]() mutable { TestPrintThread::Run(std::move(r)); });
}

void TestPrintCommands::SendHeadSettings() {
    if (CVornDeviceInterface* device = m_machine.Device())
        HeadSettingsSender::SendHeadSettings(*device);
}

// The operator's Cancel or Reset came before (or no one is there to ask,
// with the board silent at the end): no question on the worker's thread.
void TestPrintCommands::ResetPrinter() { m_machine.ResetAfterAbort(); }

void TestPrintCommands::SetReturnState(uint8_t state, uint16_t textId) {
    // State and text are set in one Modify call, so that they change together.
    m_machine.Gate().Modify([&](MachineStateBlock& b) {
        b.moistKeptState = state;
        b.moistKeptText = textId;
    });
}

RangeVerdict TestPrintCommands::CheckPrintRange(int rows, const TaskItem& task) {
    return m_rangeCheck ? m_rangeCheck(rows, task) : RangeVerdict::OutOfRange;
}

void TestPrintCommands::ShowMessage(const std::string& text, unsigned flags) {
    // The text is itself the translation key; Qt gives it back unchanged when no translation is
    // found.
    platform::MessageBox(QCoreApplication::translate("TestPrintCommands", text.c_str()).toStdString(), {}, flags);
}

void TestPrintCommands::StatusText(const std::string& text) {
    if (m_statusText)
        m_statusText(text);
    else
        WriteTestLog("command.log", text, true);
}

// The entries capture c by reference, so it must outlive the returned list.
std::vector<DialogCommand> TestPrintCommandList(TestPrintCommands& c) {
    return {
        {ID_NOZZLE_CHECK, [&c] { c.OnNozzleCheckPrint(); }},
        {ID_PLATFORM_CHECK, [&c] { c.OnPlatformCheckPrint(); }},
        {ID_TILT_CHECK, [&c] { c.OnTiltCheckPrint(); }},
        {ID_HEAD_ARRAY_CHECK, [&c] { c.OnHeadArrayCheckPrint(); }},
    };
}
