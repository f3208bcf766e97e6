/*
 * Checks a dialog that positions, raises, lowers and jogs a beam and edits four stored values.
 * Most tests run on a board object that records each command as a line of text, code first, and
 * answers no query, so the beam's state stays unknown. Opening the dialog already sends the state
 * query 3060, which is why tests that compare later commands clear the recorded calls after
 * building it. A last test uses the simulated V3 board to show that nothing is sent or waited for.
 */
#include "ui/machine/CFrontBeamAutoControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/common/NoAnswer.h"

namespace {

using Lines = std::vector<std::string>;

// The beam's commands as the board object is asked for them (the older
// board has frames for them; the recording board answers no query).
class CFrontBeamAutoControlTest : public MachineTestBase {
protected:
    CFrontBeamAutoControlTest() : fast(1000) {
        param->HeightBetweenWheelAndFlat = 50;
        param->MmPerPulseBeam = 0.01;
        param->MediaPly = 3;
        param->DisBetweenBeamAndMedia = 100;
        param->DisBeforePrint = 20;
        param->IfAutoControl = 0;
    }
    // Has to be in place before a test builds its dialog, since the constructor already waits for
    // the state; as a member it lasts for the whole test.
    platform::ScopedClockScale fast;
};

TEST_F(CFrontBeamAutoControlTest, OpensWithTheStoreAndAsksTheState) {
    CFrontBeamAutoControl d(&frame);
    EXPECT_EQ(d.m_thickness->text(), "3");
    EXPECT_EQ(d.m_lowerAfter->text(), "100");
    EXPECT_EQ(d.m_stepBefore->text(), "20");
    EXPECT_FALSE(d.m_autoControl->isChecked());
    EXPECT_EQ(board.Lines(), Lines{"3060 -1 -1 -1 -1 0"});
    EXPECT_EQ(d.m_state->text(), no_answer::StatusText()) << "no answer";
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(CFrontBeamAutoControlTest, PositionSendsThePulsesOfTheWheelHeight) {
    CFrontBeamAutoControl d(&frame);
    board.calls.clear();
    // The stored thickness 3 would give (50 - 3 - 6) / 0.01 = 4100 pulses, so 4000 shows that the
    // typed value is used. Positioning also stores it, without OK.
    d.m_thickness->setText("4");  // (50 - 4 - 6) mm / 0.01 = 4000 pulses
    d.OnAutoPosition();
    EXPECT_EQ(board.Lines(), (Lines{"3061 4000 -1 -1 -1 0", "3060 -1 -1 -1 -1 0"}));
    EXPECT_EQ(param->MediaPly, 4);
}

TEST_F(CFrontBeamAutoControlTest, ButtonsAndJog) {
    CFrontBeamAutoControl d(&frame);
    board.calls.clear();
    d.OnRaise();
    d.OnLower();
    // A press starts the motion, 3055 up or 3056 down, and either release sends the same stop
    // 3057. Unlike raise and lower, jogging is not followed by a state query.
    d.m_jogUp->pressed();
    d.m_jogUp->released();
    d.m_jogDown->pressed();
    d.m_jogDown->released();
    EXPECT_EQ(board.Lines(), (Lines{"3058 -1 -1 -1 -1 0", "3060 -1 -1 -1 -1 0", "3059 -1 -1 -1 -1 0",
                                    "3060 -1 -1 -1 -1 0", "3055 -1 -1 -1 -1 0", "3057 -1 -1 -1 -1 0",
                                    "3056 -1 -1 -1 -1 0", "3057 -1 -1 -1 -1 0"}));
}

TEST_F(CFrontBeamAutoControlTest, ManualPositionNeedsALoweredBeam) {
    CFrontBeamAutoControl d(&frame);
    board.calls.clear();
    // Asks the state first. With no answer the beam is not known to be lowered, so the box comes
    // up and no motion command follows the query.
    d.OnManualPosition();
    EXPECT_EQ(board.Lines(), Lines{"3060 -1 -1 -1 -1 0"});
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(262)});
}

TEST_F(CFrontBeamAutoControlTest, FieldsOutOfRangeStopTheAction) {
    struct Case {
        const char* thickness;
        const char* lowerAfter;
        const char* stepBefore;
        int field;  // 0 thickness, 1 lowering distance, 2 step
        const char* message;
    };
    // The message names the field that is out of its range (the lowering
    // distance stands inside its sentence) and says the range.
    const Case cases[] = {{"41", "100", "20", 0, "“介质厚度(mm)”：请输入一个从 0 到 40 的整数。"},
                          {"10", "600", "20", 1, "“打印 … mm后落下压梁”：请输入一个从 0 到 500 的整数。"},
                          {"10", "100", "801", 2, "“打印前先步进”：请输入一个从 0 到 800 的整数。"},
                          {"-1", "600", "20", 0, "“介质厚度(mm)”：请输入一个从 0 到 40 的整数。"}};
    for (const Case& c : cases) {
        CFrontBeamAutoControl d(&frame);
        QLineEdit* edits[] = {d.m_thickness, d.m_lowerAfter, d.m_stepBefore};
        d.m_thickness->setText(c.thickness);
        d.m_lowerAfter->setText(c.lowerAfter);
        d.m_stepBefore->setText(c.stepBefore);
        board.calls.clear();
        boxes.clear();
        d.OnAutoPosition();
        d.OnOK();
        // One box from each of the two actions. In the last case -1 and 600 are both out of range,
        // but only the thickness is named: it is checked first and ends the check.
        EXPECT_EQ(boxes, (Lines{c.message, c.message})) << c.thickness;
        EXPECT_TRUE(board.calls.empty()) << c.thickness;
        // focusWidget() gives the child that would take the focus, so this works though the dialog
        // is never shown.
        EXPECT_EQ(d.focusWidget(), edits[c.field]) << c.thickness;
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(param->MediaPly, 3);
        EXPECT_EQ(param->DisBetweenBeamAndMedia, 100);
    }
}

TEST_F(CFrontBeamAutoControlTest, OkStoresTheFourValues) {
    CFrontBeamAutoControl d(&frame);
    d.m_thickness->setText("10");
    d.m_lowerAfter->setText("500");
    d.m_stepBefore->setText("800");
    d.m_autoControl->setChecked(true);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(param->MediaPly, 10);
    EXPECT_EQ(param->DisBetweenBeamAndMedia, 500);
    EXPECT_EQ(param->DisBeforePrint, 800);
    EXPECT_EQ(param->IfAutoControl, 1);
}

// The V3 board has no frame for the beam: nothing goes out and the state is
// unknown at once, without the five seconds' wait.
class FrontBeamStandInTest : public MachineStandInTest {};

TEST_F(FrontBeamStandInTest, TheV3BoardSendsNothingAndDoesNotWait) {
    Sent();
    const auto start = std::chrono::steady_clock::now();
    CFrontBeamAutoControl d(&frame);
    d.OnRaise();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(d.m_state->text().toStdString(), platform::LoadStringRes(260));
    EXPECT_EQ(Sent(), Lines{});
}

}  // namespace
