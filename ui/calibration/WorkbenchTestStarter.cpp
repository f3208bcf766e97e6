/*
 * Turns a starter into a factory object and hands it to the host inside a request. The layout is
 * read from the store at each call, so a changed setting counts from the next start. Start owns
 * the factory until the request takes it over; an early return destroys it.
 */
#include "ui/calibration/WorkbenchTestStarter.h"

#include <memory>

#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CaliTestHost.h"

std::string_view WorkbenchTestStarter::Family(WorkbenchStarter starter, int bitsPerDot) const {
    return ChooseWorkbenchFamily(starter, WorkbenchLayout::FromStore(m_param), bitsPerDot);
}

bool WorkbenchTestStarter::Start(WorkbenchStarter starter, const WorkbenchTestValues& values,
                                 const std::function<void()>& afterGate) {
    // The fallback to the store's depth serves the choice of family only; the request below
    // carries values.bitsPerPixel unchanged, even -1.
    const int bits = values.bitsPerPixel > 0 ? values.bitsPerPixel : m_param.BitsPerPixel;
    // The family before the gate: the gate puts the machine into its printing
    // state, which only the end of a print gives back.
    std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(Family(starter, bits));
    if (!factory || !factory->Serves(values.type)) {
        m_host.ShowNoPattern();
        return false;
    }
    if (!m_host.TryEnterTestPrint()) return false;
    if (afterGate) afterGate();
    auto request = std::make_unique<TestPrintRequest>();
    request->type = values.type;
    request->speedIndex = values.speedIndex;
    request->passIndex = values.passIndex;
    request->resolution = values.resolution;
    request->bitsPerPixel = values.bitsPerPixel;
    // The step values must be set before the move below, which leaves `factory` null.
    factory->m_nStepTableSet = values.stepTableSet;
    factory->m_nStepFeatherIndex = values.stepFeatherIndex;
    request->factory = std::move(factory);
    m_host.StartTestPrint(std::move(request));
    return true;
}
