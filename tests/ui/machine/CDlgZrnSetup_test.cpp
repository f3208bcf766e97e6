/*
 * Checks a setup dialog for three rollers against a parameter store and a simulated board. Each
 * test fills the store first, because the dialog reads it when it is built, then works the widgets
 * or handlers directly and looks at the store, the frames from Sent() and the collected message
 * boxes. The central rule is that a loading field shows the stored length less its reference,
 * never below 0, and that OK stores the reference plus the field.
 */
#include "ui/machine/CDlgZrnSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/CDlgZRNYMoveSetup.h"
#include "platform/qt/RefusalText.h"

namespace {

using Lines = std::vector<std::string>;

class CDlgZrnSetupTest : public MachineStandInTest {
protected:
    // The two lengths sit on either side of their references: 90 under 100 and 65 over 50, so one
    // loading opens cut off at 0 and the other as 65 - 50 = 15.
    CDlgZrnSetupTest() {
        param->ZRNPosBarWidth = 20;
        param->ZRNBeforePrintLengthDefault = 100;
        param->ZRNBeforePrintLength = 90;  // below its reference
        param->ZRNBeforePrintLengthRevDefault = 50;
        param->ZRNBeforePrintLengthRev = 65;
        param->ZRNMediaDir = 1;
        param->ZRNIfUsePositionBar = 1;
        param->ZRNMarginX = 3;
        param->ZRNMarginY = 4;
    }
};

// Command 353 to the accessory unit 0x70: roller, then 1 raise or 0 lower.
TEST_F(CDlgZrnSetupTest, RollerButtonsSendTheirRollerAndAction) {
    CDlgZrnSetup d(&frame);
    Sent();
    // The order of the button array counts here: raise then lower for roller 1, then 2, then 3, as
    // the frames below expect.
    for (QPushButton* b : d.m_rollerButtons) b->click();
    EXPECT_EQ(Sent(), (Lines{F("55 70 61 21 F0 01 01"), F("55 70 61 21 F0 01 00"),
                             F("55 70 61 21 F0 02 01"), F("55 70 61 21 F0 02 00"),
                             F("55 70 61 21 F0 03 01"), F("55 70 61 21 F0 03 00")}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CDlgZrnSetupTest, ARollerWithoutAnswerTimesOut) {
    CDlgZrnSetup d(&frame);
    sim->SetSilent(true);
    // Shortens the real time spent waiting for the answer that the silenced board will not give.
    platform::ScopedClockScale fast(100);
    d.OnRoller(CDlgZrnSetup::kFront, 1);
    EXPECT_EQ(boxes, Lines{"超时！"});
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(CDlgZrnSetupTest, OpensWithLoadingsAboveTheirReferences) {
    CDlgZrnSetup d(&frame);
    EXPECT_EQ(d.m_rearLoading->text(), "0") << "90 is below 100";
    EXPECT_EQ(d.m_frontLoading->text(), "15");
    EXPECT_EQ(d.m_rearReference->text(), "100.0 mm");
    EXPECT_EQ(d.m_direction->currentIndex(), 1);
    EXPECT_TRUE(d.m_useBar->isChecked());
}

TEST_F(CDlgZrnSetupTest, OkStoresLoadingsOnTheShownReferences) {
    CDlgZrnSetup d(&frame);
    d.m_frontLoading->setText("0");
    d.m_marginX->setText("0");
    d.m_useMargin->setChecked(true);
    d.m_raiseFrontAfter->setChecked(true);
    d.OnOK();
    // The rear field was not touched, but it opened as 0 for the stored 90, so OK stores 100 + 0
    // and the length rises to its reference.
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLength, 100) << "equal to the reference";
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRev, 50);
    EXPECT_DOUBLE_EQ(param->ZRNMarginX, 0);
    EXPECT_DOUBLE_EQ(param->ZRNMarginY, 4);
    EXPECT_EQ(param->ZRNIfUseMargin, 1);
    EXPECT_EQ(param->ZRNAutoFrontBarAfterPrint, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(CDlgZrnSetupTest, AReferenceIsKeptToOneDecimalByTheRollerDialog) {
    CDlgZrnSetup d(&frame);
    d.m_frontLoading->setText("7");
    // Runs the real reference dialog without a modal loop: type, accept, return.
    d.runReferenceDialog = [](int which) {
        CDlgZRNYMoveSetup reference(nullptr, which);
        reference.m_reference->setText("12.34");
        reference.OnOK();
    };
    d.OnSetReference(1);
    // The store holds 12.34 for now while the label shows 12.3. OK then takes the shown figure, so
    // the reference becomes 12.3 and the length 12.3 + 7 = 19.3.
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRevDefault, 12.34);
    EXPECT_EQ(d.m_frontReference->text(), "12.3 mm");
    EXPECT_EQ(d.m_frontLoading->text(), "7") << "what was typed stays";
    d.OnOK();
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRevDefault, 12.3);
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRev, 19.3);
}

}  // namespace

namespace {

// Every field is read within the range the store keeps its key in (a
// loading: what its key keeps less the reference shown); a refused one says
// the range and nothing is stored.
TEST_F(CDlgZrnSetupTest, AFieldBeyondItsKeysRangeIsRefusedWithTheRange) {
    using Field = QLineEdit* CDlgZrnSetup::*;
    struct Case {
        // A pointer to member, because every case builds its own dialog and the field can only be
        // picked once that exists.
        Field field;
        const char* typed;
        const char* low;
        const char* high;
    };
    // A loading's upper end depends on its reference: the stored length may reach 9990, so 9990 -
    // 100 leaves 9890 and 9990 - 50 leaves 9940.
    const Case cases[] = {
        {&CDlgZrnSetup::m_barWidth, "-5", "0", "9999"},
        {&CDlgZrnSetup::m_barWidth, "10000", "0", "9999"},
        {&CDlgZrnSetup::m_mediaLength, "-1800", "0", "9999"},
        {&CDlgZrnSetup::m_mediaLength, "99999999999", "0", "9999"},
        {&CDlgZrnSetup::m_frontRollerDistance, "abc", "0", "9999"},
        {&CDlgZrnSetup::m_rearLoading, "9890.5", "0", "9890"},  // reference 100
        {&CDlgZrnSetup::m_frontLoading, "-3", "0", "9940"},     // reference 50
        {&CDlgZrnSetup::m_marginX, "-1", "0", "99999"},
        {&CDlgZrnSetup::m_marginY, "", "0", "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CDlgZrnSetup d(&frame);
        (d.*c.field)->setText(c.typed);
        boxes.clear();
        d.m_ok->click();
        const std::string range = stelmar_test::Refusal(d.*c.field, c.low, c.high);
        EXPECT_EQ(boxes, Lines{range});
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(param->ZRNPosBarWidth, 20);
        EXPECT_DOUBLE_EQ(param->ZRNMediaLength, 0);
        EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLength, 90);
        EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLengthRev, 65);
        EXPECT_DOUBLE_EQ(param->ZRNMarginX, 3);
    }
    // At the ends of the ranges, taken as typed.
    CDlgZrnSetup d(&frame);
    d.m_barWidth->setText("9999");
    d.m_rearLoading->setText("9890");
    d.m_ok->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(param->ZRNPosBarWidth, 9999);
    EXPECT_DOUBLE_EQ(param->ZRNBeforePrintLength, 9990);
}

}  // namespace
