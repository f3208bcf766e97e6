// The table of the places that set the feathering follows the sources, and
// the fault an operator met: the no-feathering preset in use, a project with
// feathering at 600 lines chosen on the value pane; the pages said no
// feathering, the job printed feathered.

#include "FeatheringPrintedFixture.h"

namespace {

using namespace feathering_printed;

TEST(FeatherSetterTable, EveryPlaceThatSetsTheFeatheringHasItsRow) {
    std::set<std::string> rows;
    for (const SetterRow& row : kSetters) EXPECT_TRUE(rows.insert(row.site).second) << row.site << " twice";
    const std::set<std::string> found = stelmar_test::FeatherSetterSites();
    for (const std::string& site : found) EXPECT_TRUE(rows.count(site)) << site << " sets the feathering: no row";
    for (const std::string& row : rows) EXPECT_TRUE(found.count(row)) << row << ": no such setter now";
}

// The fault as an operator met it: the no-feathering preset in use, a
// project with feathering at 600 lines chosen; the pages said no
// feathering, the job printed feathered.
TEST_F(FeatheringPrinted, AFeatheredProjectUnderTheNoFeatheringPresetPrintsAsThePagesShow) {
    ASSERT_NO_FATAL_FAILURE(Start("RicohGen5_CMYK2WV.ini"));
    Pick(Combo("maskPreset"), 1);
    ASSERT_EQ(PagesShow().mode, 0);
    ASSERT_NO_FATAL_FAILURE(ChooseProject("feathered", 1, 600));
    const Shown shown = PagesShow();
    EXPECT_EQ(shown.mode, 1);
    EXPECT_EQ(shown.lines, std::min(600, param->MaxFeatherLines()));
    ExpectPagesPrinted("the feathered project");
}

}  // namespace
