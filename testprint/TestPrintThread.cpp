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
    // The pattern prints without a white print style and its reversed row
    // order: the job says so itself (JobWhiteChoice). The settings stay
    // as the operator has them -- a style chosen while the pattern prints is
    // the next job's -- and nothing is saved for the run.
    host.SendHeadSettings();
    request->factory->PrintTest(&host, request->type, request->passIndex, request->speedIndex,
                                request->resolution, request->bitsPerPixel);
    return 0;
}
