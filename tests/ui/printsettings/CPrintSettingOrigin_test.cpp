#include "ui/printsettings/CPrintSettingOrigin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <string>

#include "PageTestSupport.h"
#include "PrintSettingsStandIn.h"
#include "device/DeviceCommandCode.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "ui/printsettings/CDlgReverseYOffset.h"
#include "ui/printsettings/CEdgeSetting.h"
#include "ui/printsettings/CMeasureAdjust.h"
#include "ui/printsettings/CReddotCalibration.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

// Reads in binary mode so that line ends count in the comparison. A file that can't be opened
// gives an empty string, so a caller should check the content once before comparing two reads.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The origin page on the sample model's PCIe board: 0.1 mm per X pulse, the
// media sensor and the UV lamp where the heads are.
class OriginPageTest : public PageTest<CPrintSettingOrigin> {
protected:
    // Sets the values the expected numbers rest on: MaxOrigin 50 and MaxPrintWidth 2000 give an X
    // range of 50 to 2050. Both sensor distances are 0, so a carriage position turns into an
    // origin without an offset.
    OriginPageTest() {
        frame.device = board.pcie.get();
        param->OriginPrintStyleList = {"小车原点", "介质原点"};
        param->OriginPrintStyle = 1;
        param->MaxOrigin = 50;
        param->MaxPrintWidth = 2000;
        param->MmPerPulseX = 0.1;
        param->MediaSensorToUvDist = 0;
        param->SensorToUvDist = 0;
        param->PrintVer = 3;
        param->IfUseLocatPins = 0;
        param->OriginPos = 100;
        // Zeroes the corrections of slots 1 to 6, so that a measured position is shifted just
        // where a test sets a correction of its own.
        for (int n = 1; n <= 6; ++n) OriginRules::SetAdjust(*param, n, 0, 0);
    }
    // The sheet and page are held by the base class and would outlive this class's board and
    // boxes. Closing them here takes the page down while the board it was given still exists.
    ~OriginPageTest() override { Close(); }
    // Deletes the page itself after the sheet is gone. With both pointers cleared it can run again
    // without harm, as happens when the destructor follows a Reopen.
    void Close() {
        sheet.reset();
        delete page;
        page = nullptr;
    }
    // Needed after a change to the store, since a page that is already open goes on showing what
    // it loaded.
    void Reopen() {
        Close();
        Open();
    }
    // As the operator picks an item (the page reacts to that only).
    void Pick(const char* name, int index) {
        Choose(name, index);
        // Qt raises activated for a user's choice but not for an index set from code, so the
        // signal is emitted by hand.
        emit Find<QComboBox>(name)->activated(index);
    }
    // toInt gives 0 for a text that is no number, so a result of 0 doesn't tell an empty field
    // from a typed 0.
    int Pos(int slot) { return Text(("pos" + std::to_string(slot)).c_str()).toInt(); }
    int Width(int slot) { return Text(("width" + std::to_string(slot)).c_str()).toInt(); }

    // Declared here, it is built before the constructor body, which hands its PCIe device to the
    // frame.
    BoardStandIn board;
    platform::ScopedClockScale fast{20};
    RecordedBoxes boxes;
};

// The page shows an origin below the minimum raised; Cancel stores nothing,
// and the save that follows every close of the sheet leaves the model file
// byte for byte as it was. OK stores the raised origin.
TEST_F(OriginPageTest, AnOriginBelowTheMinimumIsShownRaisedAndOnlyOkStoresIt) {
    param->OriginPos = 20;
    ASSERT_TRUE(param->SaveParam());
    const std::string model = home.Home() + "/cfg/" + param->PrinterIni;
    const std::string before = ReadBytes(model);
    // Makes sure the file was read and holds the low origin. Without this, two empty reads would
    // pass the byte comparison below.
    ASSERT_NE(before.find("OriginPos=20.0000"), std::string::npos);
    Reopen();
    EXPECT_EQ(Text("originX"), "50");
    // Both ends of what the field takes: MaxOrigin to MaxOrigin + MaxPrintWidth.
    EXPECT_EQ(Find<QLabel>("minX")->text(), "(50 至 2050 mm)");
    // The row reads from the left caption, range, field.
    const auto left = [this](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).x(); };
    QLabel* minimum = Find<QLabel>("minX");
    // The caption is reached as the first item of the layout that holds the range label.
    auto* caption = qobject_cast<QLabel*>(minimum->parentWidget()->layout()->itemAt(0)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "X原点位置");
    EXPECT_LT(left(caption), left(minimum));
    // Adds the label's width, so the range text must end before the field starts and not merely
    // begin to its left.
    EXPECT_LE(left(minimum) + minimum->width(), left(Find<QLineEdit>("originX")));
    sheet->PressCancel();
    EXPECT_DOUBLE_EQ(param->OriginPos, 20);
    // Stands for the save that follows the closing of the sheet. Had the raised 50 slipped into
    // the store on Cancel, the file would differ from here on.
    ASSERT_TRUE(param->SaveParam());
    EXPECT_EQ(ReadBytes(model), before);

    Reopen();
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_DOUBLE_EQ(param->OriginPos, 50);
}

TEST_F(OriginPageTest, OkStoresSlotsGapsPlacementAndTheCutOrigin) {
    // Starts on the other origin type, so that picking item 1 below is a real change that has to
    // be stored.
    param->OriginPrintStyle = 0;
    Reopen();
    Pick("originType", 1);
    Pick("mediaCount", 2);
    Type("pos1", "10");
    Type("width1", "150");
    Type("pos2", "200");
    Type("width2", "30");
    Pick("imagePos", 2);
    Type("rightMargin", "7");
    Type("originX", "112.34567");
    Click("axisX");
    ASSERT_TRUE(sheet->PressOK());
    // Slot 1 was typed as 10, below the minimum of 50. A typed slot position is stored as it is,
    // without a box, unlike a measured or corrected one.
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(param->OriginPrintStyle, 1);
    EXPECT_EQ(param->NumOfPaper, 2);
    EXPECT_EQ(OriginRules::SixOf(param->PaperPosList), (OriginRules::Ints{10, 200, 0, 0, 0, 0}));
    EXPECT_EQ(OriginRules::SixOf(param->PaperWidthList), (OriginRules::Ints{150, 30, 0, 0, 0, 0}));
    // Slot 1 ends at 10 + 150 = 160 and slot 2 starts at 200, so the gap of 40 is kept at the
    // second slot's index. The first entry stays 0 because nothing lies before slot 1.
    EXPECT_EQ(OriginRules::SixOf(param->MultiTaskGapHoriList), (OriginRules::Ints{0, 40, 0, 0, 0, 0}));
    EXPECT_EQ(param->IfTypeset, 1);
    // Placement item 2 goes with the typed right margin and is stored as -1, not as its index.
    EXPECT_EQ(param->TypesetStyle, -1);
    EXPECT_EQ(param->CustomRigthMargin, 7);
    // The third decimal is cut, not rounded: 112.34567 rounded would be 112.346.
    EXPECT_DOUBLE_EQ(param->OriginPos, 112.345);
    EXPECT_EQ(param->MediaPos, 10);
    EXPECT_EQ(param->Origin, 1);  // media origin
    EXPECT_EQ(param->OriginY, 0);
}

// The media count and slot position entered here are valid, the origin alone is not. Storing must
// therefore check the whole page before it writes the first key, or half of the input would stay
// behind.
TEST_F(OriginPageTest, AnOriginOutOfRangeWritesNothing) {
    param->NumOfPaper = 1;
    Reopen();
    Pick("mediaCount", 4);
    Type("pos1", "77");
    Type("originX", "2051");  // beyond MaxOrigin + MaxPrintWidth
    EXPECT_FALSE(page->StoreToStore());
    // The field's own refusal: "“X原点位置”: … from 50 to 2050."
    EXPECT_EQ(boxes.texts, Lines{stelmar_test::Refusal(Find<QLineEdit>("originX"), "50", "2050")});
    EXPECT_NE(boxes.texts.front().find("X原点位置"), std::string::npos);
    EXPECT_EQ(param->NumOfPaper, 1);
    // The test doesn't set this list beforehand, so it can rule out just the typed 77, not name
    // the value that must remain.
    EXPECT_NE(OriginRules::SixOf(param->PaperPosList)[0], 77);
    EXPECT_DOUBLE_EQ(param->OriginPos, 100);
}

// Each number of the page takes the range its key keeps (the origin's the
// print area's, as the page shows it, from the pins when they are used): text, nothing, one
// below and one above it typed and the sheet's OK pressed, the sheet stays
// open on what was typed, the operator reads the range and nothing is
// stored.
TEST_F(OriginPageTest, ANumberBeyondItsKeysRangeKeepsTheSheetOpenWithTheRange) {
    struct Case {
        const char* field;
        int originType;
        int pins;  // XLocatPins and YLocatPins, 0: no pins
        const char* low;
        const char* high;
    };
    // Pins of 10 move both ends of the X range down: 50 - 10 = 40 and 2050 - 10 = 2040. The Y
    // range stays 0 to 3000 with and without them. Slot fields are tried under origin type 1, the
    // media origin, and the first and last slot stand for the six.
    const Case cases[] = {
        {"originX", 0, 0, "50", "2050"},      {"originY", 0, 0, "0", "3000"},
        {"originX", 0, 10, "40", "2040"},     {"originY", 0, 10, "0", "3000"},
        {"pos1", 1, 0, "0", "99999999"},      {"width1", 1, 0, "0", "99999999"},
        {"pos6", 1, 0, "0", "99999999"},      {"width6", 1, 0, "0", "99999999"},
    };
    param->PrintVer = 5;  // the Y origin shown
    param->MaxVerticalLength = 3000;
    param->OriginPos = 100;
    param->OriginPosY = 20;
    param->PaperPosList = {60, 0, 0, 0, 0, 0};
    param->PaperWidthList = {300, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        param->OriginPrintStyle = c.originType;
        param->IfUseLocatPins = c.pins != 0 ? 1 : 0;
        param->XLocatPins = c.pins;
        param->YLocatPins = c.pins;
        const double low = QString(c.low).toDouble();
        const double high = QString(c.high).toDouble();
        // Format 'f' without decimals writes 100000000 in full; the default format would turn it
        // into 1e+08 and test another kind of text.
        for (const QString& typed : {QString("abc"), QString(), QString::number(low - 1, 'f', 0),
                                     QString::number(high + 1, 'f', 0)}) {
            SCOPED_TRACE(std::string(c.field) + " pins " + std::to_string(c.pins) + " \"" +
                         typed.toStdString() + "\"");
            // A refused text stays in its field, so each text gets a freshly loaded page.
            Reopen();
            auto* edit = Find<QLineEdit>(c.field);
            ASSERT_TRUE(edit->isEnabled());
            edit->setFocus();
            edit->selectAll();
            // Clears the field with a key of its own, because typing the empty text sends no keys
            // and would leave the old number standing.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
            boxes.texts.clear();
            sheet->OkButton()->click();
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(boxes.texts, Lines{stelmar_test::Refusal(edit, c.low, c.high)});
            // Shows that the keys really reached the field; a field that dropped some of them
            // would be refused for a different text.
            EXPECT_EQ(edit->text(), typed);
            EXPECT_DOUBLE_EQ(param->OriginPos, 100);
            EXPECT_DOUBLE_EQ(param->OriginPosY, 20);
            EXPECT_EQ(OriginRules::SixOf(param->PaperPosList), (OriginRules::Ints{60, 0, 0, 0, 0, 0}));
            EXPECT_EQ(OriginRules::SixOf(param->PaperWidthList), (OriginRules::Ints{300, 0, 0, 0, 0, 0}));
        }
    }
}

// With pins of 10 the stored origin 5 would show as 5 - 10 = -5. Switching the pins on by hand
// raises that to 0, and switching them off adds the 10 again, giving 10 and not the original 5.
// Loading with the pins already on shows the plain -5.
TEST_F(OriginPageTest, LocatingPinsShiftTheShownOrigin) {
    param->OriginPrintStyle = 0;
    param->MaxOrigin = 0;
    param->XLocatPins = 10;
    param->YLocatPins = 0;
    param->OriginPos = 5;
    Reopen();
    Click("locatePins");
    EXPECT_EQ(Text("originX"), "0");
    EXPECT_EQ(Find<QLabel>("minX")->text(), "(-10 至 1990 mm)");
    Click("locatePins");
    EXPECT_EQ(Find<QLabel>("minX")->text(), "(0 至 2000 mm)");
    EXPECT_EQ(Text("originX"), "10");
    // At load in pin mode nothing is clamped.
    param->IfUseLocatPins = 1;
    Reopen();
    EXPECT_EQ(Text("originX"), "-5");
}

TEST_F(OriginPageTest, MeasuringThreeMediaOnTheStandIn) {
    // Media at 30 mm (500 wide), 700 mm (200 wide), 1000 mm (100 wide).
    board.model->SetMedia({{300, 5000}, {7000, 2000}, {10000, 1000}});
    // For slot 2 the right correction moves the near edge, 700 + 5 = 705, and the left one the far
    // edge, 900 + 2 = 902, which leaves a width of 197.
    param->AdjustRight2 = 5;
    param->AdjustLeft2 = 2;
    param->AdjustRight4 = 9;
    Reopen();
    Pick("mediaCount", 3);
    // Takes away the frames sent while the page opened, so that the next call returns those of the
    // measurement alone.
    board.Sent();
    Find<QPushButton>("measure")->click();
    const auto F = BoardStandIn::F;
    // One frame starts the measurement; three more follow, alike but for the last byte, which runs
    // from 00 to 02 for the three media picked.
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 92 17 F0 03"), F("55 20 94 17 F0 00"), F("55 20 94 17 F0 01"),
                                   F("55 20 94 17 F0 02")}));
    EXPECT_EQ(frame.operations, std::vector<int>{1});
    EXPECT_EQ(boxes.texts, Lines{"介质原点小于最小打印原点!\n已将其修改为最小打印原点."});
    EXPECT_EQ(Pos(1), 50);   // clamped, far edge kept
    // The medium reaches from 30 to 530. With its start moved to 50 the width shrinks to 530 - 50
    // = 480.
    EXPECT_EQ(Width(1), 480);
    EXPECT_EQ(Pos(2), 705);  // corrections of slot 2
    EXPECT_EQ(Width(2), 197);
    EXPECT_EQ(Pos(3), 1000);
    // Slot 4 has a correction of 9 in the store; applied to an empty slot it would show 9 here.
    EXPECT_EQ(Pos(4), 0);  // not measured: no correction
    EXPECT_TRUE(Find<QLabel>("correction3")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("correction4")->isEnabled());
    EXPECT_EQ(page->MediaMeasureCount(), 3);
}

TEST_F(OriginPageTest, NoMediaFoundSaysSo) {
    Reopen();
    Pick("mediaCount", 1);
    // A number is typed first, so that the 0 at the end proves the measurement overwrote the slot.
    Type("pos1", "99");
    Find<QPushButton>("measure")->click();
    EXPECT_EQ(boxes.texts, Lines{"未检测到介质!"});
    EXPECT_EQ(Pos(1), 0);
}

// The board gives no answer and the frame reports state 0, so the measurement has to end by
// itself: without a box and with the page usable again.
TEST_F(OriginPageTest, AMeasurementOfAnOfflineMachineIsAbandoned) {
    board.sim->SetSilent(true);
    Reopen();
    Pick("mediaCount", 1);
    frame.state = 0;
    Find<QPushButton>("measure")->click();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(OriginPageTest, TheCarriagePositionBecomesTheXOrigin) {
    param->OriginPrintStyle = 0;
    Reopen();
    board.pcie->SendCommand(CMD_MOVE_X_TO, 4321, -1, -1, -1, 0);
    // The button reads the position of the moment, so the move must have ended. 4321 pulses of 0.1
    // mm are the 432.1 expected below.
    ASSERT_TRUE(ProcessEventsUntil([&] { return board.model->AxisPosition(0) == 4321; }));
    Find<QPushButton>("getX")->click();
    EXPECT_EQ(Text("originX"), "432.1");
    board.pcie->SendCommand(CMD_MOVE_X_TO, 100, -1, -1, -1, 0);  // 10 mm: below MaxOrigin
    ASSERT_TRUE(ProcessEventsUntil([&] { return board.model->AxisPosition(0) == 100; }));
    Find<QPushButton>("getX")->click();
    // The refused position leaves the field as the first reading filled it.
    EXPECT_EQ(Text("originX"), "432.1");
    EXPECT_EQ(boxes.texts, Lines{"打印作业的宽度越界 ！"});
}

// A correction link of a slot without a medium is disabled and no longer
// looks like a link; it does again once the slot has a medium.
TEST_F(OriginPageTest, ADisabledCorrectionLinkDoesNotLookClickable) {
    param->PaperPosList = {60, 0, 0, 0, 0, 0};
    param->PaperWidthList = {300, 0, 0, 0, 0, 0};
    Reopen();
    auto* first = Find<QLabel>("correction1");
    auto* second = Find<QLabel>("correction2");
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().contains("<a "));
    EXPECT_TRUE(first->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    EXPECT_FALSE(second->isEnabled());
    EXPECT_FALSE(second->text().contains("<a "));
    EXPECT_TRUE(second->text().contains("2"));
    EXPECT_FALSE(second->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    // Enabling the label alone, without going through the page, brings the link back, so the label
    // itself has to follow its enabled state.
    second->setEnabled(true);
    EXPECT_TRUE(second->text().contains("<a "));
}

// A correction moving slot 1 below the minimum clamps it, the far edge kept.
TEST_F(OriginPageTest, ACorrectionRunsTheDialogAndMovesTheSlot) {
    param->PaperPosList = {60, 0, 0, 0, 0, 0};
    param->PaperWidthList = {300, 0, 0, 0, 0, 0};
    Reopen();
    // OnCorrection doesn't return until its modal dialog closes. The timer is set beforehand and
    // fires inside the dialog's own event loop, where it fills in the fields and presses OK.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CMeasureAdjust*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("left")->setText("4");
        dialog->findChild<QLineEdit*>("right")->setText("-20");
        dialog->OnOkButton();
    });
    page->OnCorrection(1);
    EXPECT_EQ(param->AdjustLeft, 4);
    EXPECT_EQ(param->AdjustRight, -20);
    // 60 - 20 = 40 < 50: position 50, width 300 + 24 - 10 = 314.
    EXPECT_EQ(Pos(1), 50);
    // The far edge is 360 plus the left correction of 4, so 364, and it stays there through the
    // clamp: 50 + 314.
    EXPECT_EQ(Width(1), 314);
    EXPECT_EQ(boxes.texts.size(), 1u);
}

// A correction typed key by key beyond -50..50 shows as typed and is refused
// with the range: the slot keeps its corrections and the dialog stays open.
TEST_F(OriginPageTest, ACorrectionBeyondFiftyIsRefusedWithTheRange) {
    param->AdjustLeft3 = 7;
    param->AdjustRight3 = 8;
    for (const char* typed : {"51", "-51", "500", ""}) {
        SCOPED_TRACE(typed);
        boxes.texts.clear();
        CMeasureAdjust dialog(3);
        // The named line edit is the inner editor of a spin box, so its parent is the control that
        // takes the keys and names the refusal.
        auto* left = qobject_cast<QSpinBox*>(dialog.findChild<QLineEdit*>("left")->parent());
        ASSERT_NE(left, nullptr);
        const std::string range = stelmar_test::Refusal(left, "-50", "50");
        left->selectAll();
        QTest::keyClick(left, Qt::Key_Delete);
        QTest::keyClicks(left, typed);
        // A plain QSpinBox drops keys that lead out of its range, so this shows that the dialog's
        // box lets them in and leaves the check to OK.
        EXPECT_EQ(left->text(), typed);
        dialog.OnOkButton();
        EXPECT_EQ(boxes.texts, Lines{range});
        // 0 is what a QDialog returns until it is accepted, so OK has not closed it.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(param->AdjustLeft3, 7);
        EXPECT_EQ(param->AdjustRight3, 8);
    }
    CMeasureAdjust outside(9);  // no such slot: nothing shown or stored
    EXPECT_EQ(outside.findChild<QLineEdit*>("left")->text(), "0");
}

// Each correction is an edit with up-down arrows that step within -50..50.
TEST_F(OriginPageTest, TheCorrectionArrowsStepWithinFifty) {
    param->AdjustLeft = 49;
    param->AdjustRight = -49;
    CMeasureAdjust dialog(1);
    auto* left = dialog.findChild<QLineEdit*>("left");
    auto* right = dialog.findChild<QLineEdit*>("right");
    auto* leftSpin = qobject_cast<QSpinBox*>(left->parent());
    auto* rightSpin = qobject_cast<QSpinBox*>(right->parent());
    ASSERT_NE(leftSpin, nullptr);
    ASSERT_NE(rightSpin, nullptr);
    EXPECT_EQ(left->text(), "49");
    EXPECT_EQ(leftSpin->minimum(), -50);
    EXPECT_EQ(leftSpin->maximum(), 50);
    // The first step reaches 50 and the second tries to pass it; the value must stop there and not
    // wrap to the other end.
    leftSpin->stepUp();
    leftSpin->stepUp();
    rightSpin->stepDown();
    rightSpin->stepDown();
    EXPECT_EQ(left->text(), "50");
    EXPECT_EQ(right->text(), "-50");
    dialog.OnOkButton();
    EXPECT_EQ(boxes.texts, Lines{});
    EXPECT_EQ(param->AdjustLeft, 50);
    EXPECT_EQ(param->AdjustRight, -50);
}

}  // namespace

namespace {

using stelmar_test::StoreTest;

class OriginSubDialogTest : public StoreTest {
protected:
    stelmar_test::RecordedBoxes boxes;
};

TEST_F(OriginSubDialogTest, EdgeSettingStoresItsKeysAndTheCustomPlacement) {
    param->TypesetStyle = 2;
    param->MediaLimit = 0;
    param->SlopeLength = 30;
    CEdgeSetting dialog;
    EXPECT_TRUE(dialog.findChild<QComboBox*>("placement")->isEnabled());
    EXPECT_EQ(dialog.findChild<QComboBox*>("placement")->currentIndex(), 2);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("rightMargin")->isEnabled());
    dialog.findChild<QCheckBox*>("mediaLimit")->setChecked(true);
    dialog.findChild<QLineEdit*>("slopeLength")->setText("45");
    // The handler is called directly, since setChecked from code raises no clicked signal.
    dialog.OnCustom();
    dialog.findChild<QRadioButton*>("custom")->setChecked(true);
    dialog.findChild<QLineEdit*>("rightMargin")->setText("12");
    dialog.OnOK();
    // Reads the store back from its file, so the values below prove a save and not just a change
    // in memory.
    param->ClearLists();
    param->LoadParam();
    EXPECT_EQ(param->MediaLimit, 1);
    EXPECT_EQ(param->SlopeLength, 45);
    EXPECT_EQ(param->TypesetStyle, -1);
    EXPECT_EQ(param->CustomRigthMargin, 12);
}

// No sheet is involved: OnOK of each dialog has to save by itself. The single reload comes after
// both, so the second save must also keep what the first one wrote.
TEST_F(OriginSubDialogTest, RedDotAndReverseOffsetAreSavedAtOnce) {
    CReddotCalibration dot;
    dot.findChild<QLineEdit*>("x")->setText("14");
    dot.findChild<QLineEdit*>("y")->setText("3");
    dot.OnOK();
    CDlgReverseYOffset reverse;
    reverse.findChild<QLineEdit*>("offset")->setText("2.5");
    reverse.OnOK();
    param->ClearLists();
    param->LoadParam();
    EXPECT_EQ(param->XRedDotPos, 14);
    EXPECT_EQ(param->YRedDotPos, 3);
    EXPECT_DOUBLE_EQ(param->ReverseYOffset, 2.5);
}

}  // namespace
