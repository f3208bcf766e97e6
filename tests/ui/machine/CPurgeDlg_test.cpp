/*
 * Checks two dialogs: a cleaning dialog that sends one command per ink slot, and a locating pin
 * dialog that edits two stored positions. The cleaning dialog follows the frame's state: in state
 * 6 it sends commands and may be left, while in state 2 it does neither. The pin dialog's limits
 * come from the store, so each test sets them before building it.
 */
#include "ui/machine/CPurgeDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "MachineFakes.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/CLocatPinsOrigin.h"

#include <QLineEdit>

namespace {

using Lines = std::vector<std::string>;

// The cleaning codes have frames on the older board only, so the calls are
// checked as the board object is asked for them.
class CPurgeDlgTest : public MachineTestBase {
protected:
    CPurgeDlgTest() {
        param->ColorNo = 6;
        frame.state = 6;
    }
};

TEST_F(CPurgeDlgTest, ColourButtonsSendTheLongOrShortCodeOfTheirSlot) {
    CPurgeDlg d(&frame);
    EXPECT_TRUE(d.m_long->isChecked());
    EXPECT_TRUE(d.m_colour[6]->isHidden());
    EXPECT_FALSE(d.m_colour[5]->isHidden());
    // Slots count from 1, the button array from 0. The long codes here are 3021 plus the slot,
    // 3022 for 1 and 3027 for 6; short cleaning of slot 3 gives 3030.
    d.OnColour(1);
    d.OnColour(6);
    d.m_short->setChecked(true);
    d.OnColour(3);
    // Neither slot 7, past the six colours, nor slot 2 asked in state 2 adds a command.
    d.OnColour(7);
    frame.state = 2;
    d.OnColour(2);
    EXPECT_EQ(board.Lines(), (Lines{"3022 -1 -1 -1 -1 0", "3027 -1 -1 -1 -1 0", "3030 -1 -1 -1 -1 0"}));
}

TEST_F(CPurgeDlgTest, FourColoursShowFourButtons) {
    param->ColorNo = 4;
    CPurgeDlg d(&frame);
    int shown = 0;
    // isHidden() tells a button hidden on purpose from one not visible merely because the dialog
    // was never shown.
    for (QPushButton* b : d.m_colour) shown += b->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 4);
}

TEST_F(CPurgeDlgTest, BackLeavesOnlyFromTheCleaningState) {
    CPurgeDlg d(&frame);
    frame.state = 2;
    d.reject();
    EXPECT_EQ(boxes, Lines{"请稍候"});
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(d.result(), 0);
    frame.state = 6;
    d.OnBack();
    EXPECT_EQ(board.Lines(), Lines{"3086 -1 -1 -1 -1 0"});
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(MachineTestBase, LocatingPinXIsRaisedToTheOriginLimit) {
    param->MaxOrigin = 50;
    param->PrintVer = 3;
    param->YLocatPins = 7;
    CLocatPinsOrigin d;
    EXPECT_TRUE(d.m_y->isEnabled());
    // The limit is a lower one here: 3 becomes 50 on OK. Y keeps 8.5, and its field is open
    // because version 3 is odd.
    d.m_x->setText("3");
    d.m_y->setText("8.5");
    d.OnOK();
    EXPECT_DOUBLE_EQ(param->XLocatPins, 50);
    EXPECT_DOUBLE_EQ(param->YLocatPins, 8.5);
}

// OK with nothing touched stores nothing: a pin position below the origin
// limit is not raised by only looking at it, and the file is not written.
TEST_F(MachineTestBase, LocatingPinOkWithNothingTouchedStoresNothing) {
    param->MaxOrigin = 50;
    param->PrintVer = 3;
    param->XLocatPins = 3;
    param->YLocatPins = 7;
    // Puts 3 and 7 into the file first, so that a pin raised to 50 and saved would show as a
    // difference.
    param->SaveParam();
    const std::string file = platform::ProgramPath(param->ModelFileName());
    const std::string before = Slurp(file.c_str());
    CLocatPinsOrigin d;
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(param->XLocatPins, 3);
    EXPECT_DOUBLE_EQ(param->YLocatPins, 7);
    EXPECT_EQ(Slurp(file.c_str()), before);
}

TEST_F(MachineTestBase, AnEvenPrinterVersionClearsTheLocatingPinY) {
    param->PrintVer = 2;
    param->YLocatPins = 7;
    param->XLocatPins = 60;
    CLocatPinsOrigin d;
    EXPECT_FALSE(d.m_y->isEnabled());
    EXPECT_EQ(d.m_y->text(), "0");
    EXPECT_EQ(d.m_x->text(), "60.000000");
    EXPECT_DOUBLE_EQ(param->YLocatPins, 0) << "cleared on opening, also when cancelled";
    d.reject();
    EXPECT_DOUBLE_EQ(param->YLocatPins, 0);
}

}  // namespace
