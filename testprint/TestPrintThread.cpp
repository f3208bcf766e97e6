#include "testprint/TestPrintThread.h"

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "engine/PrintFrame.h"
#include "platform/Clock.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintHost.h"
#include "testprint/TestPrintRequest.h"

int TestPrintThread::Run(std::unique_ptr<TestPrintRequest> request) {
    if (!request || !request->factory || request->host == nullptr) return 0;
    CGlobalParam& p = *CGlobalParam::GetInstance();
    TestPrintHost& host = *request->host;
    platform::Clock::Sleep(100);
    {
        // The status thread copies and saves the store meanwhile.
        const auto write = StoreLock::Write();
        p.SelectHoriErrTables(request->bitsPerPixel);
    }
    if (CVornDeviceInterface* device = host.Frame().Device()) {
        device->SetHeadType(request->bitsPerPixel);
        device->SetReverseBitSel(0);
    }
    platform::Clock::Sleep(50);
    // Test patterns print without a white print style, and so without the
    // reversed row order that style gives white-colour-varnish rows: the
    // patterns are drawn nozzle 0 first and fed forward.
    int style = 0;
    int rowMode = 0;
    {
        const auto write = StoreLock::Write();
        style = p.WhiteHeadPrintStyle;
        rowMode = p.WhiteRowMode;
        p.WhiteHeadPrintStyle = 0;
        p.WhiteRowMode = 0;
    }
    p.SaveParam();
    host.SendHeadSettings();
    request->factory->PrintTest(&host, request->type, request->passIndex, request->speedIndex,
                                request->resolution, request->bitsPerPixel);
    {
        const auto write = StoreLock::Write();
        p.WhiteHeadPrintStyle = style;
        // The jobs printed after the test keep the row order the settings gave.
        p.WhiteRowMode = rowMode;
    }
    p.SaveParam();
    return 0;
}
