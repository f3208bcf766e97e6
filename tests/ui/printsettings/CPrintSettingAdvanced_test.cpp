#include "ui/printsettings/CPrintSettingAdvanced.h"

#include <QSlider>
#include <QTest>

#include "PageTestSupport.h"
#include "platform/StringTable.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;

using AdvancedPageTest = PageTest<CPrintSettingAdvanced>;

TEST_F(AdvancedPageTest, TheColourBarListShowsTheFirstTwoItemsSwapped) {
    param->StripPosList = {"A", "B", "C"};
    param->StripPos = 0;
    Open();
    auto* list = Find<QComboBox>("stripPos");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "B");
    EXPECT_EQ(list->itemText(1), "A");
    EXPECT_EQ(list->itemText(2), "C");
    EXPECT_EQ(list->currentIndex(), 0);
    Choose("stripPos", 1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->StripPos, 1);

    param->StripPosList = {"Only"};
    Open();
    EXPECT_EQ(Find<QComboBox>("stripPos")->count(), 1);
}

// The horizontal gaps are whole millimetres joined by ",", each within the
// range of the list's items: a text that is anything else (an empty item or
// none at all, a letter, a number beyond the range) is refused with the
// range, the sheet stays open and the list keeps what it held; blanks around
// a number are taken.
TEST_F(AdvancedPageTest, TheGapsAreNumbersWithinTheirRangeOrRefusedWithIt) {
    struct Case {
        const char* typed;
        std::vector<int> stored;  // none: refused
    };
    const Case cases[] = {
        {"10,20,30", {10, 20, 30}}, {" 7 , 8", {7, 8}}, {"0", {0}},     {"99999999", {99999999}},
        {"10,,20", {}},             {"5,x,7", {}},      {"4,", {}},     {"", {}},
        {"abc", {}},                {"-1", {}},         {"10,-5", {}},  {"100000000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        param->TaskGapHoriList = {1, 2};
        Open();
        auto* gaps = Find<QLineEdit>("gaps");
        const std::string refusal = stelmar_test::Refusal(gaps, "0", "99999999");
        gaps->selectAll();
        QTest::keyClick(gaps, Qt::Key_Backspace);
        QTest::keyClicks(gaps, c.typed);
        RecordedBoxes boxes;
        const bool refused = c.stored.empty();
        EXPECT_EQ(sheet->PressOK(), !refused);
        EXPECT_EQ(boxes.texts, refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(sheet->isVisible(), refused);
        EXPECT_EQ(param->TaskGapHoriList, (refused ? std::vector<int>{1, 2} : c.stored));
        if (refused) {
            EXPECT_EQ(gaps->text(), c.typed);
        }
    }
}

// A list the field could not take as typed (none at all) stands as it was
// when the page is stored for another change.
TEST_F(AdvancedPageTest, AnUntouchedGapListIsKeptAsItWas) {
    param->TaskGapHoriList = {};
    param->TaskGap = 1;
    Open();
    EXPECT_EQ(Text("gaps"), "");
    Type("taskGap", "2");
    RecordedBoxes boxes;
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    EXPECT_EQ(param->TaskGap, 2);
    EXPECT_EQ(param->TaskGapHoriList, std::vector<int>{});
}

TEST_F(AdvancedPageTest, LoadsAndStoresItsKeys) {
    param->StripTrueWidth = 12;
    param->StripWidth = 3;
    param->TaskGap = 40;
    param->TaskGapHori = 77;
    param->MaxScanLines = 900;
    param->SpaceBeforePic = 5;
    param->SpaceAfterPic = 6;
    param->TaskGapHoriList = {1, 2};
    param->StripThickness = 2;
    param->BlankJumpMode = 1;
    param->BlankJumpPause = 1;
    param->PowerOnFlash = 1;
    param->IfSpacePrint = 1;
    Open();
    EXPECT_EQ(Text("stripTrueWidth"), "12");
    EXPECT_EQ(Text("gaps"), "1,2");
    EXPECT_EQ(Text("taskGapHori"), "77");
    EXPECT_TRUE(Checked("powerOnFlash"));
    EXPECT_FALSE(Checked("stepBfPrint"));
    Type("stripTrueWidth", "15");
    Type("taskGap", "41");
    Type("spaceAfter", "8");
    Type("gaps", "10,20,30");
    Choose("stripThickness", 0);
    Click("stepBfPrint");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->StripTrueWidth, 15);
    EXPECT_EQ(param->TaskGap, 41);
    EXPECT_EQ(param->SpaceAfterPic, 8);
    EXPECT_EQ(param->TaskGapHori, 77);
    EXPECT_EQ(param->MaxScanLines, 900);
    EXPECT_EQ(param->TaskGapHoriList, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(param->StripThickness, 0);
    EXPECT_EQ(param->StepBfPrint, 1);
    EXPECT_EQ(param->BlankJumpMode, 1);
}

// A stored density none of the fixed items stands for (the sample models
// keep 30) is shown as its number and stored back unchanged; picking a fixed
// item stores its index.
TEST_F(AdvancedPageTest, AStoredDensityOutsideTheItemsIsShownAndKept) {
    auto Reopen = [this] {
        sheet.reset();
        delete page;
        page = nullptr;
        Open();
    };
    param->StripThickness = 30;
    Open();
    auto* list = Find<QComboBox>("stripThickness");
    EXPECT_EQ(list->currentText(), "30");
    EXPECT_EQ(list->count(), 4);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->StripThickness, 30);

    Reopen();
    Choose("stripThickness", 1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->StripThickness, 1);
    Reopen();
    EXPECT_EQ(Find<QComboBox>("stripThickness")->count(), 3);
    EXPECT_EQ(Chosen("stripThickness"), 1);
}

TEST_F(AdvancedPageTest, SlidersShowTheirValueAtOnceAndWhiteFieldsFollowTheirCheck) {
    param->Mask2TimesThickness = 100;
    param->Mask2WValue = 0;
    param->Mask2WTimesThickness = 180;
    param->Mask4WValue = 1;
    param->Mask4WTimesThickness = 300;
    Open();
    EXPECT_FALSE(Find<QLineEdit>("mask2WValue")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("mask4WValue")->isEnabled());
    Find<QSlider>("mask2")->setValue(150);
    EXPECT_EQ(Find<QLabel>("mask2Value")->text(), "150");
    EXPECT_FALSE(page->IsModified());
    Click("mask4W");
    EXPECT_FALSE(Find<QLineEdit>("mask4WValue")->isEnabled());
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->Mask2TimesThickness, 150);
    EXPECT_EQ(param->Mask2WValue, 0);
    EXPECT_EQ(param->Mask2WTimesThickness, 180);  // still stored while disabled
    EXPECT_EQ(param->Mask4WValue, 0);
    EXPECT_EQ(param->Mask4WTimesThickness, 300);
}

}  // namespace

namespace {

// Each number of the page is read within the range the store keeps its key
// in: beyond it (or text) OK is refused with the range and nothing is stored.
TEST_F(AdvancedPageTest, ANumberBeyondItsKeysRangeIsRefusedWithTheRange) {
    RecordedBoxes boxes;
    param->TaskGap = 5;
    param->Mask4WValue = 1;
    param->Mask4WTimesThickness = 300;
    const struct {
        const char* field;
        const char* typed;
        const char* low;
        const char* high;
    } cases[] = {{"taskGap", "-1", "0", "99999999"},
                 {"stripWidth", "abc", "0", "99999999"},
                 {"maxScanLines", "1000000000", "0", "999999999"},
                 {"spaceAfter", "-5", "0", "99999999"},
                 {"mask4WValue", "50", "100", "400"},
                 {"mask4WValue", "401", "100", "400"}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const QString shown = Text(c.field);
        Type(c.field, c.typed);
        emit Find<QLineEdit>(c.field)->textEdited(c.typed);
        page->SetModified(true);
        boxes.texts.clear();
        EXPECT_FALSE(sheet->PressOK());
        EXPECT_EQ(boxes.texts,
                  std::vector<std::string>{stelmar_test::Refusal(Find<QLineEdit>(c.field), c.low, c.high)});
        EXPECT_EQ(param->TaskGap, 5);
        EXPECT_EQ(param->Mask4WTimesThickness, 300);
        Type(c.field, shown);
        emit Find<QLineEdit>(c.field)->textEdited(shown);
    }
    // Within the ranges the page stores.
    Type("taskGap", "7");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->TaskGap, 7);
}

}  // namespace
