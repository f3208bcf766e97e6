/*
 * Sets up the print task for each Kt test type and runs the matching pattern object. SetupTest
 * looks the type up in a table and fills the shared task and the scale; RunTest then builds the
 * object from both, so it must come second. Some pattern constructors replace the row width set
 * here, which makes the table's width a starting value. A new type needs an entry in Serves, in
 * the table and in RunTest.
 */
#include "testprint/CKtTestFactrory.h"

#include "config/CGlobalParam.h"
#include "testprint/CKtHoriSmartTest.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/CKtLevelTest.h"
#include "testprint/CKtStepCheck.h"
#include "testprint/CKtStepFullCheck.h"
#include "testprint/CKtStepSmartTest.h"
#include "testprint/CKtStepTest.h"
#include "testprint/CKtStepWholeFlat.h"
#include "testprint/CKtTestBidiEffect.h"
#include "testprint/CKtTestHori.h"
#include "testprint/CKtVertTest.h"
#include "testprint/KtLeanCheck.h"
#include "testprint/TestPrintRequest.h"

namespace {

// Rows, X resolution and width of each pattern job (widths in bytes).
enum class Width { Fixed, Scaled, FullStepCheck, Bed };
// Cali prints at the calibration resolution whatever was requested, so its scale works out as 1;
// only the Request rows can be stretched.
enum class XDpi { Request, Cali };

// The two widths that come from the bed size, FullStepCheck and Bed, ignore value and carry 0.
struct KtJobRow {
    int type;
    int rows;
    XDpi dpi;
    Width width;
    double value;  // the fixed width, or the scaled width's factor
};

// Each type stands here once; with duplicates the last row would win, since the search in
// SetupTest does not stop at a match.
constexpr KtJobRow kKtJobs[] = {
    {kTestHorizontal, 960, XDpi::Request, Width::Scaled, 800},
    {kTestQuickHorizontal, 512, XDpi::Request, Width::Scaled, 960},
    {kTestBidirectional, 1280, XDpi::Request, Width::Scaled, 800},
    {kTestStep, 2048, XDpi::Cali, Width::Fixed, 700},
    {kTestQuickStep, 512, XDpi::Cali, Width::Fixed, 500},
    {kTestStepCheck, 1024, XDpi::Cali, Width::Fixed, 650},
    {kTestFullStepCheck, 512, XDpi::Cali, Width::FullStepCheck, 0},
    {kTestVertical, 1536, XDpi::Cali, Width::Fixed, 1200},
    {kTestNozzleCheck, 1024, XDpi::Cali, Width::Fixed, 650},
    {kTestWholeFlatStep, 1024, XDpi::Cali, Width::Fixed, 650},
    {kTestPlatformLevel, 512, XDpi::Cali, Width::Bed, 0},
    {kTestHeadTilt, 512, XDpi::Cali, Width::Fixed, 800},
};

}  // namespace

bool CKtTestFactrory::Serves(int type) const {
    switch (type) {
        case kTestNozzleCheck: case kTestPlatformLevel: case kTestHeadTilt: case kTestVertical:
        case kTestStep: case kTestQuickStep: case kTestStepCheck: case kTestFullStepCheck:
        case kTestWholeFlatStep: case kTestHorizontal: case kTestQuickHorizontal:
        case kTestBidirectional:
            return true;
        default:
            return false;
    }
}

void CKtTestFactrory::SetupTest(int type) {
    const KtJobRow* row = nullptr;
    for (const KtJobRow& r : kKtJobs)
        if (r.type == type) row = &r;
    // A type without a row leaves the task and the scale as they were.
    if (row == nullptr) return;
    const CGlobalParam& p = *m_pParam;
    TaskItem& t = m_Task;
    t.m_nResolutionIndex = 0;
    t.m_nPrintYDpi = p.PrinterResolution;
    // -1 means no speed was requested, and the configured one is used.
    t.m_nSpeedIndex = m_nSpeedIndex == -1 ? p.Speed : m_nSpeedIndex;
    const bool stepType = type == kTestStep || type == kTestQuickStep || type == kTestStepCheck ||
                          type == kTestFullStepCheck;
    // Only these four step types take the requested pass index; the other types, and a request of
    // -1, use entry 0 of the list. The whole-bed step test is among the others.
    t.m_nPassIndex = stepType && m_nPassIndex != -1 ? m_nPassIndex : 0;
    t.m_nDirectionIndex = type == kTestHeadTilt ? 1 : 0;
    t.m_nRows = row->rows;
    // A horizontal test asked without a resolution prints at the calibration
    // resolution: a negative one would give negative widths.
    t.m_nPrintXDpi = row->dpi == XDpi::Request && m_nResolution > 0 ? m_nResolution
                                                                     : p.CaliResolutionX;
    // A request of 1440 against a calibration of 720 gives 2, which the patterns use to stretch
    // their column sizes. A calibration value that is not positive would make the division
    // meaningless, so the scale falls back to 1.
    m_dScale = p.CaliResolutionX > 0 ? static_cast<double>(t.m_nPrintXDpi) / p.CaliResolutionX
                                     : 1.0;
    const double xDpi = t.m_nPrintXDpi;
    switch (row->width) {
        case Width::Fixed:
            t.m_nBytesPerRow = static_cast<int>(row->value);
            break;
        case Width::Scaled:
            t.m_nBytesPerRow = static_cast<int>(m_dScale * row->value);
            // Follows the scale so that the stretched pattern still fits: 800 bytes become 1600 at
            // scale 2.
            break;
        case Width::FullStepCheck:
            // Millimetres to inches to dots to bytes, after taking 300 off the width: 2500 at 720
            // dpi gives 2200 / 25.4 * 720 / 8, cut to 7795 bytes.
            t.m_nBytesPerRow = static_cast<int>((p.MaxPrintWidth - 300) / 25.4 * xDpi * 0.125);
            // A dot of several bits needs that many times the bytes: 2 bits turn 7795 into 15590.
            if (t.m_nBitsPerDot > 1) t.m_nBytesPerRow *= t.m_nBitsPerDot;
            break;
        case Width::Bed:
            t.m_nBytesPerRow =
                static_cast<int>((p.MaxPrintWidth - 100 - p.MediaPos) / 25.4 * xDpi * 0.125);
            break;
    }
    t.m_nWidthDots = t.m_nBytesPerRow * 8;
}

// Each case hands the task over by pointer, so what a pattern's constructor changes in it, such as
// the row width, is already in m_Task when RunObject starts. The object itself is passed as a
// temporary unique_ptr and is not kept here.
void CKtTestFactrory::RunTest(int type) {
    switch (type) {
        case kTestNozzleCheck:
            RunObject(std::make_unique<CKtJetHoleTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestPlatformLevel:
            RunObject(std::make_unique<CKtLevelTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHeadTilt:
            RunObject(std::make_unique<KtLeanCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestVertical:
            RunObject(std::make_unique<CKtVertTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestStep:
            RunObject(std::make_unique<CKtStepTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestQuickStep:
            RunObject(std::make_unique<CKtStepSmartTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestStepCheck:
            RunObject(std::make_unique<CKtStepCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestFullStepCheck:
            RunObject(std::make_unique<CKtStepFullCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestWholeFlatStep:
            RunObject(std::make_unique<CKtStepWholeFlat>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHorizontal:
            RunObject(std::make_unique<CKtTestHori>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestQuickHorizontal:
            RunObject(std::make_unique<CKtHoriSmartTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestBidirectional:
            RunObject(std::make_unique<CKtTestBidiEffect>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        // A type outside the list prints nothing, in line with Serves answering false for it.
        default:
            break;
    }
}
