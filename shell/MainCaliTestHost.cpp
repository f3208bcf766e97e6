/*
 * Forwards the calibration dialogs' requests to the main frame and its test-print object, keeping
 * no state beyond the frame reference. StartTestPrint does not ask the gate itself, so callers
 * need a successful TryEnterTestPrint first.
 */
#include "shell/MainCaliTestHost.h"

#include "platform/MessageBox.h"
#include "shell/CMainFrame.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintTexts.h"

bool MainCaliTestHost::TryEnterTestPrint() {
    return m_frame.TryEnterTestPrint(TestPrintCommands::kOpTestPrint);
}

void MainCaliTestHost::StartTestPrint(std::unique_ptr<TestPrintRequest> request) {
    // Ownership of the request moves on here; the caller's pointer is empty afterwards.
    m_frame.TestPrints().StartRequest(std::move(request));
}

void MainCaliTestHost::ShowNoPattern() {
    m_frame.TestPrints().ShowMessage(test_print_texts::NoPattern(), platform::MB_OK);
}

void MainCaliTestHost::OnNozzleCheckPrint() { m_frame.TestPrints().OnNozzleCheckPrint(); }
void MainCaliTestHost::OnHeadArrayCheckPrint() { m_frame.TestPrints().OnHeadArrayCheckPrint(); }
void MainCaliTestHost::OnTiltCheckPrint() { m_frame.TestPrints().OnTiltCheckPrint(); }
