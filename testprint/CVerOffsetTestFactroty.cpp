/*
 * Serves nine test types of this family: it prepares the job of a type from a table and then
 * builds and runs the matching pattern object. Serves, the table and the switch in RunTest each
 * list the same nine types, so a new type has to be added to all three. SetupTest belongs before
 * RunTest, because several pattern constructors replace the task's m_nBytesPerRow, and a later
 * write to that width would undo their choice.
 */
#include "testprint/CVerOffsetTestFactroty.h"

#include "config/CGlobalParam.h"
#include "testprint/CVerOffsetHoriSmartTest.h"
#include "testprint/CVerOffsetJetHoleTest.h"
#include "testprint/CVerOffsetLeanCheck.h"
#include "testprint/CVerOffsetStepCheck.h"
#include "testprint/CVerOffsetStepSmartTest.h"
#include "testprint/CVerOffsetStepTest.h"
#include "testprint/CVerOffsetTestBidiEffect.h"
#include "testprint/CVerOffsetTestHori.h"
#include "testprint/CVerOffsetVertTest.h"
#include "testprint/FamilyJobRow.h"
#include "testprint/TestPrintRequest.h"

namespace {

using X = FamilyJobRow::XDpi;
using P = FamilyJobRow::Pass;

// Holds one row per test type. SetupTest searches by type and not by position, so the order is
// free, but a second row of the same type would be applied on top of the first.
constexpr FamilyJobRow kVerOffsetJobs[] = {
    {kTestHorizontal, 960, 0, X::Request, 800, P::One},
    {kTestQuickHorizontal, 512, 0, X::Request, 960, P::One},
    {kTestStep, 2048, 0, X::Cali, 700, P::Request},
    {kTestQuickStep, 512, 0, X::Cali, 500, P::Request},
    {kTestStepCheck, 512, 0, X::Cali, 650, P::Request},
    {kTestVertical, 1536, 0, X::Cali, 1200, P::One},
    {kTestNozzleCheck, 1024, 0, X::Cali, 650, P::One},
    {kTestHeadTilt, 512, 1, X::Cali, 800, P::One},
    {kTestBidirectional, 1280, 0, X::Request, 800, P::One},
};

// The tilt check of the white-colour-varnish rows with twelve channels, of
// which eight white, is wider.
bool WideTilt(const CGlobalParam& p) {
    return p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8;
}

}  // namespace

// A type answered with true here but absent from the table or from RunTest would be accepted and
// then get no job settings or print nothing, without an error.
bool CVerOffsetTestFactroty::Serves(int type) const {
    switch (type) {
        case kTestNozzleCheck: case kTestHeadTilt: case kTestVertical: case kTestStep:
        case kTestQuickStep: case kTestStepCheck: case kTestQuickHorizontal: case kTestHorizontal:
        case kTestBidirectional:
            return true;
        default:
            return false;
    }
}

void CVerOffsetTestFactroty::SetupTest(int type) {
    for (const FamilyJobRow& row : kVerOffsetJobs) {
        if (row.type != type) continue;
        // Works on a copy because the table is constant; the wider tilt check changes the width
        // for this call alone.
        FamilyJobRow r = row;
        if (type == kTestHeadTilt && WideTilt(*m_pParam)) r.baseWidth = 900;
        ApplyFamilyJobRow(*this, r);
    }
}

void CVerOffsetTestFactroty::RunTest(int type) {
    switch (type) {
        case kTestNozzleCheck:
            // Ownership of the pattern passes to RunObject, while the task and the glyphs are
            // given by address and remain members of this object. It therefore has to outlive the
            // pattern's use of them. The other cases follow the same rule.
            RunObject(std::make_unique<CVerOffsetJetHoleTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHeadTilt:
            RunObject(std::make_unique<CVerOffsetLeanCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestVertical:
            RunObject(std::make_unique<CVerOffsetVertTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestStep:
            RunObject(std::make_unique<CVerOffsetStepTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestQuickStep:
            RunObject(std::make_unique<CVerOffsetStepSmartTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestStepCheck:
            RunObject(std::make_unique<CVerOffsetStepCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestQuickHorizontal:
            RunObject(std::make_unique<CVerOffsetHoriSmartTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHorizontal:
            RunObject(std::make_unique<CVerOffsetTestHori>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestBidirectional:
            RunObject(std::make_unique<CVerOffsetTestBidiEffect>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        default:
            break;
    }
}
