// Curved-glass step tables and the UV lamp switch-off check.
#include <gtest/gtest.h>

#include <array>

#include "LookupsFixture.h"

namespace {

constexpr int kSize = CGlobalParam::kArcTableSize;

// Holds the output tables and start values that CalcArcTables fills, along with a standard machine
// setting that single tests then alter.
class ArcTablesTest : public LookupsTest {
protected:
    void SetUp() override {
        LookupsTest::SetUp();
        Standard();
    }

    // Called again inside loops as well as from SetUp, so it has to set everything a case may
    // change, the output tables included.
    void Standard() {
        // 512 nozzles, one group, no feather rows, 600 dpi, four steps per
        // span on glass of radius 5000 mm.
        store->HeadHoleNo = 512;
        store->GroupNo = 1;
        store->Feather.FeatherMode = 0;
        // FeatherMode picks an entry of this list as the number of rows to take off: mode 0 gives
        // 0 rows, mode 1 gives 64.
        store->Feather.FeatherLinesList = {0, 64, 128, 256};
        store->RealPrinterResolution = 600.0;
        store->ArcRadius = 5000.0;
        store->ArcBedToGlassK = 50.0;
        store->ArcLength = 300.0;
        store->ArcStartPosY = 100.0;
        store->ArcAnglePerPulse = 0.01;
        // A value the calculation doesn't produce here. An entry the call forgets to write stays
        // at -7 and fails the checks for zero.
        x.fill(-7.0);
        y.fill(-7.0);
        pulses.fill(-7);
    }

    bool Calc() { return store->CalcArcTables(x, y, pulses, 4, startStep, startRemainder); }

    // ASSERT stops only this helper at the first wrong entry, which avoids a flood of messages;
    // the calling test goes on.
    void ExpectAllZero() {
        for (int i = 0; i < kSize; ++i) {
            ASSERT_EQ(x[i], 0.0) << i;
            ASSERT_EQ(y[i], 0.0) << i;
            ASSERT_EQ(pulses[i], 0) << i;
        }
    }

    std::array<double, kSize> x;
    std::array<double, kSize> y;
    std::array<int, kSize> pulses;
    int startStep = 0;
    double startRemainder = 0.0;
};

TEST_F(ArcTablesTest, WorkedExample) {
    // L = 512 / 600 * 25.4 / 4 = 5.418667 mm, theta = 2 asin(L / 10000) = 0.00108373 rad.
    ASSERT_TRUE(Calc());
    // The tables run outwards from the centre between entries 99 and 100. The first step on either
    // side gives 50 sin(theta) = 50 x 0.00108373 = 0.0541867.
    EXPECT_NEAR(x[99], 0.0541867, 1e-7);
    EXPECT_NEAR(x[100], 0.0541867, 1e-7);
    // The size is (5000 + 50)(1 - cos theta) = 5050 x 5.8724e-7 = 0.0029656, and the sign changes
    // from one side of the centre to the other.
    EXPECT_NEAR(y[100], -0.0029656, 1e-7);
    EXPECT_NEAR(y[99], 0.0029656, 1e-7);
    EXPECT_EQ(startStep, 11);
    EXPECT_NEAR(startRemainder, 4.1897, 1e-4);
    EXPECT_EQ(pulses[99], 774);
    EXPECT_EQ(pulses[100], 774);
    EXPECT_EQ(pulses[0], 980);
    EXPECT_EQ(pulses[199], 1153);
    // Only 200 entries are used, 100 on each side of the centre. The rest must be set to zero, not
    // left as the caller had them.
    for (int i = 200; i < kSize; ++i) {
        EXPECT_EQ(x[i], 0.0) << i;
        EXPECT_EQ(y[i], 0.0) << i;
        EXPECT_EQ(pulses[i], 0) << i;
    }
}

TEST_F(ArcTablesTest, TablesAreSymmetricAboutTheCentre) {
    ASSERT_TRUE(Calc());
    // Exact equality is wanted for x and y. The pulses are not mirrored (980 at one end, 1153 at
    // the other), so for them only the sign is checked.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(x[99 - i], x[100 + i]) << i;
        EXPECT_EQ(y[99 - i], -y[100 + i]) << i;
        EXPECT_GT(pulses[99 - i], 0) << i;
        EXPECT_GT(pulses[100 + i], 0) << i;
    }
}

TEST_F(ArcTablesTest, FeatherRowsShortenTheStep) {
    // Feather line 1 takes 64 of the 512 rows: L = 448 / 600 * 25.4 / 4 = 4.741333 mm;
    // the first step turns y = 50 by theta = 2 asin(L / 10000): x' = 50 sin(theta).
    store->Feather.FeatherMode = 1;
    ASSERT_TRUE(Calc());
    // For so small an angle this is 50 x 4.741333 / 5000 = 0.0474133, against 0.0541867 with all
    // 512 rows.
    EXPECT_NEAR(x[100], 0.0474133, 1e-7);
}

TEST_F(ArcTablesTest, StartStepUntouchedWhenNoStepReachesTheGlass) {
    // (10200 / 2 - 100) / 5000 is the angle of 1 rad, so the height is about 4207 mm, while 100
    // steps of 5.42 mm cover only some 542 mm.
    store->ArcLength = 10200.0;  // the glass rises 5000 sin(1) mm: beyond 100 steps
    startStep = -5;
    startRemainder = -5.0;
    ASSERT_TRUE(Calc());
    // The call still succeeds, so a true result doesn't mean the start step was set. A caller has
    // to give both variables a value beforehand.
    EXPECT_EQ(startStep, -5);
    EXPECT_EQ(startRemainder, -5.0);
}

TEST_F(ArcTablesTest, SettingsWithoutGeometryGiveEmptyTables) {
    // Each row spoils one setting of the standard machine. A radius of 5 is less than the step of
    // 5.42 mm; a radius of 40 is longer than the step and has to be refused for another reason.
    const struct {
        const char* what;
        void (*change)(CGlobalParam&);
    } cases[] = {
        {"no radius", [](CGlobalParam& s) { s.ArcRadius = 0.0; }},
        {"step longer than the radius", [](CGlobalParam& s) { s.ArcRadius = 5.0; }},
        {"no resolution", [](CGlobalParam& s) { s.RealPrinterResolution = 0.0; }},
        {"beyond the linkage", [](CGlobalParam& s) { s.ArcRadius = 40.0; }},
        {"no pulse angle", [](CGlobalParam& s) { s.ArcAnglePerPulse = 0.0; }},
    };
    for (const auto& c : cases) {
        // Undoes the change of the previous row and refills the tables with -7, so the zeros found
        // afterwards were written by this call.
        Standard();
        c.change(*store);
        startStep = -5;
        EXPECT_FALSE(Calc()) << c.what;
        ExpectAllZero();
        EXPECT_EQ(startStep, -5) << c.what;
    }
    Standard();
    EXPECT_FALSE(store->CalcArcTables(x, y, pulses, 0, startStep, startRemainder));
    ExpectAllZero();
}

TEST_F(ArcTablesTest, PulsesFailAloneWithoutPulseAngle) {
    store->ArcAnglePerPulse = 0.0;
    std::array<int, kSize> table;
    table.fill(3);
    // The two halves of the calculation can be called alone. Without a pulse angle the x and y
    // tables are still good here, whereas CalcArcTables, in the row "no pulse angle" above,
    // empties all three.
    EXPECT_FALSE(store->BuildArcStepPulses(table, 4));
    for (int v : table) ASSERT_EQ(v, 0);
    EXPECT_TRUE(store->BuildArcTables(x, y, 4, startStep, startRemainder));
    EXPECT_EQ(startStep, 11);
}

// Sets up a machine whose lamps switch off within the travel; the tests then move the delays
// across the limit.
class UvLampCheckTest : public LookupsTest {
protected:
    void SetUp() override {
        LookupsTest::SetUp();
        // Travel 300 + 2 x 100 + 50 = 550; lamps 2 x 80 + 200 = 360;
        // left 360 + 100 + 50 = 510, right 360 + 0 + 50 = 410 before the delays.
        store->UVIfShowWarning = 1;
        store->UVLampCtrl = 1;
        store->MaxAccDist = 100;
        // The largest position is put in the middle, so the travel of 300 can't come from the
        // first or last entry, nor from the spread of 300 - 80 = 220.
        store->HeadHoriPosList = {120.0, 300.0, 80.0};
        store->UVlampWidth = 80.0;
        store->UVPlateWidth = 200.0;
        store->UVMarginLeft = 100.0;
        store->UVMarginRight = 0.0;
        store->UVLampExtendDis = 50;
        store->IfUseOldLightPara = 0;
        store->RightFrontCloseDelay = 0;
        store->LeftRearCloseDelay = 0;
    }
};

TEST_F(UvLampCheckTest, SwitchOffPositionAgainstTheTravel) {
    // The limit itself still passes: 510 + 40 = 550 gives 1 and 551 gives 0. Each delay is added
    // to the opposite end, and a negative one draws the end inwards, 510 - 100 = 410.
    const struct {
        int warn, ctrl, oldPara, rightFront, leftRear, answer;
    } cases[] = {
        {1, 1, 0, 40, 0, 1},    // left 550 = travel passes
        {1, 1, 0, 41, 0, 0},    // left 551
        {1, 1, 1, 41, 500, 1},  // the older parameters ignore the delays
        {1, 1, 0, 0, 140, 1},   // right 550
        {1, 1, 0, 0, 141, 0},   // right 551: the left rear delay moves the right end
        {1, 1, 0, -100, 0, 1}, {0, 1, 0, 41, 0, 1},  // no warning wanted
        {1, 0, 0, 41, 0, 1},                         // the board does not control the lamps
    };
    for (const auto& c : cases) {
        store->UVIfShowWarning = c.warn;
        store->UVLampCtrl = c.ctrl;
        store->IfUseOldLightPara = c.oldPara;
        store->RightFrontCloseDelay = c.rightFront;
        store->LeftRearCloseDelay = c.leftRear;
        EXPECT_EQ(store->CheckUvLampOffPosition(), c.answer)
            << c.warn << c.ctrl << c.oldPara << " " << c.rightFront << " " << c.leftRear;
    }
}

TEST_F(UvLampCheckTest, WithoutHeadPositionsTheTravelIsTheAccelerationOnly) {
    // An empty list counts as position 0, leaving 0 + 2 x 100 + 50 = 250. The left end reaches 90
    // + 160 = 250 and passes; one more fails.
    store->HeadHoriPosList.clear();  // travel 250
    store->UVMarginLeft = 0.0;
    store->UVlampWidth = 20.0;
    store->UVPlateWidth = 0.0;  // left and right 40 + 50 = 90
    store->RightFrontCloseDelay = 160;
    EXPECT_EQ(store->CheckUvLampOffPosition(), 1);
    store->RightFrontCloseDelay = 161;
    EXPECT_EQ(store->CheckUvLampOffPosition(), 0);
}

}  // namespace
