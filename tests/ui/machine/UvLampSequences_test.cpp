/*
 * Drives the lamp sequences against a fake board and a fake panel and checks the order of the
 * commands and what the panel is told. The board logs each call as a code with five parameters;
 * here 3551 reads the lamps, 3550 sets them, 3654 reads the auxiliary lamps and 3653 sets them,
 * while 5001 and 5000 are the older board's read and set. A sequence takes its choices from the
 * panel, compares them with the levels kept in the shared LampReadState, sends what differs and
 * reads again to refresh the panel. Two rules run through the tests: a level apply to a V3 board
 * begins with a read, and an unanswered read leaves the lamp state unknown rather than off.
 */
#include "ui/machine/UvLampSequences.h"

#include "MachineFakes.h"
#include "device/UvLampState.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"

namespace {

using Lines = std::vector<std::string>;

// Hands the sequences whatever choices a test has set and records what they show. Calls are
// counted rather than flagged, so a test can tell one call from two, and the indexes start at -1
// to mean not shown yet.
class FakePanel : public UvLampPanel {
public:
    LampChoices Choices() override { return choices; }
    int LampTypeForReads() override { return readType; }
    bool ShowsIntervalMode() override { return showsInterval; }
    void ShowLamps(const std::string& l, const std::string& r) override {
        left = l;
        right = r;
    }
    void ShowShutter(int index) override { shutterShown = index; }
    void ShowAux(const std::string& l, const std::string& r, int mode) override {
        // The three values are joined into one string, left first, so that a single comparison
        // covers them.
        auxText = l + "/" + r + "/" + std::to_string(mode);
    }
    void SetLevelLists(int l, int r) override {
        listLeft = l;
        listRight = r;
    }
    void SetShutterList(int index) override { shutterList = index; }
    void DisableActions() override { ++disabled; }
    void BeginWarmUp() override { ++warmUps; }
    void WarmUpProgress(int step) override { steps.push_back(step); }
    void EndWarmUp() override { ++warmUpsEnded; }
    void ApplyGeometry() override { ++geometry; }

    LampChoices choices;
    int readType = 0;
    bool showsInterval = true;
    std::string left, right, auxText;
    int shutterShown = -1, shutterList = -1, listLeft = -1, listRight = -1;
    int disabled = 0, warmUps = 0, warmUpsEnded = 0, geometry = 0;
    std::vector<int> steps;
};

class UvLampSequencesTest : public MachineTestBase {
protected:
    UvLampSequencesTest() : scale(2000) {
        // The common start is three levels and control type 0; tests that need another board
        // variant change these before they run a sequence.
        param->UVVersion = 0;
        param->UVLedCtrlType = 0;
        param->UVLightDoorIntervalPass = 1;
    }
    // Each call builds a new object over the same panel, state and board, so whatever one sequence
    // read is still in state when the next one runs.
    UvLampSequences Sequences() { return UvLampSequences(panel, state, &board); }

    platform::ScopedClockScale scale;
    FakePanel panel;
    LampReadState state;
};

TEST_F(UvLampSequencesTest, TubesChangingBetweenOnLevelsGoThroughFullPower) {
    // The fields are mode code, right percent, left percent, the same order as the parameters of
    // 3550.
    board.lamp = {1, 0, 60};  // half open, right off, left 60 %
    panel.choices.leftLevel = 1;   // 40 %
    panel.choices.rightLevel = 3;  // 100 %
    panel.choices.shutter = 0;
    Sequences().ApplyLevelsV3();
    // Left goes from 60 to 40, both on, so a frame with 100 comes first and the chosen 40 follows.
    // Right goes from off straight to its 100. The second 3551 is the refresh.
    EXPECT_EQ(board.Lines(), (Lines{"3551 -1 -1 -1 -1 0", "3550 1 100 100 -1 0",
                                    "3550 1 100 40 -1 0", "3551 -1 -1 -1 -1 0"}));
    EXPECT_EQ(panel.warmUps, 1) << "the right lamp switches on";
    EXPECT_EQ(panel.warmUpsEnded, 1);
    // The warm-up reports 31 times: the entry at index 29 holds 29, and the last call sets the
    // progress back to 0.
    ASSERT_EQ(panel.steps.size(), 31u);
    EXPECT_EQ(panel.steps[29], 29);
    EXPECT_EQ(panel.steps.back(), 0);
    EXPECT_EQ(g_nUvLeftLevelSel, 1);
    EXPECT_EQ(g_nUvRightLevelSel, 3);
    EXPECT_EQ(g_nUvLeftPowerPct, 40);
    EXPECT_EQ(g_nUvRightPowerPct, 100);
    EXPECT_EQ(panel.left, "40% POWER") << "the refresh shows the new state";
    EXPECT_EQ(panel.listRight, 3);
}

TEST_F(UvLampSequencesTest, LedLampsSwitchAtOnceWithoutWarmUp) {
    board.lamp = {1, 0, 60};
    panel.choices = {};
    panel.choices.leftLevel = 1;
    panel.choices.rightLevel = 3;
    // The start and the levels are those of the test above; the lamp type alone removes the
    // full-power frame and the warm-up, although the right lamp again comes on from off.
    panel.choices.lampType = 1;
    Sequences().ApplyLevelsV3();
    EXPECT_EQ(board.Lines(),
              (Lines{"3551 -1 -1 -1 -1 0", "3550 1 100 40 -1 0", "3551 -1 -1 -1 -1 0"}));
    EXPECT_EQ(panel.warmUps, 0);
}

TEST_F(UvLampSequencesTest, ChoosingWhatWasReadSendsNothing) {
    // Code 2 reads back as shutter choice 1, 100 % as level 3 and 40 % as level 1, exactly the
    // choices below. With nothing to change there is no power frame, and no second read either.
    board.lamp = {2, 100, 40};  // fully open
    panel.choices.leftLevel = 1;
    panel.choices.rightLevel = 3;
    panel.choices.shutter = 1;
    Sequences().ApplyLevelsV3();
    EXPECT_EQ(board.Lines(), Lines{"3551 -1 -1 -1 -1 0"});
}

TEST_F(UvLampSequencesTest, FiveLevelsSkipTheFullPowerStep) {
    param->UVVersion = 1;
    board.lamp = {1, 85, 50};
    panel.choices.leftLevel = 3;   // 70 %
    panel.choices.rightLevel = 0;  // off
    Sequences().ApplyLevels5V3();
    // Left goes from 50 to 70 in one frame while right goes off. Neither lamp was off before, so
    // there is no warm-up.
    EXPECT_EQ(board.Lines(),
              (Lines{"3551 -1 -1 -1 -1 0", "3550 1 0 70 -1 0", "3551 -1 -1 -1 -1 0"}));
    EXPECT_EQ(panel.warmUps, 0);
}

TEST_F(UvLampSequencesTest, MinimumPowerStopsAfterTheGeometry) {
    // 25 is under the minimum of 30. The refusal comes after the geometry has been applied but
    // before the board gets any command.
    panel.choices.leftPercent = 25;
    panel.choices.rightPercent = 80;
    EXPECT_FALSE(Sequences().ApplyLampPower());
    EXPECT_EQ(panel.geometry, 1);
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(boxes, Lines{"最小功率为30！"});
}

TEST_F(UvLampSequencesTest, ProtectionTimeAndLampTypeBeforeThePercents) {
    param->UVLedCtrlType = 2;
    struct Case {
        int typed;
        const char* sent;
    };
    for (const Case& c : {Case{200, "3549 127 -1 -1 -1 0"}, Case{-5, "3549 0 -1 -1 -1 0"}}) {
        board.calls.clear();
        panel.choices = {};
        panel.choices.lampType = 1;
        panel.choices.leftPercent = 30;
        // 0 means off and is exempt from the minimum of 30, which the left lamp just meets.
        panel.choices.rightPercent = 0;
        panel.choices.leftAuxPercent = 20;
        panel.choices.rightAuxPercent = 10;
        panel.choices.auxMode = 3;
        panel.choices.shutter = 2;
        panel.choices.protectTime = c.typed;
        // The read type 1 and the control type 2 go with the auxiliary read 3654 at the end; the
        // tests that leave both at 0 see no such read.
        panel.readType = 1;
        EXPECT_TRUE(Sequences().ApplyLampPower());
        // Type 1 with control type 2 gives lamp type code 5, and shutter 2 gives mode code 0. The
        // power frames carry right before left, though the panel shows left first.
        EXPECT_EQ(board.Lines(),
                  (Lines{c.sent, "3548 5 -1 -1 -1 0", "3550 0 0 30 -1 0", "3653 1 10 20 3 0",
                         "3551 -1 -1 -1 -1 0", "3654 1 -1 -1 -1 0"}));
    }
    EXPECT_EQ(panel.left, "30%");
    EXPECT_EQ(panel.right, "OFF");
    EXPECT_EQ(panel.auxText, "20%/10%/3");
    EXPECT_EQ(g_nUvLeftPowerPct, 30);
}

TEST_F(UvLampSequencesTest, ReadTimeOutIsReportedOnceAndDisablesTheActions) {
    board.silent = true;
    Sequences().RefreshLampState();
    // One box, of the information kind, however many values the read would have filled.
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(11)});
    EXPECT_EQ(boxFlags[0] & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(panel.disabled, 1);
}

// An apply starts from the levels the board tells now: when its read goes
// unanswered, nothing is sent (a level read before, or a zero, would pass
// for the lamps' state), and the state read before is forgotten.
TEST_F(UvLampSequencesTest, AnApplyWhoseReadGoesUnansweredSendsNothing) {
    param->OutputInterface = "UV_PCIE_V3";
    board.lamp = {1, 100, 40};
    // An answered read first, so that state holds level 1 (40 %), a level an apply could wrongly
    // go on using.
    Sequences().RefreshLampState();
    ASSERT_EQ(state.left, 1);
    panel.choices.leftLevel = 3;
    panel.choices.rightLevel = 3;
    // The choice of level 3 differs from the 40 % read earlier, so working from the old state
    // would send a power frame and fail the check below.
    board.silent = true;
    board.calls.clear();
    Sequences().ApplyLevelsV3();
    EXPECT_EQ(board.Lines(), Lines{"3551 -1 -1 -1 -1 0"}) << "the read, and no power";
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(11)});
    EXPECT_EQ(state.left, std::nullopt);
    EXPECT_EQ(state.modeCode, std::nullopt);
}

// An unanswered read shows no lamp state: the zeros of no answer would
// read "OFF". The auxiliary lamps' read is said and blanked alike when it
// alone goes unanswered.
TEST_F(UvLampSequencesTest, AnUnansweredReadShowsNoLampState) {
    board.lamp = {1, 40, 60};
    board.silent = true;
    Sequences().RefreshLampState();
    EXPECT_EQ(panel.left, "-");
    EXPECT_EQ(panel.right, "-");

    class AuxSilent : public LampFakeBoard {
    public:
        int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
            // Decided anew for each command before the base class handles it, so the lamp read is
            // answered and just the auxiliary read goes silent.
            silent = code == CMD_LAMP_AUX_STATUS;
            return LampFakeBoard::SendCommand(code, p1, p2, p3, p4, p5);
        }
    } auxSilent;
    auxSilent.lamp = {1, 40, 60};
    param->OutputInterface = "UV_PCIE_V3";
    param->UVLedCtrlType = 2;
    panel.readType = 1;
    // Without a text here beforehand, the test could not tell blanking from never having been
    // shown.
    panel.auxText = "20%/10%/3";  // as an earlier read showed it
    boxes.clear();
    UvLampSequences(panel, state, &auxSilent).RefreshLampState();
    EXPECT_EQ(panel.right, "40%");
    EXPECT_EQ(panel.auxText, "-/-/-1");
    EXPECT_EQ(boxes, Lines{platform::LoadStringRes(11)});
}

TEST_F(UvLampSequencesTest, ShutterCodesOfTheIntervalModeByDialog) {
    // Code 7 is interval 3 of shutter mode 5, and any interval is shown as choice 5.
    board.lamp = {7, 0, 0};
    Sequences().RefreshLampState();
    EXPECT_EQ(panel.shutterShown, 5);
    panel.shutterShown = -1;
    panel.showsInterval = false;
    Sequences().RefreshLampState();
    EXPECT_EQ(panel.shutterShown, -1) << "the older dialog leaves its text";
    // The code is kept in state even when the dialog does not show it.
    EXPECT_EQ(state.modeCode, 7);
}

TEST_F(UvLampSequencesTest, OlderBoardThreeLevels) {
    param->OutputInterface = "UV_USB";
    panel.choices.leftLevel = 2;
    panel.choices.rightLevel = 0;
    panel.choices.shutter = 1;
    Sequences().ApplyLevelsLegacy();
    // The board's answer carries no status this program reads: the left
    // lamp, whose level is not known, takes the full-power step (0x15) as a
    // lamp on at another level would, switches on and warms up as a lamp
    // that was off would.
    EXPECT_EQ(board.Lines(), (Lines{"5001 -1 -1 -1 -1 0", "5000 21 -1 -1 -1 0", "5000 69 -1 -1 -1 0",
                                    "5001 -1 -1 -1 -1 0"}));
    EXPECT_EQ(panel.warmUps, 1);
    EXPECT_EQ(panel.left, no_answer::Blank().toStdString()) << "no level shown for a status not read";
    panel.readType = 1;
    board.calls.clear();
    Sequences().ApplyLevels5Legacy();
    // On five levels the same choices make 2 + 0 x 8 + 64 = 66. This apply sends at once, without
    // a read or a full-power step before it.
    EXPECT_EQ(board.Lines(), (Lines{"5000 66 -1 -1 -1 0", "5001 -1 -1 -1 -1 0"}));
}

}  // namespace
