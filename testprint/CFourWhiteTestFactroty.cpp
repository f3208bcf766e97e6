/*
 * Maps a test type to its job settings and to the object that draws it. Serves names the types
 * handled, SetupTest applies the type's table row to this factory, and RunTest builds the pattern
 * object and passes it to RunObject. The three are keyed separately, so a new type needs an entry
 * in each.
 */
#include "testprint/CFourWhiteTestFactroty.h"

#include "testprint/CFourWhiteJetHoleTest.h"
#include "testprint/CFourWhiteJetHoriSmartTest.h"
#include "testprint/CFourWhiteLeanCheck.h"
#include "testprint/CFourWhiteTestBidiEffect.h"
#include "testprint/CFourWhiteTestHori.h"
#include "testprint/CFourWhiteVertTest.h"
#include "testprint/FamilyJobRow.h"
#include "testprint/TestPrintRequest.h"

namespace {

using X = FamilyJobRow::XDpi;
using P = FamilyJobRow::Pass;

// One row per type that Serves accepts; rows are found by type, so their order is free.
constexpr FamilyJobRow kFourWhiteJobs[] = {
    {kTestHorizontal, 960, 0, X::Request, 800, P::One},
    {kTestQuickHorizontal, 512, 0, X::Request, 960, P::One},
    {kTestVertical, 1536, 0, X::Cali, 1200, P::One},
    {kTestNozzleCheck, 1024, 0, X::Cali, 650, P::One},
    {kTestHeadTilt, 512, 1, X::Cali, 800, P::One},
    {kTestBidirectional, 1280, 0, X::Request, 800, P::One},
};

}  // namespace

bool CFourWhiteTestFactroty::Serves(int type) const {
    switch (type) {
        case kTestNozzleCheck: case kTestHeadTilt: case kTestVertical: case kTestQuickHorizontal:
        case kTestBidirectional: case kTestHorizontal:
            return true;
        default:
            return false;
    }
}

// A type without a row leaves the settings untouched and reports nothing.
void CFourWhiteTestFactroty::SetupTest(int type) {
    for (const FamilyJobRow& row : kFourWhiteJobs)
        if (row.type == type) ApplyFamilyJobRow(*this, row);
}

// The pattern objects get a pointer to the factory's own task, not a copy: the bidirectional
// test's constructor, for one, writes its row width into m_Task.
void CFourWhiteTestFactroty::RunTest(int type) {
    switch (type) {
        case kTestNozzleCheck:
            RunObject(std::make_unique<CFourWhiteJetHoleTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHeadTilt:
            RunObject(std::make_unique<CFourWhiteLeanCheck>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestVertical:
            RunObject(std::make_unique<CFourWhiteVertTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestQuickHorizontal:
            RunObject(std::make_unique<CFourWhiteJetHoriSmartTest>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestBidirectional:
            RunObject(std::make_unique<CFourWhiteTestBidiEffect>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        case kTestHorizontal:
            RunObject(std::make_unique<CFourWhiteTestHori>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
            break;
        // An unknown type prints nothing and raises no error.
        default:
            break;
    }
}
