/*
 * Maps a test type to its job settings and its test class through two tables. SetupTest fills the
 * shared task and the scale from the first table, and RunTest builds the class from the second
 * with those same members, so SetupTest has to come first. A type needs a row in both tables
 * before Serves accepts it.
 */
#include "testprint/CKonicaTestFactroty.h"

#include "config/CGlobalParam.h"
#include "testprint/CKonicaHoriSmartTest.h"
#include "testprint/CKonicaJetHoleTest.h"
#include "testprint/CKonicaLeanCheck.h"
#include "testprint/CKonicaTestBidiEffect.h"
#include "testprint/CKonicaTestHori.h"
#include "testprint/CKonicaVertCorrectTest.h"
#include "testprint/CKonicaVertTest.h"
#include "testprint/TestPrintRequest.h"

namespace {

// Request takes the requested resolution and scales the width with it; Cali keeps the calibration
// resolution at scale 1.
enum class XDpi { Request, Cali };

// The pattern job of each type the family prints.
struct KonicaJobRow {
    int type;
    int rows;
    int directionIndex;
    bool storeResolutionIndex;  // m_nResolutionIndex from the store's Resolution
    XDpi dpi;
    int width;                  // bytes per row at scale 1
};

constexpr KonicaJobRow kKonicaJobs[] = {
    {kTestHorizontal, 2048, 0, false, XDpi::Request, 800},
    {kTestQuickHorizontal, 1024, 0, false, XDpi::Request, 960},
    {kTestVertical, 1024, 0, false, XDpi::Cali, 1200},
    {kTestNozzleCheck, 2048, 0, false, XDpi::Cali, 650},
    {kTestHeadTilt, 1536, 1, false, XDpi::Cali, 800},
    {kTestVerticalCorrection, 1536, 0, true, XDpi::Request, 650},
    {kTestBidirectional, 1024, 0, false, XDpi::Request, 800},
};

const KonicaJobRow* JobOf(int type) {
    for (const KonicaJobRow& r : kKonicaJobs)
        if (r.type == type) return &r;
    return nullptr;
}

template <class Test>
std::unique_ptr<CTestPrintBase> Make(CTestFactroryBase& f) {
    // The test receives the address of m_Task, not a copy, so its constructor can replace what
    // SetupTest stored, as the bidirectional test does with the bytes per row.
    return std::make_unique<Test>(f.m_pHost, &f.m_Task, f.m_dScale, f.m_nStartX, &f.m_Glyphs);
}

using Maker = std::unique_ptr<CTestPrintBase> (*)(CTestFactroryBase&);

struct KonicaClassRow {
    int type;
    Maker make;
};

// The test class of each type.
constexpr KonicaClassRow kClasses[] = {
    {kTestHorizontal, &Make<CKonicaTestHori>},
    {kTestQuickHorizontal, &Make<CKonicaHoriSmartTest>},
    {kTestBidirectional, &Make<CKonicaTestBidiEffect>},
    {kTestNozzleCheck, &Make<CKonicaJetHoleTest>},
    {kTestHeadTilt, &Make<CKonicaLeanCheck>},
    {kTestVertical, &Make<CKonicaVertTest>},
    {kTestVerticalCorrection, &Make<CKonicaVertCorrectTest>},
};

const KonicaClassRow* ClassOf(int type) {
    for (const KonicaClassRow& r : kClasses)
        if (r.type == type) return &r;
    return nullptr;
}

}  // namespace

bool CKonicaTestFactroty::Serves(int type) const {
    return JobOf(type) != nullptr && ClassOf(type) != nullptr;
}

void CKonicaTestFactroty::SetupTest(int type) {
    const KonicaJobRow* row = JobOf(type);
    // An unknown type leaves the task and scale as they were.
    if (row == nullptr) return;
    const CGlobalParam& p = *m_pParam;
    TaskItem& t = m_Task;
    t.m_nRows = row->rows;
    t.m_nDirectionIndex = row->directionIndex;
    t.m_nResolutionIndex = row->storeResolutionIndex ? p.Resolution : 0;
    // A test asked without a resolution prints at the calibration resolution:
    // a negative one would give negative widths.
    t.m_nPrintXDpi = row->dpi == XDpi::Request && m_nResolution > 0 ? m_nResolution
                                                                     : p.CaliResolutionX;
    // Calibration at 360 and a request for 720 give 2.0, so a width of 800 becomes 1600 bytes. The
    // check on CaliResolutionX avoids a division by zero.
    m_dScale = row->dpi == XDpi::Request && p.CaliResolutionX > 0
                   ? static_cast<double>(t.m_nPrintXDpi) / p.CaliResolutionX
                   : 1.0;
    t.m_nBytesPerRow = static_cast<int>(m_dScale * row->width);
    t.m_nPrintYDpi = p.PrinterResolution;
    t.m_nPassIndex = 1;
    // A speed index of -1 means none was chosen, and the configured speed applies.
    t.m_nSpeedIndex = m_nSpeedIndex == -1 ? p.Speed : m_nSpeedIndex;
    // Derived from the truncated byte count, so the width is a whole number of bytes: at scale
    // 0.75, 650 gives 487 bytes and 3896 dots.
    t.m_nWidthDots = t.m_nBytesPerRow * 8;
}

void CKonicaTestFactroty::RunTest(int type) {
    const KonicaClassRow* row = ClassOf(type);
    if (row == nullptr) return;
    RunObject(row->make(*this));
}
