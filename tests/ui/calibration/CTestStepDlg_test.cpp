// The step calibration dialog driven as the operator does: print mode,
// feather row and values chosen, Apply or OK pressed; then the step tables and
// the settings file are checked, and the test prints it starts.

#include "ui/calibration/CTestStepDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "CaliDialogHome.h"
#include "CaliFakes.h"
#include "TypedSpinBoxes.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"

namespace {

constexpr int kPasses = 3;
constexpr int kFeatherRows = 2;

class CTestStepDlgTest : public CaliDialogHome {
protected:
    void SetUp() override {
        CaliDialogHome::SetUp();
        CGlobalParam& p = *store;
        p.PrintVer = 2;
        p.ColorNo = 4;
        p.GroupNo = 2;
        p.PrinterResolution = 360;
        p.ResolutionList = {"360*360", "720*720"};
        p.Resolution = 0;
        p.PassList = {"2", "4", "6"};
        p.PassID = 0;
        p.ToTalPassList = {"2", "4", "6"};
        p.PrintTypeDisplayList = {"fast", "fine"};
        p.PrintTypeParamList = {"0,0,0", "0,1,0"};
        p.PrintTypeID = 0;
        p.StepPass_FeatherLinesList = {0, 16};
        for (std::vector<int>* list : {&p.StepPass, &p.StepPassMicro, &p.StepPassRoller,
                                       &p.StepPassMicroRoller, &p.StepPass_CW, &p.StepPassMicro_CW})
            list->assign(kPasses * kFeatherRows, 0);
        p.MmPerPulseY = 0.005;
        p.AjustForMmPerPulseY = 0;
        p.MmPerPulseS = 0.005;
    }
    // The step dialog with the second print mode (PASS index 1) and feather row 1.
    void Choose(CTestStepDlg& dialog) {
        dialog.PrintModeList()->setCurrentIndex(1);
        dialog.FeatherList()->setCurrentIndex(1);
    }

    RecordingFrame frame;
    RecordingHost host;
};

TEST_F(CTestStepDlgTest, ApplyWritesTheEntryOfPrintModeAndFeatherRow) {
    ASSERT_EQ(store->GetTotalPassIndex(1), 1);
    CTestStepDlg dialog(&frame, &host);
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
    Choose(dialog);
    dialog.CaliValueBox()->setValue(7);
    dialog.MicroValueBox()->setText("0.0123");  // 49.2 twentieths
    dialog.BaseValueBox()->setValue(-40);
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    ASSERT_TRUE(dialog.ApplyStepValues());
    CGlobalParam& p = *store;
    EXPECT_EQ(p.StepPass, (std::vector<int>{0, 0, 0, 0, 7, 0}));
    EXPECT_EQ(p.StepPassMicro, (std::vector<int>{0, 0, 0, 0, 49, 0}));
    EXPECT_EQ(p.AjustForMmPerPulseY, -40);
    EXPECT_EQ(p.WhiteStepCheckType, 0);
    EXPECT_EQ(SavedValue("StepPass", "P_LIST").substr(0, 11), "0,0,0&0,7,0");
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());

    // Shown again for the same choice: the stored entry, in millimetres of
    // the pulse corrected by the new base value.
    dialog.PrintModeList()->setCurrentIndex(0);
    EXPECT_EQ(dialog.CaliValueBox()->value(), 0);
    dialog.PrintModeList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.CaliValueBox()->value(), 7);
    EXPECT_EQ(dialog.MicroValueBox()->text(),
              QString::asprintf("%.4f", 49 * p.GetMmPerPulseY() / 20));
}

TEST_F(CTestStepDlgTest, NegativeFineValuesRoundAwayFromZero) {
    CTestStepDlg dialog(&frame, &host);
    dialog.MicroValueBox()->setText("-0.0123");
    ASSERT_TRUE(dialog.ApplyStepValues());
    EXPECT_EQ(store->StepPassMicro[0], -49);
}

TEST_F(CTestStepDlgTest, RollerModeTruncatesKeepsTheBaseValueAndShowsWhatItWrote) {
    CGlobalParam& p = *store;
    p.RollerFlatIfInstall = 1;
    p.RollerFlatMode = 1;
    p.AjustForMmPerPulseY = 12;
    CTestStepDlg dialog(&frame, &host);
    Choose(dialog);
    dialog.CaliValueBox()->setValue(-2);
    dialog.MicroValueBox()->setText("0.0123");
    dialog.BaseValueBox()->setValue(99);
    ASSERT_TRUE(dialog.ApplyStepValues());
    EXPECT_EQ(p.StepPassRoller[4], -2);
    EXPECT_EQ(p.StepPassMicroRoller[4], 49);
    EXPECT_EQ(p.StepPass[4], 0);
    EXPECT_EQ(p.AjustForMmPerPulseY, 12);
    dialog.FeatherList()->setCurrentIndex(0);
    dialog.FeatherList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.CaliValueBox()->value(), -2);
    EXPECT_EQ(dialog.MicroValueBox()->text(), "0.0123");
}

TEST_F(CTestStepDlgTest, WhiteModeWritesItsOwnTables) {
    CGlobalParam& p = *store;
    p.IfPrintWhite = 1;
    p.WhiteColorNo = 1;
    CTestStepDlg dialog(&frame, &host);
    ASSERT_TRUE(dialog.WhiteStepCheck()->isEnabled());
    dialog.WhiteStepCheck()->click();
    dialog.WhiteStyleList()->setCurrentIndex(1);  // w = 2: the "_CW" tables
    dialog.CaliValueBox()->setValue(5);
    ASSERT_TRUE(dialog.ApplyStepValues());
    EXPECT_EQ(p.WhiteStepCheckType, 2);
    EXPECT_EQ(p.StepPass_CW[0], 5);
    EXPECT_EQ(p.StepPass[0], 0);
}

TEST_F(CTestStepDlgTest, ARefusedValueWritesNothingAndOkStaysOpen) {
    CGlobalParam& p = *store;
    struct Case {
        const char* why;
        double pulse;
        int ajust;
        size_t steps;
        const char* fine = "0.01";
    };
    for (const Case c :
         {Case{"no Y pulse", 0.0, 0, 6}, Case{"pulse corrected to 0", 0.005, 4000, 6},
          Case{"entry past the list", 0.005, 0, 2},
          Case{"fine value not a number", 0.005, 0, 6, "abc"},
          Case{"fine value empty", 0.005, 0, 6, ""}}) {
        p.MmPerPulseY = c.pulse;
        p.AjustForMmPerPulseY = c.ajust;
        p.StepPass.assign(c.steps, 0);
        CTestStepDlg dialog(&frame, &host);
        Choose(dialog);
        boxes.clear();
        dialog.CaliValueBox()->setValue(9);
        dialog.MicroValueBox()->setText(c.fine);
        dialog.BaseValueBox()->setValue(3);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), 0) << c.why;
        EXPECT_EQ(boxes.size(), 1u) << c.why;
        if (std::string(c.fine) != "0.01" && !boxes.empty()) {
            // "“微调值(毫米)”: please enter a number from -99999 to 99999.": the
            // fine value's range.
            EXPECT_EQ(boxes[0], stelmar_test::Refusal(dialog.MicroValueBox(), "-99999", "99999")) << c.why;
        }
        EXPECT_EQ(p.StepPass, std::vector<int>(c.steps, 0)) << c.why;
        EXPECT_EQ(p.StepPassMicro, std::vector<int>(6, 0)) << c.why;
        EXPECT_EQ(p.AjustForMmPerPulseY, c.ajust) << c.why;
    }
}

TEST_F(CTestStepDlgTest, TestButtonsPrintWithTheStoredTables) {
    CGlobalParam& p = *store;
    p.IfPrintWhite = 1;
    p.WhiteColorNo = 1;
    CTestStepDlg dialog(&frame, &host);
    Choose(dialog);
    dialog.WhiteStepCheck()->click();
    dialog.WhiteStyleList()->setCurrentIndex(2);
    dialog.OnPrint();
    dialog.OnEffect();
    dialog.OnCheck();
    p.IsDebug = 1;
    dialog.OnCheck();
    ASSERT_EQ(host.started.size(), 4u);
    const int types[] = {2, 3, 4, 15};
    for (size_t i = 0; i < 4; ++i) {
        const StartedPrint& s = host.started[i];
        EXPECT_EQ(s.type, types[i]);
        EXPECT_EQ(s.pass, 1);
        EXPECT_EQ(s.speed, -1);
        EXPECT_EQ(s.resolution, -1);
        // Print and effect feed by the plain tables of row 0; the check by
        // the tables and row chosen.
        EXPECT_EQ(s.tableSet, i < 2 ? 0 : 3) << i;
        EXPECT_EQ(s.feather, i < 2 ? 0 : 1) << i;
    }
    // The step values typed are not applied by a print.
    EXPECT_EQ(p.WhiteStepCheckType, 0);
}

TEST_F(CTestStepDlgTest, LinksAskForTheirDialogsAfterApplying) {
    {
        CTestStepDlg dialog(&frame, &host);
        dialog.CaliValueBox()->setValue(4);
        emit dialog.findChild<QLabel*>("horiLink")->linkActivated("#");
        EXPECT_EQ(dialog.RequestedFrameCommand(), CTestStepDlg::kShowCalibration);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(store->StepPass[0], 4);
    }
    CTestStepDlg dialog(&frame, &host);
    emit dialog.findChild<QLabel*>("caliFileLink")->linkActivated("#");
    EXPECT_EQ(dialog.RequestedFrameCommand(), CTestStepDlg::kCaliFile);
    EXPECT_FALSE(dialog.WholeFlatLink()->isVisibleTo(&dialog));
    store->PrintVer = 5;
    CTestStepDlg five(&frame, &host);
    EXPECT_TRUE(five.WholeFlatLink()->isVisibleTo(&five));
}

TEST_F(CTestStepDlgTest, CtrlKeysRunTheFrameCommandsAndArrowsJog) {
    CTestStepDlg dialog(&frame, &host);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.CaliValueBox()->setFocus();
    dialog.CaliValueBox()->setValue(3);
    const struct {
        Qt::Key key;
        const char* call;
    } keys[] = {{Qt::Key_P, "print"},
                {Qt::Key_C, "cancel"},
                {Qt::Key_R, "reset"},
                {Qt::Key_B, "return"},
                {Qt::Key_L, "flash"}};
    for (const auto& k : keys) {
        frame.calls.clear();
        QTest::keyPress(dialog.CaliValueBox(), k.key, Qt::ControlModifier);
        // Ctrl goes down first; the letter runs its command, then goes on
        // to the jog keys.
        const std::vector<std::string> expected = {"down 17", k.call,
                                                   "down " + std::to_string(k.key)};
        EXPECT_EQ(frame.calls, expected);
        QTest::keyRelease(dialog.CaliValueBox(), k.key, Qt::ControlModifier);
    }
    frame.calls.clear();
    QTest::keyClick(dialog.CaliValueBox(), Qt::Key_Up);
    EXPECT_EQ(dialog.CaliValueBox()->value(), 3);  // the arrow jogs, it does not step
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"down 38", "up 38"}));
    dialog.hide();
}

}  // namespace

namespace {

// A value typed key by key beyond its box's range shows as typed and is
// refused with the range: nothing is stored and the dialog stays open.
TEST_F(CTestStepDlgTest, AValueTypedBeyondItsBoxIsRefusedWithTheRange) {
    CGlobalParam& p = *store;
    struct Case {
        const char* typed;
        bool base;
        const char* low;
        const char* high;
    };
    for (const Case c : {Case{"150", false, "-120", "120"}, Case{"-121", false, "-120", "120"},
                         Case{"", false, "-120", "120"}, Case{"100000", true, "-99999", "99999"}}) {
        SCOPED_TRACE(c.typed);
        CTestStepDlg dialog(&frame, &host);
        Choose(dialog);
        QAbstractSpinBox* box =
            c.base ? static_cast<QAbstractSpinBox*>(dialog.BaseValueBox()) : dialog.CaliValueBox();
        TypeInto(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        boxes.clear();
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(boxes, std::vector<std::string>{RangeRefusal(box, c.low, c.high)});
        EXPECT_EQ(p.StepPass, std::vector<int>(kPasses * kFeatherRows, 0));
        EXPECT_EQ(p.AjustForMmPerPulseY, 0);
    }
    // Within the range, taken as typed; the base value beyond the arrows'
    // 2000 is the store's to keep.
    CTestStepDlg dialog(&frame, &host);
    Choose(dialog);
    TypeInto(dialog.CaliValueBox(), "-120");
    TypeInto(dialog.BaseValueBox(), "2500");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(p.StepPass[kPasses + 1], -120);
    EXPECT_EQ(p.AjustForMmPerPulseY, 2500);
}

}  // namespace
