/*
 * Reads the PASS number a pattern is built on and words the refusal when the settings give none.
 * PassItem stores its reason in m_strRefusal, whereas StepRefusal only returns a text that the
 * caller has to store.
 */
#include "testprint/KtTestBase.h"

#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/TestPrintTexts.h"

KtTestBase::KtTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    task->m_bBoardGen3 = 0;
}

int KtTestBase::PassItem() {
    const std::vector<std::string>& list = m_pParam->ToTalPassList;
    const int index = m_pTask->m_nPassIndex;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        m_strRefusal = test_print_texts::StepSettings("ToTalPassList[" + std::to_string(index) + "], " +
                                                      std::to_string(list.size()) + " items");
        return 0;
    }
    // atoi reads the leading digits and ignores the rest, so "4x" gives 4, while text without a
    // leading number gives 0 and is refused.
    const int p = std::atoi(list[static_cast<std::size_t>(index)].c_str());
    if (p <= 0) {
        m_strRefusal = test_print_texts::StepSettings("ToTalPassList[" + std::to_string(index) + "] = \"" +
                                                      list[static_cast<std::size_t>(index)] + "\"");
        return 0;
    }
    return p == 1 ? 2 : p;
}

std::string KtTestBase::StepRefusal(int f, const std::string& more) const {
    const CGlobalParam& p = *m_pParam;
    const int index = m_pTask->m_nPassIndex;
    std::string text = "ToTalPassList[" + std::to_string(index) + "]";
    // The index may be the very thing that is wrong, so the value is added only when it lies in
    // the list. For the feather rows the list's size is shown instead: index 5 of 3 rows ends in
    // "[5], 3 items".
    if (index >= 0 && index < static_cast<int>(p.ToTalPassList.size()))
        text += " = " + p.ToTalPassList[static_cast<std::size_t>(index)];
    const std::vector<int>& rows = p.StepPass_FeatherLinesList;
    text += ", StepPass_FeatherLinesList[" + std::to_string(f) + "]";
    if (f >= 0 && f < static_cast<int>(rows.size()))
        text += " = " + std::to_string(rows[static_cast<std::size_t>(f)]);
    else
        text += ", " + std::to_string(rows.size()) + " items";
    if (!more.empty()) text += ", " + more;
    return test_print_texts::StepSettings(text);
}
