/*
 * Tests the dual origin dialog against a simulated board: what its fields show, what it stores on
 * OK and which frames it sends. The fixture fills param, and Open builds the dialog and drops the
 * frames of its opening, so Sent() then lists just what a test's own steps cause. OK sends the
 * origin count to two addresses, and adds a feed move only when dual origin is being switched on.
 */
#include "ui/printsettings/CDlgMultiOriginSetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "PrintSettingsStandIn.h"
#include "config/StoreLock.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

class DualOriginTest : public StoreTest {
protected:
    DualOriginTest() {
        frame.device = board.pcie.get();
        // The stand-in's threads copy the store from here on: it is changed
        // as the program changes it, under the write lock.
        const auto write = StoreLock::Write();
        // The lock is held to the end of the constructor, so the threads see these values change
        // together.
        param->MultiOriginIfSupport = 1;
        param->MultioriginIfInUse = 0;
        param->XLocatPins = 10;
        param->YLocatPins = 4;
        param->OriginPosX02 = 5;
        param->OriginPosY02 = 30;
        param->MaxVerticalLength = 500;
        param->MmPerPulseY = 0.5;
        param->AjustForMmPerPulseY = 0;
        param->CarriageMmPerPulse = 0.01;
        param->MultiOriginYStayPos = 100;
    }
    std::unique_ptr<CDlgMultiOriginSetup> Open(bool pins) {
        // 120 and 7 are the first origin's X and Y as the dialog gets them.
        auto dialog = std::make_unique<CDlgMultiOriginSetup>(nullptr, &frame, pins, 120, 7);
        board.Sent();
        return dialog;
    }
    static QString Text(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name)->text(); }
    static std::string F(const char* head) { return BoardStandIn::F(head); }

    // The clock at its own pace: each answer of the stand-in gets the whole
    // second the dialog waits for it, which a loaded machine may need.
    BoardStandIn board;
    // Declared after board and so destroyed before it, as its device pointer belongs to board.
    FakeDialogFrame frame;
    RecordedBoxes boxes;
};

// The X and Y fields of both origins stand under their captions.
TEST_F(DualOriginTest, TheXAndYColumnsAreLabelled) {
    auto dialog = Open(false);
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    ASSERT_NE(grid, nullptr);
    auto column = [&](QWidget* w) {
        // getItemPosition fills all four values; only the column matters here.
        int row = 0, col = -1, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &col, &rows, &cols);
        return col;
    };
    auto* x = dialog->findChild<QLabel*>("xCaption");
    auto* y = dialog->findChild<QLabel*>("yCaption");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(x->text().startsWith("X"));
    EXPECT_TRUE(y->text().startsWith("Y"));
    for (const char* name : {"x1", "x2"})
        EXPECT_EQ(column(dialog->findChild<QLineEdit*>(name)), column(x)) << name;
    for (const char* name : {"y1", "y2"})
        EXPECT_EQ(column(dialog->findChild<QLineEdit*>(name)), column(y)) << name;
}

TEST_F(DualOriginTest, PinModeShowsTheSecondOriginFromThePinsAndStoresItBack) {
    auto dialog = Open(true);
    EXPECT_EQ(Text(*dialog, "x1"), "120");
    EXPECT_EQ(Text(*dialog, "x2"), "0");  // 5 - 10 below 0
    // 30 less the 4 of the Y pin.
    EXPECT_EQ(Text(*dialog, "y2"), "26");
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("x2")->isEnabled());
    dialog->findChild<QCheckBox*>("dualOrigin")->click();
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("x2")->isEnabled());
    dialog->OnOK();
    // Saving adds the pins back to what is shown. The second X was clamped to 0, so it is stored
    // as 0 + 10 = 10 and not as the 5 it started from; the second Y returns to 26 + 4 = 30.
    EXPECT_EQ(param->OriginPosX02, 10);
    EXPECT_EQ(param->OriginPosY02, 30);
    // The first origin gets the pins as well: 120 + 10 = 130 and 7 + 4 = 11.
    EXPECT_DOUBLE_EQ(param->OriginPos, 130);
    EXPECT_DOUBLE_EQ(param->OriginPosY, 11);
    EXPECT_EQ(param->MultioriginIfInUse, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DualOriginTest, SwitchingOnMovesTheFeedToTheStayPositionOnce) {
    auto dialog = Open(false);
    dialog->findChild<QCheckBox*>("dualOrigin")->click();
    dialog->OnOK();
    const Lines sent = board.Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], F("55 20 83 13 F0 02"));
    EXPECT_EQ(sent[1], F("55 70 83 13 F0 02"));
    // 17 characters are the first six bytes; the speed bytes after them are not checked.
    EXPECT_EQ(sent[2].substr(0, 17), "55 20 07 43 F0 01");  // Y speed 6 at the hand speed
    EXPECT_EQ(sent[3], F("55 20 14 53 F0 01 C8 00 00 00"));  // 100 mm = 200 pulses
    // On already: no feed move.
    auto again = Open(false);
    // The first run stored the setting as on, so OK without a click leaves it on and just sends
    // the origin count again.
    again->OnOK();
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 83 13 F0 02"), F("55 70 83 13 F0 02")}));
}

TEST_F(DualOriginTest, AStayPositionOutOfRangeMovesNothingAndOffSendsOneOrigin) {
    {
        // The inner block frees the write lock before the dialog opens and works with the store.
        const auto write = StoreLock::Write();
        param->MultiOriginYStayPos = -1;
    }
    auto dialog = Open(false);
    dialog->findChild<QCheckBox*>("dualOrigin")->click();
    dialog->OnOK();
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 83 13 F0 02"), F("55 70 83 13 F0 02")}));
    auto off = Open(false);
    // The run before left dual origin on, so this click switches it off.
    off->findChild<QCheckBox*>("dualOrigin")->click();
    off->OnOK();
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 83 13 F0 01"), F("55 70 83 13 F0 01")}));
    EXPECT_EQ(param->MultioriginIfInUse, 0);
}

TEST_F(DualOriginTest, TheHeightOfAnOriginComesFromTheLift) {
    auto dialog = Open(false);
    dialog->OnGetHeight(1);
    // 5000 pulses x 0.01 mm = 50 mm. Index 1 fills z2, and index 0 below fills z1.
    EXPECT_EQ(Text(*dialog, "z2"), "50");  // position 5000, count 0
    EXPECT_EQ(board.Sent(), (Lines{F("55 20 05 13 F0 03"), F("55 20 00 13 F0 03")}));
    dialog->OnMeasureHeight(0);
    EXPECT_EQ(Text(*dialog, "z1"), "50");
    EXPECT_TRUE(boxes.texts.empty());
    frame.state = 0;  // not ready: nothing
    // Drops the frames of the measurement above, which would otherwise count against the check
    // that nothing is sent.
    board.Sent();
    dialog->OnMeasureHeight(0);
    EXPECT_TRUE(board.Sent().empty());
}

}  // namespace
