#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintSettingsStandIn.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/IniProfile.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "ui/printsettings/CDlgSetupProTab.h"
#include "ui/printsettings/CPrintSetupControl.h"
#include "ui/printsettings/CPrintSetupPro.h"
#include "platform/qt/RefusalText.h"
#include "TestPaths.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

// The panes of the sample model (carriage at 0.0025 mm per step) against the
// stand-in, whose lift reports position 5000 and moves to what it is told.
class PaneTest : public StoreTest {
protected:
    PaneTest() {
        frame.device = board.pcie.get();
        param->CarriageMmPerPulse = 0.01;
        param->MaxOrigin = 10;
        param->MaxPrintWidth = 1000;
        param->PrintVer = 3;
        param->IfUseLocatPins = 0;
    }
    ~PaneTest() override {
        pane.reset();
        MaskConfigSet::DestroyInstance();
    }
    template <typename T>
    T* Find(const char* name) {
        T* control = pane->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* name, const QString& text) { Find<QLineEdit>(name)->setText(text); }
    void Press(const char* name) { Find<QPushButton>(name)->click(); }
    // The store as a restart would find it.
    void Reload() {
        param->ClearLists();
        param->LoadParam();
    }
    static std::string F(const char* head) { return BoardStandIn::F(head); }

    // The clock at its own pace: each answer of the stand-in gets the whole
    // second the panes wait for it, which a loaded machine may need.
    BoardStandIn board;
    FakeDialogFrame frame;
    RecordedBoxes boxes;
    std::unique_ptr<QWidget> pane;
};

class ValuePaneTest : public PaneTest {
protected:
    CPrintSetupPro* Open() {
        auto* value = new CPrintSetupPro(nullptr, &frame);
        pane.reset(value);
        pane->show();
        return value;
    }
};

TEST_F(ValuePaneTest, TheOriginIsCutCheckedStoredAndSavedAtOnce) {
    param->OriginPos = 100;
    CPrintSetupPro* value = Open();
    EXPECT_EQ(Find<QLineEdit>("originX")->text(), "100");
    Type("originX", "12.3456");
    ASSERT_TRUE(value->ApplySettings(false));
    EXPECT_EQ(Find<QLineEdit>("originX")->text(), "12.345");
    Reload();
    EXPECT_DOUBLE_EQ(param->OriginPos, 12.345);
    param->MaxOrigin = 10;
    param->MaxPrintWidth = 1000;

    Type("originX", "5");  // below MaxOrigin
    EXPECT_FALSE(value->ApplySettings(false));
    // The field's refusal, naming it and the print area: "“X原点”: … from 10 to 1010."
    EXPECT_EQ(boxes.texts, Lines{stelmar_test::Refusal(Find<QLineEdit>("originX"), "10", "1010")});
    EXPECT_NE(boxes.texts.front().find("X原点"), std::string::npos);
    EXPECT_DOUBLE_EQ(param->OriginPos, 12.345);
    Type("originX", "1010");  // MaxOrigin + MaxPrintWidth
    EXPECT_TRUE(value->ApplySettings(false));
    EXPECT_DOUBLE_EQ(param->OriginPos, 1010);
}

TEST_F(ValuePaneTest, LeavingAnEditAppliesOnceEvenWhenRefused) {
    param->OriginPos = 100;
    Open();
    auto* edit = Find<QLineEdit>("originX");
    auto focusOut = [edit] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    };
    // The refusal box takes the focus from the edit once more.
    int shown = 0;
    const auto previous = platform::SetMessageBoxHandler([&](const std::string&, const std::string&, unsigned) {
        ++shown;
        focusOut();
        return platform::IDOK;
    });
    Type("originX", "1");
    focusOut();
    platform::SetMessageBoxHandler(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(param->OriginPos, 100);
}

// A refused X is shown as not applied: the edit shows the store's origin
// again, and leaving the edit once more asks nothing; a refused head choice
// is unticked again.
TEST_F(ValuePaneTest, ARefusedValueIsRestoredAndAskedOnce) {
    param->OriginPos = 100;
    param->WhiteColorNo = 2;
    param->IfPrintWhite = 0;
    Open();
    auto* edit = Find<QLineEdit>("originX");
    auto focusOut = [edit] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    };
    Type("originX", "1");
    focusOut();
    EXPECT_EQ(boxes.texts, Lines{stelmar_test::Refusal(edit, "10", "1010")});
    EXPECT_EQ(edit->text(), "100");
    EXPECT_DOUBLE_EQ(param->OriginPos, 100);
    focusOut();
    focusOut();
    EXPECT_EQ(boxes.texts.size(), 1u);

    // A store origin below the minimum refuses the head choice as well.
    param->OriginPos = 5;
    static_cast<CPrintSetupPro*>(pane.get())->UpdateFromSettings();
    Find<QCheckBox>("printWhite")->click();
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(Find<QCheckBox>("printWhite")->isChecked());
    EXPECT_EQ(param->IfPrintWhite, 0);
    focusOut();
    EXPECT_EQ(boxes.texts.size(), 2u);

    // A new change is asked about again.
    Type("originX", "2");
    focusOut();
    EXPECT_EQ(boxes.texts.size(), 3u);
    EXPECT_EQ(edit->text(), "5");

    // Text that is no number is refused the same way: once, and restored.
    Type("originX", "abc");
    focusOut();
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts.back(), stelmar_test::Refusal(edit, "10", "1010"));
    EXPECT_EQ(edit->text(), "5");
    focusOut();
    EXPECT_EQ(boxes.texts.size(), 4u);
    EXPECT_DOUBLE_EQ(param->OriginPos, 5);
}

// Every sample model, as a fresh program folder has it, takes a change of
// the origin, the heads and the carriage height in the value pane.
TEST_F(ValuePaneTest, EverySampleModelTakesChangesFromItsDefaults) {
    namespace fs = std::filesystem;
    std::vector<std::string> models;
    for (const auto& entry : fs::directory_iterator(home.Home() + "/cfg"))
        if (entry.path().extension() == ".ini") models.push_back(entry.path().filename().string());
    ASSERT_GE(models.size(), 10u);
    // The store as the program folder has it, without the fixture's values;
    // the board's reader, which reaches the store, waits meanwhile.
    board.reader.reset();
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    board.reader = std::make_unique<SettingsReplyReader>(*board.pcie);
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        pane.reset();
        const std::string printer =
            platform::ReadIniValue(home.Home() + "/cfg/" + model, "SYSTEM_LIST", "PrinterList").value_or("");
        if (param->PrinterIni != model) {
            ASSERT_TRUE(param->SwitchPrinterModel(printer)) << printer;
        }
        ASSERT_EQ(param->PrinterIni, model);
        const double origin = param->OriginPos;
        CPrintSetupPro* value = Open();
        boxes.texts.clear();
        EXPECT_TRUE(value->ApplySettings(true));
        Type("originX", QString::number(origin + 1));
        if (Find<QLineEdit>("height")->isEnabled()) Type("height", "5");
        EXPECT_TRUE(value->ApplySettings(false));
        if (Find<QCheckBox>("printWhite")->isEnabled()) Find<QCheckBox>("printWhite")->click();
        EXPECT_EQ(boxes.texts, Lines{});
        EXPECT_DOUBLE_EQ(param->OriginPos, origin + 1);
        // A roller-flat machine takes its origin from the mode's key at load.
        if (param->RollerFlatIfInstall == 1) continue;
        Reload();
        EXPECT_DOUBLE_EQ(param->OriginPos, origin + 1);
    }
}

TEST_F(ValuePaneTest, WhiteBoxesFollowTheWhiteCountAndTheHeadsAreWritten) {
    param->WhiteColorNo = 2;
    param->IfPrintWhite = 0;
    Open();
    EXPECT_FALSE(Find<QCheckBox>("white1")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("whiteStyle")->isEnabled());
    Find<QCheckBox>("printWhite")->click();
    EXPECT_TRUE(Find<QCheckBox>("white1")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("white2")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("white3")->isEnabled());
    EXPECT_EQ(param->IfPrintWhite, 1);
    Find<QCheckBox>("white2")->click();  // off: white channel 7 (heads 14, 15)
    Find<QCheckBox>("colour")->click();  // off: channels 0-5
    Reload();
    EXPECT_EQ(param->IsPrinted, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(param->IfPrintWhite, 1);
}

TEST_F(ValuePaneTest, CwcModeStoresTheStyleAsCwcModeStyle) {
    param->ColorNo = 5;
    param->WhiteColorNo = 1;
    param->GroupNo = 4;
    param->PrintHeadRowCWCMode = 1;
    param->IfPrintWhite = 1;
    param->HeadArrayOrder.clear();
    for (int c = 0; c < 5; ++c)
        for (int g = 0; g < 4; ++g) param->HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
    Open();
    auto* style = Find<QComboBox>("whiteStyle");
    style->setCurrentIndex(1);
    emit style->activated(1);
    EXPECT_EQ(param->WhiteHeadPrintStyle, 4);
    EXPECT_EQ(param->CWCModeStyle, 2);
    static_cast<CPrintSetupPro*>(pane.get())->UpdateFromSettings();
    EXPECT_EQ(style->currentIndex(), 1);
}

TEST_F(ValuePaneTest, WcvLayoutMarksAndSwapsTheFirstTwoStyles) {
    param->PrintHeadRowWCVMode = 1;
    CPrintSetupPro* value = Open();
    auto* style = Find<QComboBox>("whiteStyle");
    EXPECT_EQ(style->itemText(0), "打底(WCV)");
    EXPECT_EQ(style->itemText(1), "盖面");
    param->PrintHeadRowWCVMode = 0;
    value->UpdateFromSettings();
    EXPECT_EQ(style->itemText(0), "盖面");
    EXPECT_EQ(style->itemText(1), "打底");
}

TEST_F(ValuePaneTest, SetHeightQueriesMovesAndShowsTheHeight) {
    param->CarriageSetPos = 3;
    Open();
    board.Sent();
    Type("height", "20");  // 2000 steps below the lift position 5000
    Press("setHeight");
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 05 13 F0 03"), F("55 20 14 53 F0 03 B8 0B 00 00"),
                                   F("55 20 05 13 F0 03"), F("55 20 00 13 F0 03")}));
    EXPECT_EQ(Find<QLabel>("currentHeight")->text(), "20.00mm");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_DOUBLE_EQ(param->CarriageSetPos, 3) << "Set alone stores nothing";
}

TEST_F(ValuePaneTest, SetHeightRefusals) {
    Open();
    board.Sent();
    frame.state = 0;
    Press("setHeight");
    frame.state = 2;
    param->CarriageMmPerPulse = 0;
    Press("setHeight");
    EXPECT_EQ(boxes.texts, (Lines{"无效操作！", "无效操作！"}));
    EXPECT_TRUE(board.Sent().empty());
    // No answer to the lift query: no move by minus the target.
    param->CarriageMmPerPulse = 0.01;
    board.sim->SetSilent(true);
    Press("setHeight");
    EXPECT_EQ(boxes.texts.back(), "超时！");
    EXPECT_EQ(board.Sent(), Lines{F("55 20 05 13 F0 03")});
}

TEST_F(ValuePaneTest, HoldToMoveAndDetection) {
    Open();
    board.Sent();
    auto* up = Find<QPushButton>("liftUp");
    emit up->pressed();
    emit up->released();
    auto* down = Find<QPushButton>("liftDown");
    emit down->pressed();
    emit down->released();
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 12 23 F0 03 01"), F("55 20 12 23 F0 03 80"),
                                   F("55 20 12 23 F0 03 00"), F("55 20 12 23 F0 03 80")}));
    Press("detectHeight");
    EXPECT_TRUE(boxes.texts.empty());
    const Lines sent = board.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], F("55 20 80 07 F0"));
    EXPECT_EQ(Find<QLabel>("currentHeight")->text(), "50.00mm");  // position 5000, count 0
}

// The lift buttons' tooltips come from the language module in use.
TEST_F(ValuePaneTest, LiftTooltipsInTheLanguageInUse) {
    param->LanguageList = {"CHS", "ENG", "TUR"};
    const struct {
        const char* module;
        int language;
        QStringList tips;
    } cases[] = {
        {"StResEng_x64.qm", 1, {"Up", "Down", "Auto detect height"}},
        {"StResTur_x64.qm", 2, {"Yükselt", "Alçalt", "Yüksekliği otomatik ölç"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(BinDir() + "/" + c.module));
        param->Language = c.language;
        Open()->UpdateFromSettings();
        EXPECT_EQ((QStringList{Find<QPushButton>("liftUp")->toolTip(), Find<QPushButton>("liftDown")->toolTip(),
                               Find<QPushButton>("detectHeight")->toolTip()}),
                  c.tips);
        pane.reset();
    }
}

TEST_F(ValuePaneTest, ChoosingAMaskPresetMakesItTheDefault) {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    ASSERT_GE(masks->GetCount(), 2);
    Open();
    auto* presets = Find<QComboBox>("maskPreset");
    EXPECT_EQ(presets->currentIndex(), masks->GetDefaultIndex());
    presets->setCurrentIndex(1);
    emit presets->activated(1);
    EXPECT_EQ(masks->GetDefaultIndex(), 1);
    EXPECT_FALSE(Find<QComboBox>("featherMode")->isEnabled());
    presets->setCurrentIndex(0);
    emit presets->activated(0);
    EXPECT_TRUE(Find<QComboBox>("featherMode")->isEnabled());
    auto* mode = Find<QComboBox>("featherMode");
    mode->setCurrentIndex(2);
    emit mode->activated(2);
    EXPECT_EQ(masks->GetConfig(0).nFeatherMode, 2);
}

class ControlPaneTest : public PaneTest {
protected:
    CPrintSetupControl* Open() {
        auto* control = new CPrintSetupControl(nullptr, &frame);
        control->SetFrameCommand([this](int command) { commands.push_back(command); });
        pane.reset(control);
        pane->show();
        return control;
    }
    std::vector<int> commands;
};

TEST_F(ControlPaneTest, ExtraLengthsAreShownAboveTheirDefaultsAndStored) {
    param->ZRNBeforePrintLengthDefault = 10;
    param->ZRNBeforePrintLength = 5;
    param->ZRNBeforePrintLengthRevDefault = 3;
    param->ZRNBeforePrintLengthRev = 7;
    param->TightenPaperLength = 12;
    CPrintSetupControl* control = Open();
    EXPECT_EQ(Find<QLineEdit>("rear")->text(), "0");
    EXPECT_EQ(Find<QLineEdit>("front")->text(), "4");
    EXPECT_EQ(Find<QLineEdit>("tension")->text(), "12");
    Type("front", "-2");
    Type("tension", "30");
    Type("height", "4.5");
    ASSERT_TRUE(control->OnApply());
    Reload();
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLength, 10);
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRev, 3);
    EXPECT_EQ(param->TightenPaperLength, 30);
    EXPECT_DOUBLE_EQ(param->CarriageSetPos, 4.5);

    // The store keeps a length before printing up to 9990 mm, default and
    // extra together: more is refused with what the extra may be.
    param->ZRNBeforePrintLengthDefault = 10;
    control->UpdateFromSettings();
    Type("rear", "99999");
    Type("height", "6");
    EXPECT_FALSE(control->OnApply());
    EXPECT_EQ(boxes.texts, Lines{"“后方”：请输入一个从 0 到 9980 的数字。"});
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLength, 10);
    EXPECT_DOUBLE_EQ(param->CarriageSetPos, 4.5);
}

TEST_F(ControlPaneTest, TensionCommandsAndTheirPause) {
    param->MmPerPulseY = 0.5;
    param->AjustForMmPerPulseY = 0;
    Open();
    board.Sent();
    Type("tension", "100");
    Press("tighten");
    EXPECT_EQ(board.Sent(), Lines{F("55 20 13 63 F0 B0 00 C8 00 00 00")});
    EXPECT_FALSE(Find<QPushButton>("tighten")->isEnabled());
    Type("tension", "25");
    Press("loosen");
    EXPECT_EQ(board.Sent(), Lines{F("55 20 13 63 F0 B0 01 32 00 00 00")});
    EXPECT_FALSE(Find<QPushButton>("loosen")->isEnabled());
    // Both come back once their pause has run.
    EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] {
        return Find<QPushButton>("tighten")->isEnabled() && Find<QPushButton>("loosen")->isEnabled();
    }, 10 * CPrintSetupControl::kButtonPauseMs));
    param->MmPerPulseY = 0;  // no feed scale: nothing
    Press("tighten");
    EXPECT_TRUE(board.Sent().empty());
}

TEST_F(ControlPaneTest, SetHeightMovesWithoutWaitingAndOnlyWhenReady) {
    Open();
    board.Sent();
    Type("height", "10");
    frame.state = 1;
    Press("setHeight");
    EXPECT_TRUE(board.Sent().empty());
    frame.state = 2;
    Press("setHeight");
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 05 13 F0 03"), F("55 20 14 53 F0 03 A0 0F 00 00")}));
}

// A tension the pane's 0..100 cannot hold is refused with the range by
// Tighten and Loosen alike, and Apply stores nothing of it.
TEST_F(ControlPaneTest, TensionsOutsideTheirRangeAreRefusedBeforeAnythingIsSent) {
    param->MmPerPulseY = 0.5;
    param->AjustForMmPerPulseY = 0;
    param->TightenPaperLength = 12;
    CPrintSetupControl* control = Open();
    board.Sent();
    const std::string range = "“张紧设置”：请输入一个从 0 到 100 的整数。";
    const struct {
        const char* typed;
        const char* button;
        std::string message;
    } cases[] = {{"-5", "tighten", range},
                 {"-5", "loosen", range},
                 {"150", "tighten", range},
                 {"150", "loosen", range},
                 {"abc", "tighten", range}};
    for (const auto& c : cases) {
        boxes.texts.clear();
        Type("tension", c.typed);
        Press(c.button);
        EXPECT_EQ(boxes.texts, Lines{c.message}) << c.typed << " " << c.button;
        EXPECT_TRUE(board.Sent().empty()) << c.typed << " " << c.button;
        EXPECT_TRUE(Find<QPushButton>(c.button)->isEnabled()) << c.typed << " " << c.button;
    }
    boxes.texts.clear();
    Type("tension", "150");
    EXPECT_FALSE(control->OnApply());
    EXPECT_EQ(boxes.texts, Lines{range});
    EXPECT_EQ(param->TightenPaperLength, 12);
}

// The pane's Set takes the heights the carriage lift dialog takes: none the
// store cannot keep (nothing is sent), none beyond the lift's travel of 5000
// steps at 0.01 mm (the lift is asked where it stands, and no move follows),
// each refusal with the range.
TEST_F(ControlPaneTest, SetRefusesHeightsTheLiftCannotReach) {
    param->CarriageSetPos = 3;
    Open();
    board.Sent();
    const Lines query{F("55 20 05 13 F0 03")};
    const struct {
        const char* typed;
        std::string message;
        Lines sent;
    } cases[] = {{"-5", "“指定位置”：请输入一个从 0 到 99999999 的数字。", {}},
                 {"abc", "“指定位置”：请输入一个从 0 到 99999999 的数字。", {}},
                 {"99999", "“指定位置”：请输入一个从 0 到 50 的数字。", query},
                 {"50.01", "“指定位置”：请输入一个从 0 到 50 的数字。", query}};
    for (const auto& c : cases) {
        boxes.texts.clear();
        Type("height", c.typed);
        Press("setHeight");
        EXPECT_EQ(boxes.texts, Lines{c.message}) << c.typed;
        EXPECT_EQ(board.Sent(), c.sent) << c.typed;
        EXPECT_EQ(Find<QLineEdit>("height")->text(), c.typed) << "the typed text stays for mending";
    }
    boxes.texts.clear();
    Type("height", "50");  // the bottom of the travel: position 5000 - 5000 steps
    Press("setHeight");
    EXPECT_EQ(boxes.texts, Lines{});
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 05 13 F0 03"), F("55 20 14 53 F0 03 00 00 00 00")}));
    EXPECT_DOUBLE_EQ(param->CarriageSetPos, 3) << "Set alone stores nothing";
}

// The links follow their commands' rules: a link to a dialog the model has
// no unit for shows disabled.
TEST_F(ControlPaneTest, LinksFollowTheirCommandsRules) {
    CPrintSetupControl* control = Open();
    std::vector<int> enabled{32928};
    control->SetCommandEnabled([&enabled](int command) {
        return std::find(enabled.begin(), enabled.end(), command) != enabled.end();
    });
    EXPECT_TRUE(Find<QLabel>("carriageLink")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("zrnLink")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("tensionLink")->isEnabled());
    enabled = {32928, 32964, 32922};
    control->UpdateFromSettings();
    for (const char* link : {"carriageLink", "zrnLink", "tensionLink"})
        EXPECT_TRUE(Find<QLabel>(link)->isEnabled()) << link;
}

TEST_F(ControlPaneTest, LinksRunTheFrameCommands) {
    Open();
    for (const char* link : {"carriageLink", "zrnLink", "tensionLink"}) emit Find<QLabel>(link)->linkActivated("#");
    EXPECT_EQ(commands, (std::vector<int>{32928, 32964, 32922}));
}

TEST_F(PaneTest, TheTabContainerShowsOnePaneAtATime) {
    auto* tabs = new CDlgSetupProTab(nullptr, &frame);
    pane.reset(tabs);
    pane->show();
    EXPECT_TRUE(tabs->ValuePane()->isVisible());
    EXPECT_FALSE(tabs->ControlPane()->isVisible());
    tabs->Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(tabs->ValuePane()->isVisible());
    EXPECT_TRUE(tabs->ControlPane()->isVisible());
    EXPECT_EQ(tabs->ValuePane()->geometry(), tabs->ControlPane()->geometry());
    param->TightenPaperLength = 77;
    tabs->UpdateFromSettings();
    EXPECT_EQ(tabs->ControlPane()->findChild<QLineEdit*>("tension")->text(), "77");
}

}  // namespace
