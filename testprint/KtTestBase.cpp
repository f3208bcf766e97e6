#include "testprint/KtTestBase.h"

#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

KtTestBase::KtTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    task->m_bBoardGen3 = 0;
}

int KtTestBase::PassItem() {
    const std::vector<std::string>& list = m_pParam->ToTalPassList;
    const int index = m_pTask->m_nPassIndex;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        m_strRefusal = "PASS index " + std::to_string(index) + " is not in the PASS list";
        return 0;
    }
    const int p = std::atoi(list[static_cast<std::size_t>(index)].c_str());
    if (p <= 0) {
        m_strRefusal = "PASS item \"" + list[static_cast<std::size_t>(index)] + "\" is no pass count";
        return 0;
    }
    return p == 1 ? 2 : p;
}
