/*
 * Serves test types from two tables that a subclass supplies, one for jobs and one for classes.
 * SetupTest fills the task and the scale ratio from the job row; RunTest then builds the test
 * object from these and runs it, so it relies on SetupTest having gone first for the same type.
 */
#include "testprint/FamilyTestFactory.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/TestPrintTexts.h"

const FamilyTypeJob* FamilyTestFactory::JobOf(int type) const {
    for (const FamilyTypeJob& row : Jobs())
        if (row.type == type) return &row;
    return nullptr;
}

// A null maker in the table and a type with no row look the same to the callers, which treat both
// as not served.
TestMaker FamilyTestFactory::MakerOf(int type) const {
    for (const FamilyClassRow& row : Classes())
        if (row.type == type) return row.make;
    return nullptr;
}

bool FamilyTestFactory::Serves(int type) const {
    return JobOf(type) != nullptr && MakerOf(type) != nullptr;
}

void FamilyTestFactory::SetupTest(int type) {
    const FamilyTypeJob* row = JobOf(type);
    if (row == nullptr) return;
    const CGlobalParam& p = *m_pParam;
    TaskItem& t = m_Task;
    t.m_nRows = row->rows;
    t.m_nDirectionIndex = row->direction;
    t.m_nResolutionIndex = row->storeResolution ? p.Resolution : 0;
    // A request index of -1 means none was given and becomes 0; a fixed index in the row ignores
    // the request.
    t.m_nPassIndex = row->passIndex == kPassOfRequest ? (m_nPassIndex == -1 ? 0 : m_nPassIndex)
                                                      : row->passIndex;
    // A request without a resolution (or a nonsense one) prints at the
    // calibration resolution: a negative one would give negative widths.
    const bool request = row->xDpi == JobXDpi::Request && m_nResolution > 0;
    t.m_nPrintXDpi = request ? m_nResolution : p.CaliResolutionX;
    m_dScale = request && p.CaliResolutionX > 0
                   ? static_cast<double>(m_nResolution) / p.CaliResolutionX
                   : 1.0;
    t.m_nPrintYDpi = p.PrinterResolution;
    t.m_nBytesPerRow = static_cast<int>(m_dScale * row->width);
    t.m_nSpeedIndex = m_nSpeedIndex == -1 ? p.Speed : m_nSpeedIndex;
}

void FamilyTestFactory::RunTest(int type) {
    const TestMaker make = JobOf(type) != nullptr ? MakerOf(type) : nullptr;
    if (make == nullptr) {
        RefuseType();
        return;
    }
    // SetupTest falls back to a ratio of 1 for such a value, but here the test is refused before
    // its object is created.
    if (m_pParam->CaliResolutionX <= 0) {
        RefuseWith(test_print_texts::Needs("CaliResolutionX", "≥ 1", m_pParam->CaliResolutionX));
        return;
    }
    RunObject(make(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
}
