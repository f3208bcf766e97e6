/*
 * Drives the CTightenUpSetup dialog against a simulated board and a copied set of model files,
 * then checks the frames sent, the boxes shown, the widgets and the stored settings. A test puts
 * its state into param before it makes the dialog, because the constructor takes the selection
 * from there; it then calls a handler or clicks a button and compares. Sent() hands over the
 * frames since its last call, so a bare Sent() drops what came before the step under test. Boxes
 * pile up until cleared, and answers holds the replies to the questions. Reloaded() replaces the
 * store with one read from disk, which shows what was really saved.
 */
#include "ui/machine/CTightenUpSetup.h"

#include <QCheckBox>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <filesystem>
#include <fstream>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "TestPaths.h"
#include "platform/qt/RefusalText.h"

namespace {

using Lines = std::vector<std::string>;

// Accessory frames to unit 0x70 (opcode 352 with eight parameter bytes):
// item, group, sub-code low first, and for a set the value low first.
const char* const kReadFront = "55 70 60 81 F0 01 03 12 00";
// In these frames 60 81 is 0x8160 low byte first: 8 << 12 for the parameter count, plus 352 =
// 0x160. Group 03 reads and group 06 sets. Here item 2 is the rear torque, item 1 the front, both
// at sub-code 0x0012.
const char* const kReadRear = "55 70 60 81 F0 02 03 12 00";
// 58 01 is sub-code 0x0158 = 344, the number under which the tests put a gear value into the
// model.
const char* const kReadGear = "55 70 60 81 F0 01 03 58 01";
// Item 0x20 = 32 is fan 1. State and speed are read at 0x2101 and 0x2102 but set at 0x2000 and
// 0x2001, and the model keeps them under the set codes, 8192 and 8193.
const char* const kReadFan1State = "55 70 60 81 F0 20 03 01 21";
const char* const kReadFan1Speed = "55 70 60 81 F0 20 03 02 21";

// Fixture with two preset media, no custom media and series TVQ. Its values are set in memory and
// not saved, so they reach the model file only when the dialog or the test saves.
class CTightenUpSetupTest : public MachineStandInTest {
protected:
    CTightenUpSetupTest() {
        // The sample model files, so that a save has a printer file to go to.
        namespace fs = std::filesystem;
        // The copy has to come before Reloaded(), which reads the store from these files.
        fs::copy(fs::path(stelmar_test::SourceDir()) / "resources/cfg", home.PathOf("cfg"),
                 fs::copy_options::recursive);
        // Must come before the assignments below: it makes a new store and points param at it, so
        // values set earlier would be lost.
        Reloaded();
        param->OutputInterface = "UV_PCIE_V3";
        param->OutputCardNum = 1;
        param->PrinterSeries = "TVQ";
        // One millimetre is 1 / 0.0625 = 16 feed pulses, which gives whole numbers in the expected
        // frames.
        param->MmPerPulseY = 0.0625;
        param->AjustForMmPerPulseY = 0;
        // An entry has seven comma-separated fields: name, gear ratio, four fan speeds, torque.
        // Entries 0 and 1 are the soft and hard presets; custom media start at list index 2, so
        // combo row 0 is list entry 2. TightenPaperFields holds the same entries split up and must
        // stay the same length.
        param->TightenPaperList = {"0,2,30,30,30,30,0", "1,1,50,50,50,50,0"};
        param->TightenPaperFields = {{"0", "2", "30", "30", "30", "30", "0"},
                                     {"1", "1", "50", "50", "50", "50", "0"}};
        // 0 is soft, 1 is hard and 2 is custom. TightenPaperCustomIndex counts from the first
        // custom entry, not from the start of the list.
        param->TightenPaperIndex = 0;
        param->TightenPaperCustomIndex = 0;
    }
    // Appends the text with an empty field row, which keeps both lists equally long. The dialog
    // still shows the right name and torque for such an entry, so it does not depend on the row
    // being filled here.
    void AddCustom(const std::string& text) {
        param->TightenPaperList.push_back(text);
        param->TightenPaperFields.emplace_back();
    }
    // The store as the printer file holds it now.
    // The reply reader asks the store for the board type, so it pauses
    // while the store is made anew.
    CGlobalParam& Reloaded() {
        reader.reset();
        CGlobalParam::DestroyInstance();
        // The old pointer ends with the old store, so param is fetched again before the reader is
        // made. Any change to param that was not saved is gone after this.
        param = CGlobalParam::GetInstance();
        reader = std::make_unique<ReplyReader>(*pcie);
        return *param;
    }
    // Gives the custom media in list order, followed by the row for a new entry. The presets have
    // radio buttons and do not appear here.
    QStringList ComboItems(const CTightenUpSetup& d) {
        QStringList items;
        for (int i = 0; i < d.m_combo->count(); ++i) items << d.m_combo->itemText(i);
        return items;
    }
    // Only fills the boxes, in the order of the stored fields; nothing is checked or stored until
    // a handler such as AddMediaEntry() runs.
    void TypeEntry(CTightenUpSetup& d, const QString& name, int gear, std::array<int, 4> fans,
                   int torque) {
        d.m_name->setText(name);
        d.m_gear->setText(QString::number(gear));
        for (int i = 0; i < 4; ++i) d.m_fan[i]->setText(QString::number(fans[i]));
        d.m_torqueSet->setText(QString::number(torque));
    }
};

// The two directions differ in one byte, 00 to tighten and 01 to loosen, and the pulse count
// follows as four bytes low first: 160 is A0 00 00 00, 1600 = 0x640 is 40 06 00 00. The pressed
// button stays disabled until its timer fires.
TEST_F(CTightenUpSetupTest, TightenAndLoosenSendTheLengthInFeedPulsesAndReadTheFrontTorque) {
    CTightenUpSetup d(&frame);
    Sent();
    d.m_length->setText("10");  // 10 mm / 0.0625 mm = 160 pulses
    d.OnTighten();
    EXPECT_EQ(Sent(), (Lines{F("55 20 13 63 F0 B0 00 A0 00 00 00"), F(kReadFront)}));
    EXPECT_EQ(d.m_frontTorque->text(), "50");
    EXPECT_FALSE(d.m_tighten->isEnabled());
    EXPECT_TRUE(d.TimerActive(CTightenUpSetup::kTimerTighten));
    // The timer handler is called directly, so the test need not wait. It stops the timer, frees
    // the button and reads the front torque once more, now that the feed has had its time.
    d.OnTimer(CTightenUpSetup::kTimerTighten);
    EXPECT_TRUE(d.m_tighten->isEnabled());
    EXPECT_FALSE(d.TimerActive(CTightenUpSetup::kTimerTighten));
    EXPECT_EQ(Sent(), (Lines{F(kReadFront)}));

    d.m_length->setText("100");  // 1600 pulses = 0x640
    d.OnLoosen();
    EXPECT_EQ(Sent(), (Lines{F("55 20 13 63 F0 B0 01 40 06 00 00"), F(kReadFront)}));
    EXPECT_FALSE(d.m_loosen->isEnabled());
}

// Tries the values just outside 0 to 100, then a valid length with a feed scale of 0, for which no
// pulse count can be worked out. As nothing is sent, the buttons must not be left disabled.
TEST_F(CTightenUpSetupTest, TensionOutOfRangeOrWithoutFeedScaleSendsNothing) {
    CTightenUpSetup d(&frame);
    Sent();
    d.m_length->setText("101");
    d.OnTighten();
    d.m_length->setText("-1");
    d.OnLoosen();
    d.m_length->setText("10");
    param->MmPerPulseY = 0;
    d.OnTighten();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_TRUE(d.m_tighten->isEnabled());
    EXPECT_TRUE(d.m_loosen->isEnabled());
}

// Covers the three ways a torque set can go: refused for its range before any question, confirmed
// first when low, or sent at once. 24 brings up the question and 25 does not. After a set the rear
// torque is read back, and that reading fills the box.
TEST_F(CTightenUpSetupTest, RearTorqueSetTable) {
    struct Case {
        const char* typed;
        std::deque<int> answers;
        Lines frames;
        Lines boxes;
        const char* rearShown;
    };
    // Loaded from the string table, so the expected question follows the resource text.
    const std::string ask = platform::LoadStringRes(4202);
    const Case cases[] = {
        {"101", {}, {}, {"“张紧力设定”：请输入一个从 0 到 100 的整数。"}, ""},
        {"24", {platform::IDNO}, {}, {ask}, ""},
        // 24 = 0x18; 284 = 0x011C
        {"24",
         {platform::IDYES},
         {F("55 70 60 81 F0 02 06 1C 01 18 00 00 00"), F(kReadRear)},
         {ask, "扭矩设置成功！"},
         "24"},
        {"25",
         {},
         {F("55 70 60 81 F0 02 06 1C 01 19 00 00 00"), F(kReadRear)},
         {"扭矩设置成功！"},
         "25"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts with an empty rear torque box and no running timer, so
        // an earlier case cannot satisfy the checks.
        CTightenUpSetup d(&frame);
        Sent();
        boxes.clear();
        answers = c.answers;
        d.m_torqueSet->setText(c.typed);
        d.OnSetTorque();
        EXPECT_EQ(Sent(), c.frames) << c.typed;
        EXPECT_EQ(boxes, c.boxes) << c.typed;
        EXPECT_EQ(d.m_rearTorque->text(), c.rearShown) << c.typed;
        EXPECT_EQ(d.TimerActive(CTightenUpSetup::kTimerTorque), !c.frames.empty()) << c.typed;
    }
}

// Each of the three calls reports its time-out once, even the status refresh, which on TVQ makes
// three reads when the board answers. Boxes without a reading show "-", and the dialog must be
// usable again afterwards.
TEST_F(CTightenUpSetupTest, SetsWithoutAnAnswerTimeOut) {
    CTightenUpSetup d(&frame);
    sim->SetSilent(true);
    platform::ScopedClockScale fast(100);
    d.m_torqueSet->setText("50");
    d.OnSetTorque();
    d.OnRefreshStatus();
    d.OnRefreshFrontTorque();
    EXPECT_EQ(boxes, (Lines{"超时！", "超时！", "超时！"})) << "a torque read says its time-out too";
    EXPECT_EQ(d.m_gearStatus->text(), "-");
    EXPECT_EQ(d.m_frontTorque->text(), "-");
    EXPECT_TRUE(d.isEnabled());
}

// The board holds 5000 minus the gear ratio, so 4800 shows as 200. On TVQ just fan 1 is read,
// which is why the box of fan 2 keeps its "0".
TEST_F(CTightenUpSetupTest, StatusRefreshReadsGearRatioAndFanOneOnTvq) {
    CTightenUpSetup d(&frame);
    Sent();
    d.OnRefreshStatus();
    EXPECT_EQ(Sent(), (Lines{F(kReadGear), F(kReadFan1State), F(kReadFan1Speed)}));
    EXPECT_EQ(d.m_gearStatus->text(), "200") << "the stand-in starts with 4800";
    EXPECT_EQ(d.m_fanStatus[0]->text(), "OFF 0");
    EXPECT_EQ(d.m_fanStatus[1]->text(), "0");

    // 4000 gives 5000 - 4000 = 1000, which is shown although it lies above the 500 allowed for
    // input. State 2 means on, and a speed of 101 is past 100 and shows as ERR.
    model->SetAccessoryValue(1, 344, 4000);
    model->SetAccessoryValue(32, 8192, 2);
    model->SetAccessoryValue(32, 8193, 101);
    d.OnRefreshStatus();
    EXPECT_EQ(d.m_gearStatus->text(), "1000");
    EXPECT_EQ(d.m_fanStatus[0]->text(), "ON ERR");

    // A value this far out is not run through the subtraction, which would give -195001; the box
    // shows -1 instead.
    model->SetAccessoryValue(1, 344, 200001);
    d.OnRefreshStatus();
    EXPECT_EQ(d.m_gearStatus->text(), "-1");
}

// Fans 1 to 4 are items 32 to 35, so item 34 is fan 3 and shows up at index 2. Closing writes
// state 1, off, to all four and leaves their speeds alone.
TEST_F(CTightenUpSetupTest, ZrnStatusAndCloseFansCoverFourFans) {
    param->PrinterSeries = "ZRN";
    CTightenUpSetup d(&frame);
    EXPECT_FALSE(d.m_setTorque->isEnabled()) << "rear torque is TVQ's";
    model->SetAccessoryValue(34, 8192, 2);
    model->SetAccessoryValue(34, 8193, 60);
    Sent();
    d.OnRefreshStatus();
    EXPECT_EQ(Sent().size(), 8u) << "two reads per fan, no gear ratio";
    EXPECT_EQ(d.m_fanStatus[2]->text(), "ON 60");
    EXPECT_EQ(d.m_fanStatus[3]->text(), "OFF 0");
    EXPECT_EQ(d.m_gearStatus->text(), "0");
    d.OnCloseFans();
    EXPECT_EQ(Sent(), (Lines{F("55 70 60 81 F0 20 06 00 20 01 00 00 00"),
                             F("55 70 60 81 F0 21 06 00 20 01 00 00 00"),
                             F("55 70 60 81 F0 22 06 00 20 01 00 00 00"),
                             F("55 70 60 81 F0 23 06 00 20 01 00 00 00")}));
}

// Series FB stands for those with neither fans nor gear ratio under this dialog's control: the
// handlers run but must stay silent on the wire.
TEST_F(CTightenUpSetupTest, OtherSeriesSendNoFanOrRatioCommand) {
    param->PrinterSeries = "FB";
    CTightenUpSetup d(&frame);
    Sent();
    d.OnCloseFans();
    d.OnRefreshStatus();
    d.OnApplyMedia();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_FALSE(d.m_setTorque->isEnabled());
    EXPECT_FALSE(d.m_rearTorque->isEnabled());
    EXPECT_EQ(param->TightenPaperIndex, 0);
}

// On TVQ fan 1 is switched on even at speed 0, and the 40 given for fan 2 is ignored. The speed
// goes out before the switch-on. The entry's torque of 70 is not part of Apply.
TEST_F(CTightenUpSetupTest, ApplyOnTvqRunsFanOneWhateverItsSpeedAndSetsTheRatio) {
    AddCustom("PVC,120,0,40,0,0,70");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    Sent();
    d.OnApplyMedia();
    // fan 1 speed 0, fan 1 on, gear value 5000 - 120 = 4880 = 0x1310
    EXPECT_EQ(Sent(), (Lines{F("55 70 60 81 F0 20 06 01 20 00 00 00 00"),
                             F("55 70 60 81 F0 20 06 00 20 02 00 00 00"),
                             F("55 70 60 81 F0 01 06 58 01 10 13 00 00")}));
    EXPECT_EQ(boxes, (Lines{"传动比设置成功！"}));
    // The way back undoes the subtraction: 5000 - 4880 = 120, the ratio of the entry.
    d.OnRefreshStatus();
    EXPECT_EQ(d.m_gearStatus->text(), "120");
    EXPECT_EQ(d.m_fanStatus[0]->text(), "ON 0");
}

// A gear value the board does not take is answered with its status.
TEST_F(CTightenUpSetupTest, RatioTheBoardRefusesShowsItsStatus) {
    // Used without the dialog, whose own limit of 500 would stop the 600 first. The value that
    // reaches the board is 5000 - 600 = 4400, and the returned optional then carries the board's
    // status.
    TensionBoard board(pcie.get());
    const auto status = board.SetGearRatio(600);  // 5000 - 600 is below the board's range
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 5);
}

// An entry of the model file (or an import) with a gear ratio or fan beyond
// the fields' ranges is not applied: nothing goes to the board.
TEST_F(CTightenUpSetupTest, AStoredEntryBeyondItsRangesIsNotApplied) {
    AddCustom("Thick,600,30,0,0,0,70");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    // A stored custom entry has its boxes locked until editing is switched on.
    d.OnEditMedia();
    Sent();
    d.m_name->setText("Thick");
    d.m_gear->setText("600");
    d.OnApplyMedia();
    EXPECT_EQ(boxes, Lines{"“齿轮比(0-500)”：请输入一个从 0 到 500 的整数。"});
    EXPECT_EQ(Sent(), Lines{});
    boxes.clear();
    // Changes a preset after the dialog was made, so Apply has to look at the list again. Only the
    // text gets the 300, while the split fields keep 30. A preset has no input box to name, so the
    // message quotes the whole entry.
    param->TightenPaperList[0] = "0,2,300,30,30,30,0";
    d.m_soft->click();
    d.OnApplyMedia();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("0,2,300,30,30,30,0"), std::string::npos) << boxes[0];
    EXPECT_EQ(Sent(), Lines{});
}

// On ZRN all four speeds go first and the four states follow. A speed of 0 turns its fan off with
// state 1, others turn it on with 2: 40, 20, 0, 10 gives 2, 2, 1, 2. The gear ratio 3 is not sent,
// hence no success box.
TEST_F(CTightenUpSetupTest, ApplyOnZrnSwitchesEachFanByItsSpeed) {
    param->PrinterSeries = "ZRN";
    AddCustom("Mesh,3,40,20,0,10,60");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    Sent();
    d.OnApplyMedia();
    EXPECT_EQ(Sent(), (Lines{F("55 70 60 81 F0 20 06 01 20 28 00 00 00"),
                             F("55 70 60 81 F0 21 06 01 20 14 00 00 00"),
                             F("55 70 60 81 F0 22 06 01 20 00 00 00 00"),
                             F("55 70 60 81 F0 23 06 01 20 0A 00 00 00"),
                             F("55 70 60 81 F0 20 06 00 20 02 00 00 00"),
                             F("55 70 60 81 F0 21 06 00 20 02 00 00 00"),
                             F("55 70 60 81 F0 22 06 00 20 01 00 00 00"),
                             F("55 70 60 81 F0 23 06 00 20 02 00 00 00")}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CTightenUpSetupTest, ApplyOfAPresetUsesItsEntry) {
    param->PrinterSeries = "ZRN";
    CTightenUpSetup d(&frame);
    d.m_hard->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand.
    d.OnPresetMedia();
    Sent();
    d.OnApplyMedia();
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], F("55 70 60 81 F0 20 06 01 20 32 00 00 00")) << "hard media: fan 50";
    // The choice has reached the model file without OK being pressed.
    EXPECT_EQ(Reloaded().TightenPaperIndex, 1);
}

// ---- the media list -------------------------------------------------------------

TEST_F(CTightenUpSetupTest, AddingAMediaAppendsItAfterThePresetsAndSavesIt) {
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    EXPECT_EQ(ComboItems(d), QStringList{"自定义..."});
    EXPECT_TRUE(d.m_name->isEnabled());
    TypeEntry(d, "PVC", 120, {40, 40, 0, 0}, 70);
    d.AddMediaEntry();
    EXPECT_EQ(ComboItems(d), (QStringList{"PVC", "自定义..."}));
    EXPECT_EQ(d.m_combo->currentIndex(), 0);
    EXPECT_FALSE(d.m_name->isEnabled());
    EXPECT_TRUE(d.m_delete->isEnabled());
    const CGlobalParam& stored = Reloaded();
    ASSERT_EQ(stored.TightenPaperList.size(), 3u);
    EXPECT_EQ(stored.TightenPaperList[2], "PVC,120,40,40,0,0,70");
    EXPECT_EQ(stored.TightenPaperFields[2][1], "120");
}

// A comma separates fields and an ampersand separates entries, so either one in a name would
// change how the stored text is split. An empty name is refused too, with its own message; boxes
// is cleared on each pass, so the last check sees that message.
TEST_F(CTightenUpSetupTest, NamesThatWouldSplitTheListAreRefused) {
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    for (const char* name : {"PVC,soft", "PVC&soft", ""}) {
        boxes.clear();
        TypeEntry(d, name, 1, {1, 1, 1, 1}, 50);
        d.AddMediaEntry();
        EXPECT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(param->TightenPaperList.size(), 2u) << name;
    }
    EXPECT_EQ(boxes.back(), "请添加一个新值！");
}

// With one custom entry the only valid index is 0. The constructor corrects the 5 in the store as
// well as on screen, so later steps cannot index past the list.
TEST_F(CTightenUpSetupTest, ACustomIndexBeyondTheListSelectsTheFirstCustomMedia) {
    AddCustom("PVC,120,40,40,0,0,70");
    param->TightenPaperIndex = 2;
    param->TightenPaperCustomIndex = 5;
    CTightenUpSetup d(&frame);
    EXPECT_EQ(param->TightenPaperCustomIndex, 0);
    EXPECT_EQ(d.m_combo->currentIndex(), 0);
    EXPECT_EQ(d.m_name->text(), "PVC");
    EXPECT_EQ(d.m_torqueSet->text(), "70");
    EXPECT_TRUE(d.m_custom->isChecked());
}

TEST_F(CTightenUpSetupTest, ChoiceOutOfRangeIsTheSoftPreset) {
    param->TightenPaperIndex = 7;
    CTightenUpSetup d(&frame);
    EXPECT_TRUE(d.m_soft->isChecked());
    EXPECT_EQ(param->TightenPaperIndex, 0);
}

// Once no custom media is left, the dialog falls back to the new-entry row with its defaults, gear
// 0 and fan 5. The text list and the split fields must shrink together.
TEST_F(CTightenUpSetupTest, DeletingTheLastCustomMediaLeavesANewEntry) {
    AddCustom("PVC,120,40,40,0,0,70");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    answers = {platform::IDYES};
    d.OnDeleteMedia();
    EXPECT_EQ(ComboItems(d), QStringList{"自定义..."});
    EXPECT_EQ(d.m_name->text(), "");
    EXPECT_EQ(d.m_gear->text(), "0");
    EXPECT_EQ(d.m_fan[0]->text(), "5");
    EXPECT_TRUE(d.m_add->isEnabled());
    EXPECT_FALSE(d.m_delete->isEnabled());
    EXPECT_EQ(param->TightenPaperList.size(), 2u);
    EXPECT_EQ(param->TightenPaperFields.size(), 2u);
}

// Starts on B, custom index 1 and list index 3. Removing it leaves index 1 pointing at the
// new-entry row, so the selection moves back to A at 0.
TEST_F(CTightenUpSetupTest, DeletingTheLastOfSeveralSelectsTheOneBefore) {
    AddCustom("A,1,1,1,1,1,10");
    AddCustom("B,2,2,2,2,2,20");
    param->TightenPaperIndex = 2;
    param->TightenPaperCustomIndex = 1;
    CTightenUpSetup d(&frame);
    answers = {platform::IDNO};
    d.OnDeleteMedia();
    EXPECT_EQ(param->TightenPaperList.size(), 4u) << "No keeps it";
    answers = {platform::IDYES};
    d.OnDeleteMedia();
    EXPECT_EQ(ComboItems(d), (QStringList{"A", "自定义..."}));
    EXPECT_EQ(d.m_combo->currentIndex(), 0);
    EXPECT_EQ(d.m_name->text(), "A");
    EXPECT_EQ(param->TightenPaperCustomIndex, 0);
}

// Switching to custom with an empty custom list sets the index to -1, meaning no media selected.
// Both OK and Apply have to check for that before they touch an entry.
TEST_F(CTightenUpSetupTest, OkWithACustomChoiceWithoutMediaStaysOpen) {
    CTightenUpSetup d(&frame);
    d.m_custom->setChecked(true);
    d.OnCustomMedia();
    d.OnOK();
    EXPECT_EQ(boxes, (Lines{"请添加一个新值！"}));
    EXPECT_EQ(param->TightenPaperCustomIndex, -1);
    EXPECT_NE(d.result(), QDialog::Accepted);
    Sent();
    d.OnApplyMedia();
    EXPECT_EQ(Sent(), Lines{}) << "apply sends nothing either";
}

// The combo is moved to row 1 while the hard preset is the choice. OK stores both: the choice 1
// and the custom index 1, so Film is selected again when the user goes back to custom.
TEST_F(CTightenUpSetupTest, OkStoresLengthFanOptionAndChoice) {
    AddCustom("PVC,120,40,40,0,0,70");
    AddCustom("Film,100,30,30,0,0,60");
    param->TightenPaperLength = 5;
    CTightenUpSetup d(&frame);
    d.m_length->setText("30");
    d.m_fansBeforePrint->setChecked(true);
    d.m_combo->setCurrentIndex(1);
    d.m_hard->setChecked(true);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const CGlobalParam& stored = Reloaded();
    EXPECT_EQ(stored.TightenPaperLength, 30);
    EXPECT_EQ(stored.TightenPaperTurnOnFansBfPrint, 1);
    EXPECT_EQ(stored.TightenPaperIndex, 1);
    EXPECT_EQ(stored.TightenPaperCustomIndex, 1) << "a preset keeps the custom selection";
}

// Cancel drops the typed length of 40, and the stored 5 stays. The added media remains, as
// AddMediaEntry() has already saved it: two presets and one custom entry make 3.
TEST_F(CTightenUpSetupTest, CancelKeepsLengthButNotTheListChanges) {
    param->TightenPaperIndex = 2;
    param->TightenPaperLength = 5;
    CTightenUpSetup d(&frame);
    d.m_length->setText("40");
    TypeEntry(d, "PVC", 120, {40, 40, 0, 0}, 70);
    d.AddMediaEntry();
    d.reject();
    const CGlobalParam& stored = Reloaded();
    EXPECT_EQ(stored.TightenPaperLength, 5);
    EXPECT_EQ(stored.TightenPaperList.size(), 3u);
}

// Export writes the whole list, presets included, as one value with the entries joined by an
// ampersand. The import replaces the list and so moves the custom selection from 1 back to 0.
TEST_F(CTightenUpSetupTest, ExportThenImportGivesTheSameList) {
    AddCustom("PVC,120,40,40,0,0,70");
    AddCustom("Film,100,30,30,0,0,60");
    param->TightenPaperIndex = 2;
    param->TightenPaperCustomIndex = 1;
    const std::string file = home.Path() + "/media.ini";
    const Lines before = param->TightenPaperList;
    CTightenUpSetup d(&frame);
    // pickSavePath and pickOpenPath stand in for the file pickers, so no window has to be
    // operated.
    d.pickSavePath = [&] { return file; };
    d.ExportMediaList();
    EXPECT_EQ(platform::ReadIniKeyNames(file, "TightenPaperList"), Lines{"TightenPaperList"});
    EXPECT_EQ(platform::ReadIniValue(file, "TightenPaperList", "TightenPaperList").value_or(""),
              "0,2,30,30,30,30,0&1,1,50,50,50,50,0&PVC,120,40,40,0,0,70&Film,100,30,30,0,0,60");

    // Import asks before it opens the picker; without an OK here nothing would be read.
    answers = {platform::IDOK};
    d.pickOpenPath = [&] { return file; };
    d.ImportMediaList();
    EXPECT_EQ(param->TightenPaperList, before);
    EXPECT_EQ(param->TightenPaperCustomIndex, 0);
    EXPECT_EQ(d.m_combo->currentIndex(), 0);
    EXPECT_EQ(d.m_name->text(), "PVC");
    EXPECT_EQ(Reloaded().TightenPaperList, before);
}

// Missing trailing fields are filled with 0: "Silk,7,8" keeps gear 7 and fan 1 at 8 and gains four
// zeros. The split fields are rebuilt along with the text.
TEST_F(CTightenUpSetupTest, ImportBringsEntriesToSevenFields) {
    const std::string file = home.Path() + "/short.ini";
    platform::WriteIniValue(file, "TightenPaperList", "TightenPaperList", "0,2&1,1,50&Silk,7,8");
    CTightenUpSetup d(&frame);
    answers = {platform::IDOK};
    d.pickOpenPath = [&] { return file; };
    d.ImportMediaList();
    EXPECT_EQ(param->TightenPaperList,
              (Lines{"0,2,0,0,0,0,0", "1,1,50,0,0,0,0", "Silk,7,8,0,0,0,0"}));
    EXPECT_EQ(param->TightenPaperFields[2][2], "8");
    EXPECT_EQ(ComboItems(d), (QStringList{"Silk", "自定义..."}));
}

// Three files that must leave the list alone: one has a single entry where two presets are needed,
// one has the key under another section, and one has a comma in a name, which makes eight fields
// out of seven. Two boxes are expected, the warning and then the refusal.
TEST_F(CTightenUpSetupTest, ImportThatWouldLoseThePresetsIsRefused) {
    AddCustom("PVC,120,40,40,0,0,70");
    const Lines before = param->TightenPaperList;
    const std::string one = home.Path() + "/one.ini";
    const std::string none = home.Path() + "/none.ini";
    const std::string comma = home.Path() + "/comma.ini";
    platform::WriteIniValue(one, "TightenPaperList", "TightenPaperList", "0,2,30,30,30,30,0");
    platform::WriteIniValue(none, "Other", "TightenPaperList", "0,2,30,30,30,30,0&1,1,1,1,1,1,1");
    platform::WriteIniValue(comma, "TightenPaperList", "TightenPaperList",
                            "0,2,30,30,30,30,0&1,1,50,50,50,50,0&P,VC,1,1,1,1,1,1");
    for (const std::string& file : {one, none, comma}) {
        CTightenUpSetup d(&frame);
        boxes.clear();
        answers = {platform::IDOK};
        d.pickOpenPath = [&] { return file; };
        d.ImportMediaList();
        EXPECT_EQ(boxes.size(), 2u) << file;
        EXPECT_EQ(param->TightenPaperList, before) << file;
    }
}

// The doubled and the trailing ampersand split the value into five items, two of them empty.
// Keeping the empty ones would shift the hard preset from index 1 to 2.
TEST_F(CTightenUpSetupTest, ImportDropsEmptyItems) {
    const std::string file = home.Path() + "/gaps.ini";
    platform::WriteIniValue(file, "TightenPaperList", "TightenPaperList",
                            "0,2,30,30,30,30,0&&1,1,50,50,50,50,0&PVC,120,40,40,0,0,70&");
    CTightenUpSetup d(&frame);
    answers = {platform::IDOK};
    d.pickOpenPath = [&] { return file; };
    d.ImportMediaList();
    EXPECT_EQ(boxes.size(), 1u);  // the warning only
    EXPECT_EQ(param->TightenPaperList,
              (Lines{"0,2,30,30,30,30,0", "1,1,50,50,50,50,0", "PVC,120,40,40,0,0,70"}));
    EXPECT_EQ(ComboItems(d), (QStringList{"PVC", "自定义..."}));
    EXPECT_EQ(Reloaded().TightenPaperList.size(), 3u);
}

// A name the settings file cannot keep is refused with the entry named, and
// the list and the model file stay as they were.
TEST_F(CTightenUpSetupTest, ImportRefusesANameTheSettingsFileCannotHold) {
    AddCustom("PVC,120,40,40,0,0,70");
    // Saved first so that the file holds PVC too; otherwise the comparison after Reloaded() would
    // fail even with the import refused.
    ASSERT_TRUE(param->SaveParam());
    const Lines before = param->TightenPaperList;
    const std::string list = "[TightenPaperList]\r\nTightenPaperList=0,2,30,30,30,30,0&1,1,50,50,50,50,0&";
    const struct {
        const char* name;
        std::string entry;
        std::string shown;
    } cases[] = {
        {"CR", std::string("Sil\rk,7,8,0,0,0,0"), "Sil\\rk,7,8,0,0,0,0"},
        {"NUL", std::string("Sil\0k,7,8,0,0,0,0", 17), "Sil\\0k,7,8,0,0,0,0"},
    };
    // The file is written as raw bytes to get the control character in unchanged. The NUL entry is
    // built with its length, 17, because a plain literal would end at the NUL. The message shows
    // the character escaped, so the user can see it.
    for (const auto& c : cases) {
        const std::string file = home.Path() + "/bad.ini";
        std::ofstream(file, std::ios::binary) << list << c.entry << "\r\n";
        // Makes sure the character survives the reading, so that the refusal comes from the import
        // check and not from a shortened value.
        ASSERT_EQ(platform::ReadIniValue(file, "TightenPaperList", "TightenPaperList").value_or(""),
                  list.substr(list.find('=') + 1) + c.entry)
            << c.name << ": the file reader keeps the character";
        CTightenUpSetup d(&frame);
        boxes.clear();
        answers = {platform::IDOK};
        d.pickOpenPath = [&] { return file; };
        d.ImportMediaList();
        ASSERT_EQ(boxes.size(), 2u) << c.name;
        EXPECT_NE(boxes[1].find(c.shown), std::string::npos) << c.name << ": " << boxes[1];
        EXPECT_EQ(param->TightenPaperList, before) << c.name;
        EXPECT_EQ(Reloaded().TightenPaperList, before) << c.name;
    }
}

// The warning comes before the picker, so Cancel there must end the import with no file asked for.
TEST_F(CTightenUpSetupTest, ImportCancelledAtTheWarningReadsNothing) {
    CTightenUpSetup d(&frame);
    bool asked = false;
    d.pickOpenPath = [&] {
        asked = true;
        return std::string();
    };
    answers = {platform::IDCANCEL};
    d.ImportMediaList();
    EXPECT_FALSE(asked);
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(167)});
}

// With a custom media selected, a torque set also stores the new torque in the last field of that
// entry, 70 to 60, and saves it. At 60 no question is asked, so no answer is queued.
TEST_F(CTightenUpSetupTest, TorqueSetWithACustomMediaWritesTheEntry) {
    AddCustom("PVC,120,40,40,0,0,70");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    d.m_torqueSet->setText("60");
    d.OnSetTorque();
    EXPECT_EQ(Reloaded().TightenPaperList[2], "PVC,120,40,40,0,0,60");
}

// Choosing the new-entry row clears the name and puts gear and fans at their defaults, but the
// torque stays at the 70 of the entry shown before. Going back to a stored entry locks the boxes
// until OnEditMedia().
TEST_F(CTightenUpSetupTest, NewEntrySelectionFillsTheDefaults) {
    AddCustom("PVC,120,40,40,0,0,70");
    param->TightenPaperIndex = 2;
    CTightenUpSetup d(&frame);
    d.m_combo->setCurrentIndex(1);
    d.OnMediaSelChange();
    EXPECT_EQ(d.m_name->text(), "");
    EXPECT_EQ(d.m_gear->text(), "0");
    EXPECT_EQ(d.m_fan[3]->text(), "5");
    EXPECT_EQ(d.m_torqueSet->text(), "70");
    EXPECT_TRUE(d.m_fan[0]->isEnabled());
    EXPECT_FALSE(d.m_fan[1]->isEnabled()) << "TVQ has fan 1 only";
    EXPECT_TRUE(d.m_add->isEnabled());
    d.m_combo->setCurrentIndex(0);
    d.OnMediaSelChange();
    EXPECT_EQ(d.m_name->text(), "PVC");
    EXPECT_FALSE(d.m_name->isEnabled());
    d.OnEditMedia();
    EXPECT_TRUE(d.m_name->isEnabled());
}

}  // namespace

namespace {

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The samples ship no custom media and the custom choice 0: the dialog opened
// and closed with OK, nothing touched, leaves the model file as it was and
// the store's choice a value the store can hold.
TEST_F(CTightenUpSetupTest, OkWithNothingTouchedStoresNothing) {
    // Choice 2 is the special one: custom with no custom media. When the dialog merely opens in
    // that state OK accepts it and the index stays 0, whereas switching to custom by hand gives -1
    // and a refusal.
    for (const int choice : {0, 2}) {
        SCOPED_TRACE(choice);
        param->TightenPaperIndex = choice;
        // Puts the fixture's values into the file before it is read, so that a difference later
        // can only come from the dialog.
        param->SaveParam();
        const std::string file = platform::ProgramPath(param->ModelFileName());
        const std::string before = FileBytes(file);
        {
            // The inner block ends the dialog before the checks, so anything its destructor wrote
            // would be seen as well.
            CTightenUpSetup d(&frame);
            d.m_ok->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(param->TightenPaperCustomIndex, 0);
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_TRUE(boxes.empty());
    }
}

// The fan and gear-ratio boxes show what the board answered; nobody types
// into them. A status read changes what they show, and OK, nothing else
// touched, still stores and sends nothing.
TEST_F(CTightenUpSetupTest, OkAfterAStatusReadStoresNothing) {
    for (const char* series : {"TVQ", "ZRN"}) {
        SCOPED_TRACE(series);
        param->PrinterSeries = series;
        param->SaveParam();
        const std::string file = platform::ProgramPath(param->ModelFileName());
        const std::string before = FileBytes(file);
        // What the store holds but the file does not: a save would show.
        param->TightenPaperLength = 55;
        model->SetAccessoryValue(32, 8192, 2);
        model->SetAccessoryValue(32, 8193, 60);
        CTightenUpSetup d(&frame);
        d.m_refreshStatus->click();
        ASSERT_EQ(d.m_fanStatus[0]->text(), "ON 60");
        // Drops the frames of the status read, leaving just what OK itself sends.
        Sent();
        d.m_ok->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_EQ(Sent(), Lines{});
        EXPECT_TRUE(boxes.empty());
    }
}

// A media entry typed with a gear ratio beyond 0-500 or a fan beyond 0-100
// is refused with the range (the captions' own) by Apply, Add and the torque
// set: nothing goes to the board, the list and the file stay as they were.
TEST_F(CTightenUpSetupTest, AMediaEntryBeyondItsCaptionsRangesIsRefusedWithTheRange) {
    param->PrinterSeries = "ZRN";
    AddCustom("PVC,120,40,40,0,0,70");
    param->TightenPaperIndex = 2;
    param->SaveParam();
    const std::string file = home.Read("cfg/" + param->PrinterIni);
    struct Case {
        const char* gear;
        std::array<const char*, 4> fans;
        const char* high;
        int bad;  // the refused field: -1 the gear, else that fan
    };
    // Takes values beyond both ends, plus text that is no number and an empty box; these count as
    // out of range and get the same message.
    const Case cases[] = {
        {"99999", {"40", "40", "0", "0"}, "500", -1}, {"-1", {"40", "40", "0", "0"}, "500", -1},
        {"120", {"-5", "40", "0", "0"}, "100", 0},    {"120", {"40", "40", "300", "0"}, "100", 2},
        {"120", {"40", "40", "0", "abc"}, "100", 3},  {"", {"40", "40", "0", "0"}, "500", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gear) + " " + c.fans[0] + " " + c.fans[2] + " " + c.fans[3]);
        // 0 is Apply, 1 is Add and 2 is the torque set. Each gets a fresh dialog, so typed text
        // does not carry over.
        for (int how = 0; how < 3; ++how) {
            CTightenUpSetup d(&frame);
            const std::string range = stelmar_test::Refusal(
                c.bad < 0 ? d.m_gear : d.m_fan[static_cast<std::size_t>(c.bad)], "0", c.high);
            if (how == 1) {  // a new entry
                // With PVC as the one custom media, row 1 is the new-entry row.
                d.m_combo->setCurrentIndex(1);
                d.OnMediaSelChange();
                d.m_name->setText("Mesh");
            } else {
                d.OnEditMedia();
            }
            d.m_gear->setText(c.gear);
            for (int i = 0; i < 4; ++i) d.m_fan[i]->setText(c.fans[static_cast<std::size_t>(i)]);
            Sent();
            boxes.clear();
            if (how == 0) d.m_applyMedia->click();
            if (how == 1) d.m_add->click();
            if (how == 2) {
                // The torque set writes the selected entry's fields too.
                d.m_torqueSet->setText("50");
                // On ZRN this button is disabled, and click() does nothing on a disabled button.
                // The torque of 50 is valid and asks no question, so the refusal can only come
                // from the entry's fields.
                d.m_setTorque->setEnabled(true);
                d.m_setTorque->click();
            }
            EXPECT_EQ(boxes, Lines{range}) << how;
            EXPECT_EQ(Sent(), Lines{}) << how;
            EXPECT_EQ(param->TightenPaperList.size(), 3u) << how;
            EXPECT_EQ(param->TightenPaperList[2], "PVC,120,40,40,0,0,70") << how;
        }
    }
    EXPECT_EQ(home.Read("cfg/" + param->PrinterIni), file);
}

// The dialog's own Tighten and Loosen refuse a length beyond 0-100 mm with
// the range: nothing moves.
TEST_F(CTightenUpSetupTest, ATensionLengthBeyondItsRangeIsRefusedWithTheRange) {
    CTightenUpSetup d(&frame);
    Sent();
    // "abc" and the empty text matter because a plain conversion could turn them into 0, a length
    // within the range.
    for (const char* typed : {"-5", "200", "101", "abc", ""}) {
        for (QPushButton* button : {d.m_tighten, d.m_loosen}) {
            SCOPED_TRACE(typed);
            d.m_length->setText(typed);
            boxes.clear();
            button->click();
            EXPECT_EQ(boxes, Lines{"“张紧长度”：请输入一个从 0 到 100 的整数。"});
            EXPECT_EQ(Sent(), Lines{});
            // A refused press must not start the wait that disables the button, since no movement
            // was begun.
            EXPECT_TRUE(button->isEnabled());
        }
    }
    // OK refuses it too and keeps the stored length.
    const int length = param->TightenPaperLength;
    d.m_length->setText("200");
    boxes.clear();
    d.m_ok->click();
    EXPECT_EQ(boxes, Lines{"“张紧长度”：请输入一个从 0 到 100 的整数。"});
    EXPECT_EQ(param->TightenPaperLength, length);
    EXPECT_NE(d.result(), QDialog::Accepted);
}

}  // namespace
