// The calibration workbench driven as the operator does: values typed into
// its boxes and panels, Apply pressed; then the store, the settings file and
// the calibration-set file are checked. Its test buttons are checked against
// a host that writes down what reached the gate and the worker.

#include "ui/calibration/CDialogCalibrationMuti.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "CaliDialogHome.h"
#include "CaliFakes.h"
#include "TypedSpinBoxes.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CaliTestHost.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"
#include "ui/printsettings/CDialogInputConfirm.h"
#include "TestPaths.h"

namespace {

using Started = StartedPrint;

constexpr int kHeads = 8;

// The entries the test's tables hold; a loaded set pads its lists.
std::vector<int> First(const std::vector<int>& list) {
    return {list.begin(), list.begin() + std::min<size_t>(6, list.size())};
}
constexpr int kPasses = 3;
constexpr int kFeatherRows = 2;

class WorkbenchTest : public CaliDialogHome {
protected:
    void SetUp() override {
        CaliDialogHome::SetUp();
        CGlobalParam& p = *store;
        p.PrintVer = 2;  // the Kt family prints every workbench test
        p.ColorNo = 4;
        p.WhiteColorNo = 0;
        p.GroupNo = 2;
        p.HeadHoleNo = 512;
        p.HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0", "0,1", "1,1", "2,1", "3,1"};
        p.ToTalPassList = {"2", "4", "6"};
        p.StepPass_FeatherLinesList = {0, 16};
        for (std::vector<int>* list :
             {&p.StepPass, &p.StepPassMicro, &p.StepPassRoller, &p.StepPassMicroRoller})
            list->assign(kPasses * kFeatherRows, 0);
        p.HoriPrintResolutionList = {"360", "720"};
        p.SpeedDisplayList = {"Low", "Mid", "High"};
        p.LanguageList = {"CHS", "ENG", "TUR"};
        p.Language = 1;
        p.Speed = 0;
        p.BitsPerPixel = 1;
        p.HoriTestHeightIndex = 0;
        p.MmPerPulseY = 0.0423;
        p.AjustForMmPerPulseY = 0;
        p.VerErr.assign(kHeads, 0);
        for (HoriErrTable* t :
             {&p.HoriPositiveErr, &p.HoriNagetiveErr, &p.HoriPositiveErr01, &p.HoriNagetiveErr01})
            for (auto& row : *t) row.assign(kHeads, 0);
        p.VerErr = {1, 2, 3, 4, 1, 2, 3, 4};
        ASSERT_TRUE(p.SaveCaliSet("PET"));
        p.VerErr = {9, 9, 9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(p.SaveCaliSet("Glass"));
        p.CaliFileCurIndex = 0;
    }

    std::string SetValue(const std::string& set, const std::string& key) {
        CIniFile file("Test/P_CALI.ini");
        return file.GetString(set + "_TestParameters", key);
    }

    // The workbench and the host it prints through.
    std::unique_ptr<CDialogCalibrationMuti> Open() {
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        return std::make_unique<CDialogCalibrationMuti>(std::move(recording));
    }

    RecordingHost* host = nullptr;
};

TEST_F(WorkbenchTest, OpensOnTheSelectedSetWithApplyDisabled) {
    auto dialog = Open();
    ASSERT_EQ(dialog->MediaList()->count(), 2);
    EXPECT_EQ(dialog->MediaList()->currentText(), "PET");
    // The set PET was loaded: the boxes show its channels' group-0 values.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dialog->VerticalBox(k)->value(), k + 1) << k;
    EXPECT_FALSE(dialog->VerticalBox(4)->isEnabled());
    EXPECT_EQ(dialog->VerticalHeader(0)->text(), "K");
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
    EXPECT_EQ(dialog->SpeedList()->count(), 3);
    EXPECT_EQ(dialog->ResolutionList()->currentText(), "360");
    EXPECT_FALSE(
        dialog->TestButtonAt(CDialogCalibrationMuti::kWhiteHori)->isVisibleTo(dialog.get()));
    dialog->CaliValueBox()->setValue(3);
    EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
}

TEST_F(WorkbenchTest, ApplyStoresTheChangedValuesAndSavesTheSet) {
    auto dialog = Open();
    dialog->PassList()->setCurrentIndex(1);
    dialog->FeatherList()->setCurrentIndex(1);
    dialog->CaliValueBox()->setValue(7);
    dialog->MicroValueBox()->setText("0.1");
    dialog->BaseValueBox()->setValue(10);
    dialog->VerticalBox(2)->setValue(-5);
    // Forward panel: channel 1 (row 1), head group 1.
    dialog->Panels()->Forward()->Cell(1, 1)->setValue(6);
    dialog->Panels()->Reverse()->Cell(3, 0)->setValue(-4);
    ASSERT_TRUE(dialog->OnApply());

    CGlobalParam& p = *store;
    // Pass 1 of feather row 1: entry 1 + 1 x 3.
    EXPECT_EQ(First(p.StepPass), (std::vector<int>{0, 0, 0, 0, 7, 0}));
    EXPECT_EQ(First(p.StepPassMicro), (std::vector<int>{0, 0, 0, 0, 47, 0}));
    EXPECT_EQ(p.AjustForMmPerPulseY, 10);
    EXPECT_EQ(p.WhiteStepCheckType, 0);
    EXPECT_EQ(p.VerErr, (std::vector<int>{1, 2, -5, 4, 1, 2, -5, 4}));
    EXPECT_EQ(p.HoriPositiveErr[0][p.FindHeadIndex(1, 1)], 6);
    EXPECT_EQ(p.HoriNagetiveErr[0][p.FindHeadIndex(3, 0)], -4);
    // The stored 1-bit copy follows the working row.
    EXPECT_EQ(p.HoriPositiveErr01[0][p.FindHeadIndex(1, 1)], 6);
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());

    // The selected set and the settings hold them; the other set does not.
    EXPECT_EQ(SetValue("PET", "VerErr"), "1&2&-5&4&1&2&-5&4");
    EXPECT_EQ(SetValue("Glass", "VerErr"), "9&9&9&9&9&9&9&9");
    EXPECT_EQ(SetValue("PET", "StepPass").substr(0, 11), "0,0,0&0,7,0");
    EXPECT_EQ(SavedValue("VerErr", "P_LIST"), "1&2&-5&4&1&2&-5&4");
}

TEST_F(WorkbenchTest, ApplyLeavesTheHeadsOfUnchangedBoxesAlone) {
    CGlobalParam& p = *store;
    // Group 1 of each channel differs from group 0.
    p.VerErr = {1, 2, 3, 4, 11, 12, 13, 14};
    ASSERT_TRUE(p.SaveCaliSet("PET"));
    auto dialog = Open();
    dialog->VerticalBox(1)->setValue(7);
    ASSERT_TRUE(dialog->OnApply());
    EXPECT_EQ(p.VerErr, (std::vector<int>{1, 7, 3, 4, 11, 7, 13, 14}));
    // A second Apply without a change writes nothing more.
    p.VerErr[5] = 12;
    ASSERT_TRUE(dialog->OnApply());
    EXPECT_EQ(p.VerErr[5], 12);
}

TEST_F(WorkbenchTest, ARefusedValueWritesNothing) {
    CGlobalParam& p = *store;
    struct Case {
        const char* why;
        double mmPerPulseY;
        int ajust;
        const char* fine = "0.1";
    };
    // No Y pulse length to convert the fine value with, or no fine value.
    for (const Case c : {Case{"no pulse", 0.0, 0}, Case{"pulse corrected to 0", 0.0423, 4000},
                         Case{"fine value not a number", 0.0423, 0, "abc"}}) {
        p.MmPerPulseY = c.mmPerPulseY;
        p.AjustForMmPerPulseY = c.ajust;
        p.VerErr = {1, 2, 3, 4, 1, 2, 3, 4};
        ASSERT_TRUE(p.SaveCaliSet("PET"));
        auto dialog = Open();
        const std::vector<int> steps = p.StepPass;
        const std::vector<int> verErr = p.VerErr;
        boxes.clear();
        dialog->CaliValueBox()->setValue(9);
        dialog->MicroValueBox()->setText(c.fine);
        dialog->VerticalBox(0)->setValue(50);
        dialog->Panels()->Forward()->Cell(1, 0)->setValue(8);
        EXPECT_FALSE(dialog->OnApply()) << c.why;
        EXPECT_EQ(boxes.size(), 1u) << c.why;
        if (std::string(c.fine) != "0.1" && !boxes.empty()) {
            // "“微调值(毫米)”: please enter a number from -120 to 120.": the fine
            // value's range.
            EXPECT_EQ(boxes[0], stelmar_test::Refusal(dialog->MicroValueBox(), "-120", "120")) << c.why;
        }
        EXPECT_EQ(p.StepPass, steps) << c.why;
        EXPECT_EQ(p.VerErr, verErr) << c.why;
        EXPECT_EQ(p.HoriPositiveErr[0][p.FindHeadIndex(1, 0)], 0) << c.why;
        EXPECT_EQ(p.AjustForMmPerPulseY, c.ajust) << c.why;
        EXPECT_EQ(SetValue("PET", "VerErr"), "1&2&3&4&1&2&3&4") << c.why;
        EXPECT_TRUE(dialog->ApplyButton()->isEnabled()) << c.why;
    }
}

TEST_F(WorkbenchTest, AStepEntryPastItsListIsRefused) {
    CGlobalParam& p = *store;
    auto dialog = Open();
    p.StepPass.resize(2);
    dialog->PassList()->setCurrentIndex(2);
    dialog->CaliValueBox()->setValue(5);
    EXPECT_FALSE(dialog->OnApply());
    EXPECT_EQ(p.StepPass.size(), 2u);
}

TEST_F(WorkbenchTest, TheRollerTableTruncatesAndKeepsTheBaseValue) {
    CGlobalParam& p = *store;
    p.RollerFlatIfInstall = 1;
    p.RollerFlatMode = 1;
    p.MmPerPulseS = 0.05;
    auto dialog = Open();
    dialog->CaliValueBox()->setValue(-3);
    dialog->MicroValueBox()->setText("-0.11975");  // -47.9 twentieths
    dialog->BaseValueBox()->setValue(25);
    ASSERT_TRUE(dialog->OnApply());
    EXPECT_EQ(p.StepPassRoller[0], -3);
    EXPECT_EQ(p.StepPassMicroRoller[0], -47);
    EXPECT_EQ(p.StepPass[0], 0);
    EXPECT_EQ(p.AjustForMmPerPulseY, 0);
}

TEST_F(WorkbenchTest, MediaSelectionLoadsOnlyAnotherSet) {
    CGlobalParam& p = *store;
    auto dialog = Open();
    // The list dropped down on Glass earlier, PET is loaded: coming back to
    // PET by the keyboard must not reload PET over the values in use, and
    // choosing Glass loads Glass.
    dialog->MediaList()->setCurrentIndex(1);
    dialog->OnMediaDropDown();
    dialog->MediaList()->setCurrentIndex(0);
    p.VerErr.assign(kHeads, 5);
    dialog->OnMediaSelChange(0);
    EXPECT_EQ(p.VerErr, std::vector<int>(kHeads, 5));
    EXPECT_EQ(p.CaliFileCurIndex, 0);
    dialog->MediaList()->setCurrentIndex(1);
    dialog->OnMediaSelChange(1);
    EXPECT_EQ(p.VerErr, std::vector<int>(kHeads, 9));
    EXPECT_EQ(p.CaliFileCurIndex, 1);
    EXPECT_EQ(dialog->VerticalBox(0)->value(), 9);
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
}

TEST_F(WorkbenchTest, DeletingTheLastSetSelectsThePreviousOne) {
    CGlobalParam& p = *store;
    auto dialog = Open();
    dialog->MediaList()->setCurrentIndex(1);
    dialog->OnMediaSelChange(1);
    dialog->OnDeleteMedia();  // the question is answered OK
    ASSERT_EQ(dialog->MediaList()->count(), 1);
    EXPECT_EQ(p.CaliFileCurIndex, 0);
    EXPECT_EQ(p.VerErr, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    dialog->OnDeleteMedia();
    EXPECT_EQ(dialog->MediaList()->count(), 0);
    EXPECT_EQ(dialog->MediaList()->currentIndex(), -1);
    EXPECT_EQ(p.CaliFileCurIndex, 0) << "no set: the index the store had stays";
    // Without a set, Apply saves the settings only, and no index the key
    // cannot hold.
    dialog->VerticalBox(1)->setValue(12);
    ASSERT_TRUE(dialog->OnApply());
    EXPECT_EQ(SavedValue("VerErr", "P_LIST"), "1&12&3&4&1&12&3&4");
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "0");
}

TEST_F(WorkbenchTest, AddMediaTakesOnlyANewNameTheFileCanKeep) {
    CGlobalParam& p = *store;
    auto dialog = Open();
    auto addNamed = [&](const char* name) {
        QTimer::singleShot(0, dialog.get(), [name] {
            auto* prompt = qobject_cast<CDialogInputConfirm*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            prompt->Edit()->setText(QString::fromUtf8(name));
            prompt->OnOK();
        });
        boxes.clear();
        dialog->OnAddMedia();
    };
    addNamed("");
    EXPECT_EQ(boxes, (std::vector<std::string>{"请输入名称"}));
    addNamed("PET");
    EXPECT_EQ(boxes, (std::vector<std::string>{"名称已经存在"}));
    addNamed("a&b");
    EXPECT_EQ(boxes.size(), 1u);  // the store's own reason
    EXPECT_EQ(dialog->MediaList()->count(), 2);
    p.VerErr.assign(kHeads, 6);
    addNamed("Vinyl");
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(dialog->MediaList()->count(), 3);
    EXPECT_EQ(dialog->MediaList()->currentText(), "Vinyl");
    EXPECT_EQ(p.CaliFileCurIndex, 2);
    EXPECT_EQ(SetValue("Vinyl", "VerErr"), "6&6&6&6&6&6&6&6");
}

TEST_F(WorkbenchTest, CopyToMediaOverwritesTheChosenSetOnly) {
    CGlobalParam& p = *store;
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(stelmar_test::BinDir() + "/StResEng_x64.qm"));
    auto dialog = Open();
    p.VerErr.assign(kHeads, 4);
    dialog->OnCopyMediaChosen(0);  // the selected media itself: nothing asked
    EXPECT_TRUE(boxes.empty());
    dialog->OnCopyMediaChosen(1);  // OK
    EXPECT_EQ(boxes.back(), "if use PET data replace Glass?");
    EXPECT_EQ(SetValue("Glass", "VerErr"), "4&4&4&4&4&4&4&4");
    // The selected set is loaded again into the store.
    EXPECT_EQ(p.VerErr, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(SetValue("PET", "VerErr"), "1&2&3&4&1&2&3&4");
}

TEST_F(WorkbenchTest, CopyToSpeedWritesTheOtherRowAndKeepsTheSpeed) {
    CGlobalParam& p = *store;
    platform::qt::LanguageModule english;
    ASSERT_TRUE(english.Load(stelmar_test::BinDir() + "/StResEng_x64.qm"));
    auto dialog = Open();
    dialog->Panels()->Forward()->Cell(2, 0)->setValue(11);
    dialog->OnCopySpeedChosen(2);  // OK
    // Row of speed 2 at resolution 0: 2 x 2 + 0.
    EXPECT_EQ(p.HoriPositiveErr[4][p.FindHeadIndex(2, 0)], 11);
    EXPECT_EQ(p.HoriPositiveErr[0][p.FindHeadIndex(2, 0)], 0);
    EXPECT_EQ(p.Speed, 0);
    EXPECT_EQ(boxes.back(), "if use Low data replace High?");
}

// The copy question comes from the language module in use (Chinese without
// one), the English as it always read.
TEST_F(WorkbenchTest, TheCopyQuestionInTheLanguageInUse) {
    const struct {
        const char* module;
        int language;
        const char* question;
    } cases[] = {
        {"", 0, "是否将 PET 的数据保存到 Glass?"},
        {"StResEng_x64.qm", 1, "if use PET data replace Glass?"},
        {"StResTur_x64.qm", 2, "PET verileri Glass yerine kullanılsın mı?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        }
        store->Language = c.language;
        auto dialog = Open();
        boxes.clear();
        dialog->OnCopyMediaChosen(1);
        EXPECT_EQ(boxes, (std::vector<std::string>{c.question}));
    }
}

TEST_F(WorkbenchTest, ResetZeroesOnlyThePanelOnShow) {
    auto dialog = Open();
    dialog->Panels()->Forward()->Cell(1, 0)->setValue(4);
    dialog->Panels()->Reverse()->Cell(1, 0)->setValue(5);
    dialog->Panels()->Tabs()->setCurrentIndex(1);
    dialog->OnReset();
    EXPECT_EQ(dialog->Panels()->Forward()->Cell(1, 0)->value(), 4);
    EXPECT_EQ(dialog->Panels()->Reverse()->Cell(1, 0)->value(), 0);
}

TEST_F(WorkbenchTest, TestButtonsReachTheirStarters) {
    CGlobalParam& p = *store;
    auto dialog = Open();
    dialog->ResolutionList()->setCurrentIndex(1);
    dialog->SpeedList()->setCurrentIndex(2);
    dialog->GreyList()->setCurrentIndex(1);
    dialog->PassList()->setCurrentIndex(2);
    dialog->FeatherList()->setCurrentIndex(1);

    dialog->OnTestButton(CDialogCalibrationMuti::kNozzle);
    EXPECT_FALSE(dialog->TestButtonAt(CDialogCalibrationMuti::kNozzle)->isEnabled());
    EXPECT_TRUE(dialog->TestButtonAt(CDialogCalibrationMuti::kTilt)->isEnabled());
    EXPECT_EQ(host->frameTests, std::vector<int>{6});

    EXPECT_EQ(
        CDialogCalibrationMuti::MenuCommandsOf(4),
        (std::vector<int>{CDialogCalibrationMuti::kMenuPrint, CDialogCalibrationMuti::kMenuCheck}));
    EXPECT_EQ(CDialogCalibrationMuti::MenuCommandsOf(7).size(), 3u);

    struct Case {
        int button;
        int command;
        Started expected;
    };
    const Case cases[] = {
        {6, CDialogCalibrationMuti::kMenuPrint, {0, 2, -1, 720, 2, 0, 0}},
        {6, CDialogCalibrationMuti::kMenuEffect, {1, 2, -1, 720, 2, 0, 0}},
        {6, CDialogCalibrationMuti::kMenuCheck, {14, 2, -1, 720, 2, 0, 0}},
        {4, CDialogCalibrationMuti::kMenuPrint, {2, -1, 2, -1, -1, 0, 0}},
        // The check reads the tables of the feather row shown.
        {4, CDialogCalibrationMuti::kMenuCheck, {4, -1, 2, -1, -1, 0, 1}},
    };
    // The menus are opened by the buttons; here their commands are given
    // directly, naming the button that opened the menu. A pattern the Kt
    // family does not print yet is refused before the gate.
    const auto kt = TestFactoryRegistry::Create(workbench_family::kKt);
    ASSERT_NE(kt, nullptr);
    for (const Case& c : cases) {
        host->started.clear();
        host->noPattern = 0;
        dialog->OnMenuCommandFor(c.button, c.command);
        if (!kt->Serves(c.expected.type)) {
            EXPECT_EQ(host->noPattern, 1) << c.expected.type;
            EXPECT_TRUE(host->started.empty());
            continue;
        }
        ASSERT_EQ(host->started.size(), 1u) << c.button << " " << c.command;
        const Started& s = host->started.front();
        EXPECT_EQ(s.type, c.expected.type);
        EXPECT_EQ(s.speed, c.expected.speed);
        EXPECT_EQ(s.pass, c.expected.pass);
        EXPECT_EQ(s.resolution, c.expected.resolution);
        EXPECT_EQ(s.bits, c.expected.bits);
        EXPECT_EQ(s.tableSet, c.expected.tableSet);
        EXPECT_EQ(s.feather, c.expected.feather);
    }
    p.IsDebug = 1;
    host->started.clear();
    dialog->OnMenuCommandFor(4, CDialogCalibrationMuti::kMenuCheck);
    ASSERT_EQ(host->started.size(), 1u);
    EXPECT_EQ(host->started.front().type, 15);
}

// Every family the workbench's trees name is now printed, so a layout without
// one no longer comes from these starters (the main window's commands still
// refuse one before the gate); the gate refusing starts nothing.
TEST_F(WorkbenchTest, TheGateRefusingStartsNothing) {
    CGlobalParam& p = *store;
    p.PrintVer = 2;
    auto dialog = Open();
    host->gateOpen = false;
    dialog->OnMenuCommandFor(4, CDialogCalibrationMuti::kMenuPrint);
    EXPECT_EQ(host->gateAsked, 1);
    EXPECT_EQ(host->noPattern, 0);
    EXPECT_TRUE(host->started.empty());
}

TEST_F(WorkbenchTest, ArrowKeysAndTheWheelChangeNothing) {
    auto dialog = Open();
    dialog->show();
    dialog->CaliValueBox()->setValue(3);
    dialog->CaliValueBox()->setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(dialog->CaliValueBox(), &up);
    EXPECT_EQ(dialog->CaliValueBox()->value(), 3);
    // Enter hides the window; nothing is applied.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &enter);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(store->StepPass[0], 0);
}

}  // namespace

namespace {

// Every box of the workbench typed key by key beyond its range, or rubbed
// out, shows as typed and offers Apply as any change does; the Apply button
// refuses it with the range and writes nothing.
TEST_F(WorkbenchTest, ABoxTypedBeyondItsRangeIsRefusedWithTheRange) {
    CGlobalParam& p = *store;
    p.VerErr = {1, 2, 3, 4, 1, 2, 3, 4};
    ASSERT_TRUE(p.SaveCaliSet("PET"));
    struct Case {
        const char* box;
        const char* typed;
        const char* low;
        const char* high;
    };
    const Case cases[] = {{"step", "150", "-120", "120"},     {"base", "100000", "-99999", "99999"},
                          {"vertical", "500", "-100", "100"}, {"forward", "500", "-100", "100"},
                          {"reverse", "-101", "-100", "100"}, {"step", "", "-120", "120"},
                          {"base", "", "-99999", "99999"},    {"vertical", "", "-100", "100"},
                          {"forward", "", "-100", "100"},     {"reverse", "", "-100", "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto dialog = Open();
        QAbstractSpinBox* box =
            std::string(c.box) == "step"   ? static_cast<QAbstractSpinBox*>(dialog->CaliValueBox())
            : std::string(c.box) == "base" ? dialog->BaseValueBox()
            : std::string(c.box) == "vertical" ? dialog->VerticalBox(1)
            : std::string(c.box) == "forward"  ? dialog->Panels()->Forward()->Cell(1, 0)
                                               : dialog->Panels()->Reverse()->Cell(1, 0);
        const std::vector<int> steps = p.StepPass;
        const auto forward = p.HoriPositiveErr;
        const auto reverse = p.HoriNagetiveErr;
        TypeInto(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        boxes.clear();
        ASSERT_TRUE(dialog->ApplyButton()->isEnabled()) << "the change offers Apply";
        dialog->ApplyButton()->click();
        EXPECT_EQ(boxes, std::vector<std::string>{RangeRefusal(box, c.low, c.high)});
        EXPECT_EQ(p.StepPass, steps);
        EXPECT_EQ(p.AjustForMmPerPulseY, 0);
        EXPECT_EQ(p.VerErr, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
        EXPECT_EQ(p.HoriPositiveErr, forward);
        EXPECT_EQ(p.HoriNagetiveErr, reverse);
        EXPECT_EQ(SetValue("PET", "VerErr"), "1&2&3&4&1&2&3&4");
    }
}

}  // namespace
