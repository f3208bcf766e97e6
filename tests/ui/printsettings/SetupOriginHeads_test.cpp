/*
 * Checks the origin rules and the translation between head check boxes and the per-head print list
 * by calling SetupOrigin and HeadSelection directly on param, with no window involved. Apply and
 * Write change param, while Load and Read turn it back into what a page would show, so several
 * tests go there and back. The fixtures set up known limits and head layouts, and each test then
 * changes only the fields its case depends on.
 */
#include <gtest/gtest.h>

#include "PrintSettingsTestSupport.h"
#include "ui/printsettings/HeadSelection.h"
#include "ui/printsettings/SetupOrigin.h"

namespace {

using namespace stelmar_test;

TEST(SetupOriginTest, CutsToThreeDecimalsWithoutRounding) {
    EXPECT_DOUBLE_EQ(SetupOrigin::Cut3(12.3456), 12.345);
    EXPECT_DOUBLE_EQ(SetupOrigin::Cut3(12.9999), 12.999);
    // A value that already has three decimals must survive the cut; binary rounding must not turn
    // it into 12.344.
    EXPECT_DOUBLE_EQ(SetupOrigin::Cut3(12.345), 12.345);
    EXPECT_DOUBLE_EQ(SetupOrigin::Cut3(0), 0);
}

class SetupOriginStoreTest : public StoreTest {
protected:
    // X may run from MaxOrigin to MaxOrigin plus MaxPrintWidth, here 10 to 110. The starting 20
    // and 7 are what a refused or ignored value must leave behind.
    void SetUp() override {
        param->MaxOrigin = 10;
        param->MaxPrintWidth = 100;
        param->MaxVerticalLength = 50;
        param->IfUseLocatPins = 0;
        param->PrintVer = 3;
        param->OriginPos = 20;
        param->OriginPosY = 7;
        param->OriginY = 1;
    }
};

TEST_F(SetupOriginStoreTest, XMustLieInThePrintArea) {
    struct Case {
        double x;
        bool stored;
    };
    // Both ends belong to the range: 10 and 110 are stored, 5 and 110.001 are not.
    for (const Case& c : {Case{5, false}, Case{10, true}, Case{110, true}, Case{110.001, false}}) {
        // Reset for each case, so a refusal is recognised by the 20 still being there.
        param->OriginPos = 20;
        // The values are x, y, the X check and the Y check, in that order.
        const auto result = SetupOrigin::Apply(*param, {c.x, 0, 1, 0});
        EXPECT_EQ(result == SetupOrigin::Result::Stored, c.stored) << c.x;
        EXPECT_DOUBLE_EQ(param->OriginPos, c.stored ? c.x : 20) << c.x;
    }
    // Not vertical: Y is not stored and its check is cleared.
    EXPECT_DOUBLE_EQ(param->OriginPosY, 7);
    EXPECT_EQ(param->OriginY, 0);
    EXPECT_EQ(param->Origin, 1);
    EXPECT_EQ(param->OriginX, 1);
}

TEST_F(SetupOriginStoreTest, LocatingPinsShiftWhatIsShown) {
    param->IfUseLocatPins = 1;
    param->XLocatPins = 20;
    param->YLocatPins = 2;
    param->OriginPos = 120;
    const SetupOrigin::Values shown = SetupOrigin::Load(*param);
    // The pin offsets are subtracted for display: 120 - 20 = 100 and 7 - 2 = 5.
    EXPECT_DOUBLE_EQ(shown.x, 100);
    EXPECT_DOUBLE_EQ(shown.y, 5);
    // Widens the range to 10 to 210, so both the shown 100 and the stored 120 lie inside it.
    param->MaxPrintWidth = 200;
    ASSERT_EQ(SetupOrigin::Apply(*param, shown), SetupOrigin::Result::Stored);
    // Apply adds the pin offset back, so storing unchanged values does not move the origin.
    EXPECT_DOUBLE_EQ(param->OriginPos, 120);
}

TEST_F(SetupOriginStoreTest, AVerticalRefusalStoresNothingAtAll) {
    param->PrintVer = 5;
    // X is valid at 50 but Y exceeds the vertical length of 50, and both are checked before either
    // is stored.
    ASSERT_EQ(SetupOrigin::Apply(*param, {50, 60, 1, 1}), SetupOrigin::Result::OutOfRange);
    EXPECT_DOUBLE_EQ(param->OriginPos, 20);  // X too stays as it was
    ASSERT_EQ(SetupOrigin::Apply(*param, {50, 30, 0, 1}), SetupOrigin::Result::Stored);
    EXPECT_DOUBLE_EQ(param->OriginPos, 50);
    EXPECT_DOUBLE_EQ(param->OriginPosY, 30);
    EXPECT_EQ(param->OriginX, 0);
    EXPECT_EQ(param->OriginY, 1);
    // Origin is 1 although only the Y check is on; the earlier test has it at 1 with only X on.
    EXPECT_EQ(param->Origin, 1);
}

class HeadSelectionTest : public StoreTest {
protected:
    // colours x groups heads, head index = colour * groups + group.
    void Layout(int colours, int white, int groups) {
        param->ColorNo = colours;
        param->WhiteColorNo = white;
        param->GroupNo = groups;
        param->PrintHeadRowCWCMode = 0;
        param->PrintHeadRowWCVMode = 0;
        param->WhiteHeadVerPos = 0;
        // Each entry is "colour,group" at the position of its head. With 2 groups, head 8 is
        // "4,0".
        param->HeadArrayOrder.clear();
        for (int c = 0; c < colours; ++c)
            for (int g = 0; g < groups; ++g)
                param->HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
        // All heads start on, so a 0 found later was put there by Write, while a 1 may simply be
        // untouched.
        param->IsPrinted.assign(static_cast<std::size_t>(colours * groups), 1);
    }
};

TEST_F(HeadSelectionTest, PlainLayoutWritesEachWhiteChannelAndTheColours) {
    Layout(6, 2, 2);
    // The first four values are the white boxes, the last is the colour box. Box 1 keeps heads 8
    // and 9 on, box 2 clears 10 and 11, and the colour box clears 0 to 7. Boxes 3 and 4 have no
    // channel in this layout.
    HeadSelection::Write(*param, {{1, 0, 1, 1}, 0});
    EXPECT_EQ(param->IsPrinted, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
    const HeadChoice read = HeadSelection::Read(*param);
    EXPECT_EQ(read.white[0], 1);
    EXPECT_EQ(read.white[1], 0);
    EXPECT_EQ(read.colour, 0);
}

TEST_F(HeadSelectionTest, WcvPairsSetTwoWhiteChannelsPerBox) {
    Layout(12, 8, 1);
    param->PrintHeadRowWCVMode = 1;
    HeadSelection::Write(*param, {{0, 1, 0, 0}, 1});
    // a = 4: box 2 is channels 6 and 7.
    EXPECT_EQ(param->IsPrinted, (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}));
    const HeadChoice read = HeadSelection::Read(*param);
    EXPECT_EQ(read.white, (std::array<int, 4>{0, 1, 0, 0}));
}

TEST_F(HeadSelectionTest, CwcModeKeepsWhiteInGroupsTwoAndThree) {
    Layout(5, 1, 4);
    param->PrintHeadRowCWCMode = 1;
    param->WhiteHeadPrintStyle = 1;  // "打底"
    HeadSelection::Write(*param, {{1, 0, 0, 0}, 1});
    // White channel 4: groups 0, 1 off, 2, 3 by the box; colours: groups 2, 3 off.
    EXPECT_EQ(param->IsPrinted,
              (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
    // Write keeps the chosen style 1 as CWCModeStyle 2 and sets the print style itself to 4;
    // StyleOfCwcMode turns the 2 back into 1.
    EXPECT_EQ(param->WhiteHeadPrintStyle, 4);
    EXPECT_EQ(param->CWCModeStyle, 2);
    EXPECT_EQ(HeadSelection::StyleOfCwcMode(param->CWCModeStyle), 1);
    // Heads 16 and 17 are off in this mode, so the box state has to come from heads 18 and 19.
    EXPECT_EQ(HeadSelection::Read(*param).white[0], 1);
}

TEST_F(HeadSelectionTest, SteppedWhiteHeadsOnlyInTheFirstTwoGroups) {
    Layout(6, 2, 4);
    param->WhiteHeadVerPos = 1;
    param->WhiteHeadNoDummy = 0;
    // Channel 4 starts at head 4 * 4 = 16, which is where the comparison below begins.
    HeadSelection::Write(*param, {{0, 0, 0, 0}, 1});
    // White channels 4 and 5: groups 0 and 1 cleared, 2 and 3 untouched.
    EXPECT_EQ(std::vector<int>(param->IsPrinted.begin() + 16, param->IsPrinted.end()),
              (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1}));
}

TEST_F(HeadSelectionTest, AShortListGrowsAndMissingHeadsAreSkipped) {
    Layout(4, 1, 1);
    // Shorter than the layout on purpose: Write must extend it to the three heads that remain, and
    // the ticked white box finds no head to switch on.
    param->IsPrinted = {1};
    param->HeadArrayOrder.pop_back();  // the white head is not in the layout
    HeadSelection::Write(*param, {{1, 0, 0, 0}, 0});
    EXPECT_EQ(param->IsPrinted, (std::vector<int>{0, 0, 0}));
}

}  // namespace
