#include "ui/machine/CSystemSettingMotionControl.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "MotionStandIn.h"
#include "TestPaths.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/RefusalText.h"
#include "ui/machine/MotionPageIds.h"

namespace {

using namespace motion_page;
using Frames = std::vector<std::string>;

class CSystemSettingMotionControlTest : public MotionStandIn {
protected:
    // Sets the version, model and head before the page is made, because they decide which controls
    // are enabled. PrinterList gets a single model, so Printer has to be 0. A further call
    // replaces the page with a new one.
    CSystemSettingMotionControl& Open(int printVer, const std::string& model,
                                      const std::string& head = "KM1024i") {
        CGlobalParam& s = Store();
        s.PrintVer = printVer;
        s.PrinterList = {model};
        s.Printer = 0;
        s.HeadManufacturer = head;
        page = std::make_unique<CSystemSettingMotionControl>(&frame);
        page->EnsureCreated();
        return *page;
    }
    void TearDown() override {
        // The page goes before the base class takes down what it worked with.
        page.reset();
        MotionStandIn::TearDown();
    }
    bool Enabled(int id) { return page->Control(id)->isEnabled(); }

    // The page waits 500 program ms for the board's answer. On a loaded
    // machine the stand-in may take longer than that in real time; the clock
    // slowed to a fiftieth stretches the wait to 25 s, so it ends on the
    // stand-in's answer and not on the time-out.
    static constexpr double kAnswerFirst = 0.02;

    std::unique_ptr<CSystemSettingMotionControl> page;
};

TEST_F(CSystemSettingMotionControlTest, MachineKindDecidesWhichGroupsAreEnabled) {
    struct Case {
        int printVer;
        const char* model;
        bool y, beam, carriage;
    };
    // With an even version just the X group stays enabled. With an odd one the model name decides:
    // the QW model loses the beam, the QX and QZ models lose the carriage and the rest keep all
    // groups. The match is case-sensitive, so "qw2513" counts as one of the rest.
    const Case cases[] = {
        {3, "QW2513", true, false, true},   {3, "QX1610", true, true, false},
        {3, "QZ3220", true, true, false},   {3, "qw2513", true, true, true},
        {3, "ST2513", true, true, true},    {4, "QW2513", false, false, false},
        {2, "ST2513", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.printVer));
        Open(c.printVer, c.model);
        EXPECT_TRUE(Enabled(kXLeft));
        EXPECT_TRUE(Enabled(kXSet));
        // This attribute tells whether the box itself was disabled. isEnabled() would also be
        // false because of a disabled parent.
        EXPECT_FALSE(page->Control(kXSpeedFirst)->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_EQ(Enabled(kYFront), c.y);
        EXPECT_EQ(Enabled(kYQuery), c.y);
        EXPECT_EQ(Enabled(kBeamUp), c.beam);
        EXPECT_EQ(Enabled(kBeamSet), c.beam);
        EXPECT_EQ(Enabled(kCarriageDown), c.carriage);
        EXPECT_EQ(Enabled(kCarriageQuery), c.carriage);
        EXPECT_EQ(Enabled(kZLeft), c.printVer % 2 != 0);
        EXPECT_EQ(page->Control(kYSpeedFirst)->testAttribute(Qt::WA_ForceDisabled),
                  c.printVer % 2 == 0);
        // The pulse boxes stay disabled for every machine in the table.
        EXPECT_FALSE(Enabled(kXPulse));
        EXPECT_FALSE(Enabled(kCarriagePulse));
        EXPECT_TRUE(page->Control(kSpeedGroup)->isHidden());
        EXPECT_TRUE(page->Control(kHardware)->isHidden());
    }
}

TEST_F(CSystemSettingMotionControlTest, WaveToolsFollowTheHeadType) {
    struct Case {
        const char* head;
        bool kyocera, ricoh;
    };
    const Case cases[] = {{"Kyocera-KJ4A", true, false},
                          {"Ricoh Gen5", false, true},
                          {"Ricoh Gen6", false, true},
                          {"KM1024i", false, false}};
    for (const Case& c : cases) {
        Open(3, "ST", c.head);
        EXPECT_EQ(Enabled(kKyoWave), c.kyocera) << c.head;
        EXPECT_EQ(Enabled(kRicohWave), c.ricoh) << c.head;
    }
}

TEST_F(CSystemSettingMotionControlTest, ValuesGoToTheStoreAndTheManualSpeedsToTheBoard) {
    StartBoard("UV_PCIE_V3");
    CGlobalParam& s = Store();
    // Fractions are cut towards zero: 12.9 shows as 12 and -3.7 as -3. OnApply then stores the
    // whole numbers that were shown.
    s.XCompensationLeft = 12.9;
    s.YCompensationBehind = -3.7;
    s.XSpeed = {30, 40};  // shorter than the table
    // One entry more than the page has boxes for; after OnApply four are left and the 90 is gone.
    s.YSpeed = {50, 60, 70, 80, 90};
    // Neither this nor the 5 below is a valid choice, but they end differently: this one falls
    // back to entry 0 and is stored as 0, the other shows no selection and is kept.
    s.UMotorHandMoveDir = 7;
    s.StayPosition = 5;
    Open(3, "ST2513");
    EXPECT_EQ(page->Edit(kXLeft)->text(), "12");
    EXPECT_EQ(page->Edit(kYBehind)->text(), "-3");
    EXPECT_EQ(page->Edit(kXSpeedFirst + 1)->text(), "40");
    // A missing entry shows 25, and OnApply stores it, so the list grows from 2 to 16.
    EXPECT_EQ(page->Edit(kXSpeedFirst + 2)->text(), "25");
    EXPECT_EQ(qobject_cast<QComboBox*>(page->Control(kCarriageDirection))->currentIndex(), 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(page->Control(kStay))->currentIndex(), -1);

    page->Edit(kHandSpeedY)->setText("7");
    page->Edit(kHandSpeedX)->setText("8");
    page->Edit(kFastSpeedX)->setText("10");
    page->Edit(kBits)->setText("2");
    qobject_cast<QCheckBox*>(page->Control(kLackInk))->setChecked(true);
    qobject_cast<QComboBox*>(page->Control(kLedType))->setCurrentIndex(2);
    // Called to take away the frames sent so far, so that the comparison below sees only those of
    // OnApply.
    Received();
    ASSERT_TRUE(page->OnApply());
    EXPECT_DOUBLE_EQ(s.XCompensationLeft, 12.0);
    EXPECT_DOUBLE_EQ(s.YCompensationBehind, -3.0);
    EXPECT_EQ(s.XSpeed.size(), 16u);
    EXPECT_EQ(s.XSpeed[1], 40);
    EXPECT_EQ(s.XSpeed[15], 25);
    EXPECT_EQ(s.YSpeed, (std::vector<int>{50, 60, 70, 80}));
    EXPECT_EQ(s.UMotorHandMoveDir, 0);
    EXPECT_EQ(s.StayPosition, 5);  // no selection leaves it
    EXPECT_EQ(s.HandSpeedY, 7);
    EXPECT_EQ(s.BitsPerPixel, 2);
    EXPECT_EQ(s.lackInkStopPrint, 1);
    EXPECT_EQ(s.UVLedCtrlType, 2);
    ASSERT_TRUE(sim->WaitForFrames(0, 2, std::chrono::seconds(2)));
    // One frame for Y, then one for X. In the second, 08 and 0A are the typed speeds 8 and 10 in
    // hexadecimal.
    EXPECT_EQ(Received(), (Frames{"55 20 07 43 F0 01 07 06 07 00 00 00 00 00 00",
                                  "55 20 07 43 F0 00 08 06 0A 00 00 00 00 00 00"}));
}

TEST_F(CSystemSettingMotionControlTest, MinimumCarriageHeightAfterBothQuestions) {
    StartBoard("UV_PCIE_V3");
    platform::ScopedClockScale answerFirst(kAnswerFirst);
    Store().CarriageMmPerPulse = 0.01;
    Open(3, "TVQ2513");
    Received();
    struct Case {
        const char* typed;
        std::vector<int> answers;
        Frames sent;
        const char* result;
    };
    // 2.5 mm at 0.01 mm a pulse is 250 pulses, FA in the frame. The negative height goes out as 0.
    // A cancel at either question ends the action with no frame, so those cases have no result
    // text.
    const std::vector<Case> cases = {
        {"-3",
         {platform::IDOK, platform::IDOK},
         {"55 20 60 81 F0 04 06 00 00 00 00 00 00 00 00"},
         "成功"},
        {"2.5",
         {platform::IDOK, platform::IDOK},
         {"55 20 60 81 F0 04 06 00 00 FA 00 00 00 00 00"},
         "成功"},
        {"2.5", {platform::IDCANCEL}, {}, nullptr},
        {"2.5", {platform::IDOK, platform::IDCANCEL}, {}, nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        AnswerQuestions({});
        questionAnswers.assign(c.answers.begin(), c.answers.end());
        page->Edit(kMinHeight)->setText(c.typed);
        page->OnSetMinCarriageHeight();
        // Waited for only where a frame is due; a cancelled case would just use up the two
        // seconds.
        if (!c.sent.empty()) {
            ASSERT_TRUE(sim->WaitForFrames(0, 1, std::chrono::seconds(2)));
        }
        EXPECT_EQ(Received(), c.sent) << c.typed;
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], "该参数仅在TVQ机型打印网孔布时有效！");
        if (c.result) {
            EXPECT_EQ(boxes.back(), c.result);
        }
    }
}

// The height goes out in 16 bits of pulses: 655.35 mm at 0.01 mm a pulse.
// A height beyond them, or text that is no number, is refused before the
// questions, and nothing is sent.
TEST_F(CSystemSettingMotionControlTest, MinimumCarriageHeightBeyondItsFrameIsRefused) {
    StartBoard("UV_PCIE_V3");
    platform::ScopedClockScale answerFirst(kAnswerFirst);
    Store().CarriageMmPerPulse = 0.01;
    Open(3, "TVQ2513");
    Received();
    // "“小车最低高度限制(仅TVQ)”：请输入一个从 0 到 655.35 的数字。", and without
    // the range for what is no number.
    const std::string range = stelmar_test::Refusal(page->Edit(kMinHeight), "0", "655.35");
    const std::string number = stelmar_test::Refusal(page->Edit(kMinHeight));
    // 655.35 / 0.01 is 65535, the largest 16-bit value, so 655.36 is the first step too far.
    const struct {
        const char* typed;
        std::string box;
    } cases[] = {{"700", range}, {"655.36", range}, {"1e9", range}, {"abc", number}, {"", number}};
    for (const auto& c : cases) {
        boxes.clear();
        AnswerQuestions({platform::IDOK, platform::IDOK});
        page->Edit(kMinHeight)->setText(c.typed);
        page->OnSetMinCarriageHeight();
        // Comparing the whole list shows that the refusal was the only box and neither question
        // came up, even though answers were ready.
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.typed;
        EXPECT_EQ(Received(), Frames{}) << c.typed;
    }
    boxes.clear();
    AnswerQuestions({platform::IDOK, platform::IDOK});
    page->Edit(kMinHeight)->setText("655.35");
    page->OnSetMinCarriageHeight();
    ASSERT_TRUE(sim->WaitForFrames(0, 1, std::chrono::seconds(2)));
    // The upper limit itself is accepted and fills both height bytes with FF.
    EXPECT_EQ(Received(), (Frames{"55 20 60 81 F0 04 06 00 00 FF FF 00 00 00 00"}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "成功");
}

// The questions and the answer come from the language module in use.
TEST_F(CSystemSettingMotionControlTest, MinimumHeightWithoutAnAnswerFails) {
    StartBoard("UV_PCIE_V3");
    // The clock is not slowed in this test, because here the time-out is the result wanted.
    Store().CarriageMmPerPulse = 0.01;
    const struct {
        const char* module;
        const char* first;
        const char* second;
        const char* failed;
    } cases[] = {
        {"StResEng_x64.qm", "This parameter is valid when printing mesh cloth for TVQ machine!",
         "This parameter is set by Vorn debugging personnel. Users are not allowed to set this "
         "parameter at will. Incorrect parameters may cause damage to UV lamps and nozzles！",
         "Fail！Time Out"},
        {"StResTur_x64.qm", "Bu parametre yalnızca TVQ makinesinde file kumaş basılırken geçerlidir!",
         "Bu parametre Vorn ayar personeli tarafından belirlenir. Kullanıcılar bu parametreyi keyfi "
         "olarak değiştirmemelidir. Yanlış parametreler UV lambalarına ve baskı kafalarına zarar "
         "verebilir!",
         "Başarısız! Zaman aşımı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        // Loaded before Open, so the page is created with this language in place.
        ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        Open(3, "TVQ2513");
        sim->SetSilent(true);
        boxes.clear();
        AnswerQuestions({platform::IDOK, platform::IDOK});
        page->Edit(kMinHeight)->setText("1");
        page->OnSetMinCarriageHeight();
        // Two questions and the failure text. Both questions must be answered with OK, or the page
        // would stop before sending.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0], c.first);
        EXPECT_EQ(boxes[1], c.second);
        EXPECT_EQ(boxes[2], c.failed);
    }
}

TEST_F(CSystemSettingMotionControlTest, EditsMarkThePageModifiedWhereTheyShould) {
    Open(3, "ST2513");
    // Filling the controls on creation must not count as an edit.
    EXPECT_FALSE(page->IsModified());
    // The signal is emitted by hand, since setText() does not emit textEdited. This edit leaves
    // the page unmarked, while the one for kXRight marks it.
    page->Edit(kXLeft)->textEdited("1");
    EXPECT_FALSE(page->IsModified());
    page->Edit(kXRight)->textEdited("1");
    EXPECT_TRUE(page->IsModified());
    // Cleared so that the last check can only pass through the click on the check box.
    page->SetModified(false);
    qobject_cast<QCheckBox*>(page->Control(kAlarmWaste))->click();
    EXPECT_TRUE(page->IsModified());
}

}  // namespace
