// Print-mode, resolution, speed, feather, copy-gap and feed lookups.
#include <gtest/gtest.h>

#include <iterator>

#include "LookupsFixture.h"
#include "config/LookupFunctions.h"
#include "config/StoreLock.h"

namespace {

using Texts = std::vector<std::string>;
using Ints = std::vector<int>;

// An unlisted resolution gives 0, the same as the first entry or an empty list, so a caller cannot
// tell 600 from 360 by the result.
TEST_F(LookupsTest, FindHoriResolutionIndex) {
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 0);  // empty list
    store->HoriPrintResolutionList = {"360", "720", "1440"};
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 1);
    EXPECT_EQ(store->FindHoriResolutionIndex(1440), 2);
    EXPECT_EQ(store->FindHoriResolutionIndex(360), 0);
    EXPECT_EQ(store->FindHoriResolutionIndex(600), 0);
}

// Resolution is an index into ResolutionList, and the part before "*" is then sought in
// HoriPrintResolutionList: index 2 is "1440*1200", and 1440 stands at 1. The entry "600" counts as
// 0, which this list holds at index 2. A miss is -1 here, where FindHoriResolutionIndex would give
// 0.
TEST_F(LookupsTest, GetCurHoriResolutionIndex) {
    store->ResolutionList = {"720*600", "720*1200", "1440*1200", "600"};
    store->HoriPrintResolutionList = {"360", "1440", "0"};
    const struct {
        int resolution, index;
    } cases[] = {
        {2, 1},  {0, -1},  // 720 is not a horizontal resolution of the model
        {3, 2},            // an entry without "*" has no horizontal part
        {4, -1}, {-1, -1},
    };
    for (const auto& c : cases) {
        store->Resolution = c.resolution;
        EXPECT_EQ(store->GetCurHoriResolutionIndex(), c.index) << c.resolution;
    }
}

// Empty pieces between commas are skipped: "2,,1,5" reads as 2, 1, 5, and ",,7,x" as 7 and 0. The
// result is true only with three numbers. With two, resolution and pass are still written although
// the result is false, so a caller must not take false for untouched outputs.
TEST_F(LookupsTest, ParsePrintModeEntry) {
    store->PrintTypeParamList = {"2,1", "2,,1,5", "", "0,1,2", ",,7,x"};
    const struct {
        int mode;
        bool full;
        int resolution, pass, third;  // 99: left as it was
    } cases[] = {
        {0, false, 2, 1, 99}, {1, true, 2, 1, 5},     {2, false, 99, 99, 99},  {3, true, 0, 1, 2},
        {4, false, 7, 0, 99}, {5, false, 99, 99, 99}, {-1, false, 99, 99, 99},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that an output the call did not write still shows 99.
        int resolution = 99, pass = 99, third = 99;
        EXPECT_EQ(store->ParsePrintModeEntry(c.mode, resolution, pass, third), c.full) << c.mode;
        EXPECT_EQ(resolution, c.resolution) << c.mode;
        EXPECT_EQ(pass, c.pass) << c.mode;
        EXPECT_EQ(third, c.third) << c.mode;
    }
}

// The mode entry names a resolution and a pass count by index. The pass count times the rounded
// ratio of vertical resolution to PrinterResolution is then sought in ToTalPassList. A failed
// lookup and a match at the first entry both give 0, so 0 alone does not tell whether the mode was
// valid.
TEST_F(LookupsTest, GetTotalPassIndex) {
    store->ResolutionList = {"720*1200", "720*900", "720*600", "720*599"};
    store->PassList = {"1", "4", "3"};
    store->ToTalPassList = {"1", "2", "4", "8"};
    store->PrinterResolution = 600;
    store->PrintTypeParamList = {"0,1,0", "1,1,0", "2,1,0", "0,0,0", "2,1",   "0,5,0",
                                 "9,0,0", "0,2,0", "3,1,0", "2,0,0", "-1,0,0"};
    // One result per mode, in the order of PrintTypeParamList; a mode added there needs its line
    // at the same place here.
    const int expected[] = {
        3,  // 4 passes x 1200/600 = 8
        3,  // 900/600 = 1.5 rounds up to 2: 8
        2,  // 4 x 1 = 4
        1,  // 1 x 2 = 2
        0,  // two numbers only
        0,  // pass index outside PassList
        0,  // resolution index outside ResolutionList
        0,  // 3 x 2 = 6 is not offered
        2,  // 599/600 rounds to 1: 4
        0,  // 1 x 1 = 1, the first entry
        0,  // negative resolution index
    };
    for (int mode = 0; mode < static_cast<int>(std::size(expected)); ++mode) {
        EXPECT_EQ(store->GetTotalPassIndex(mode), expected[mode]) << mode;
    }
    // Mode 40 is past the end of the mode list and gives 0 like the other failures.
    EXPECT_EQ(store->GetTotalPassIndex(40), 0);
}

TEST_F(LookupsTest, GetTotalPassIndexWithoutNativeResolutionIsZero) {
    store->ResolutionList = {"720*1200"};
    store->PassList = {"4"};
    store->ToTalPassList = {"2", "4", "8"};
    store->PrintTypeParamList = {"0,0,0"};
    // Zero cannot serve as a divisor and a negative resolution gives no usable factor, so both end
    // in 0.
    store->PrinterResolution = 0;
    EXPECT_EQ(store->GetTotalPassIndex(0), 0);
    store->PrinterResolution = -600;
    EXPECT_EQ(store->GetTotalPassIndex(0), 0);
    // The same mode with 600 gives 4 x 2 = 8, found at index 2, which shows that the zeros above
    // come from PrinterResolution alone.
    store->PrinterResolution = 600;
    EXPECT_EQ(store->GetTotalPassIndex(0), 2);
}

// TotalSpeedList holds one comma-separated text per horizontal resolution, matched by position.
// Loading splits the chosen text into SpeedList.
class SpeedListTest : public LookupsTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it sets store and empties the lists that are filled
        // here.
        LookupsTest::SetUp();
        store->HoriPrintResolutionList = {"360", "720", "1440"};
        store->TotalSpeedList = {"1,2,3", ",4,,5,", "6"};
        // An old value shows that loading replaces the choices and does not append to them.
        store->SpeedList = {"stale"};
    }
};

// 720 stands at index 1, whose text ",4,,5," gives 4 and 5 with the empty pieces dropped.
// LoadSpeedListForHoriRes takes the index itself, so 2 leads straight to "6".
TEST_F(SpeedListTest, ResolutionChoosesTheSpeeds) {
    EXPECT_TRUE(store->LoadSpeedListForResolution(720, 1));
    EXPECT_EQ(store->SpeedList, (Texts{"4", "5"}));
    EXPECT_TRUE(store->LoadSpeedListForResolution(600, 1));  // unlisted: the first resolution
    EXPECT_EQ(store->SpeedList, (Texts{"1", "2", "3"}));
    EXPECT_TRUE(store->LoadSpeedListForHoriRes(2, 1));
    EXPECT_EQ(store->SpeedList, Texts{"6"});
}

// The caller's bit depth goes first, and -1 falls back on BitsPerPixel. A depth of 2 reads the
// 2-bit list unless that list is empty; depths 1 and 3 read TotalSpeedList.
TEST_F(SpeedListTest, BitDepthChoosesTheList) {
    const struct {
        int bits, bitsPerPixel;
        Texts twoBitList;
        Texts speeds;
    } cases[] = {
        {-1, 2, {}, {"4", "5"}},                 // no 2-bit list: the 1-bit one
        {-1, 2, {"a", "b,c", "d"}, {"b", "c"}},  // the store's bit depth
        {-1, 1, {"a", "b,c", "d"}, {"4", "5"}},
        {2, 1, {"a", "b,c", "d"}, {"b", "c"}},  // the caller's bit depth
        {1, 2, {"a", "b,c", "d"}, {"4", "5"}},
        {3, 2, {"a", "b,c", "d"}, {"4", "5"}},
        {2, 2, {}, {"4", "5"}},
    };
    for (const auto& c : cases) {
        store->BitsPerPixel = c.bitsPerPixel;
        store->TotalSpeedListFor2Bits = c.twoBitList;
        EXPECT_TRUE(store->LoadSpeedListForHoriRes(1, c.bits));
        EXPECT_EQ(store->SpeedList, c.speeds) << c.bits << " " << c.bitsPerPixel;
    }
}

// A 2-bit list that is not empty is used even when it is too short: index 1 has no text there, and
// TotalSpeedList is not tried instead. A failure returns false and leaves SpeedList empty, so
// choices of an earlier resolution do not survive.
TEST_F(SpeedListTest, AResolutionWithoutSpeedListEmptiesTheChoices) {
    store->TotalSpeedListFor2Bits = {"a"};  // shorter than the resolution list
    EXPECT_FALSE(store->LoadSpeedListForHoriRes(1, 2));
    EXPECT_TRUE(store->SpeedList.empty());
    EXPECT_FALSE(store->LoadSpeedListForHoriRes(3, 1));
    EXPECT_FALSE(store->LoadSpeedListForHoriRes(-1, 1));
    store->TotalSpeedList.clear();
    // Filled again, since the failures above left it empty. 600 is unlisted and leads to index 0,
    // which TotalSpeedList no longer has.
    store->SpeedList = {"stale"};
    EXPECT_FALSE(store->LoadSpeedListForResolution(600, 1));
    EXPECT_TRUE(store->SpeedList.empty());
}

// The first mode with three numbers and a matching resolution wins: modes 3 and 4 both name index
// 1, "720*1200", and 3 is returned. "720*600" is in ResolutionList, but no mode uses it, so the
// result is -1.
TEST_F(LookupsTest, FindPrintModeByResolution) {
    EXPECT_EQ(store->FindPrintModeByResolution(720, 600), -1);  // no modes
    store->ResolutionList = {"720*600", "720*1200", "1440*1200"};
    store->PrintTypeParamList = {"1,0", "5,0,0", "2,0,0", "1,1,1", "1,2,2"};
    const struct {
        int x, y, mode;
    } cases[] = {
        {720, 1200, 3},  // mode 0 holds two numbers only, mode 1 names no resolution
        {1440, 1200, 2},
        {720, 600, -1},
        {360, 360, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->FindPrintModeByResolution(c.x, c.y), c.mode) << c.x << "*" << c.y;
    }
}

// The result is the index of the nearest entry. For a job the lines are first multiplied by a
// factor that depends on the white settings: 24 x 3 = 72 is nearest to 64, index 3. Values beyond
// either end take the end entry: -40 gives 0, and 2000000000 gives 3 although three times that
// exceeds a 32-bit int.
TEST_F(LookupsTest, FindFeatherLinesIndex) {
    EXPECT_EQ(store->FindFeatherLinesIndex(24, false), -1);  // no step table rows
    store->StepPass_FeatherLinesList = {0, 16, 32, 64};
    const struct {
        int lines;
        bool forJob;
        int printWhite, whites, style, cwc;
        int index;
    } cases[] = {
        {24, false, 1, 1, 4, 0, 1},  // tie between 16 and 32: the lower index
        {24, true, 1, 1, 4, 0, 3},   // x3: 72
        {24, true, 1, 1, 2, 0, 2},   // x2: 48, tie between 32 and 64
        {24, true, 1, 1, 5, 0, 3},   // x5: 120
        {24, true, 1, 1, 6, 0, 1},   // x1
        {24, true, 0, 1, 4, 1, 3},   // colour-white-colour rows without white: x3
        {24, true, 1, 0, 4, 1, 1},   // white printed but no white channel: x1
        {24, true, 0, 0, 4, 0, 1},  {-40, false, 0, 0, 0, 0, 0}, {2000000000, true, 0, 0, 0, 1, 3},
    };
    for (const auto& c : cases) {
        store->IfPrintWhite = c.printWhite;
        store->WhiteColorNo = c.whites;
        store->WhiteHeadPrintStyle = c.style;
        store->PrintHeadRowCWCMode = c.cwc;
        EXPECT_EQ(store->FindFeatherLinesIndex(c.lines, c.forJob), c.index)
            << c.lines << " job " << c.forJob << " style " << c.style;
    }
}

// HeadHoleNo x GroupNo = 512 x 2 makes the 1024 rows that the expected offsets start from. A test
// that sets GroupNo to 3 works with 1536 rows instead.
class FeatherOffsetsTest : public LookupsTest {
protected:
    void SetUp() override {
        // The fields below are reached through store, which is null until the base SetUp has run.
        LookupsTest::SetUp();
        store->HeadHoleNo = 512;
        store->GroupNo = 2;
        store->ColorNo = 4;
        store->IfPrintWhite = 0;
        store->PrintHeadRowCWCMode = 0;
        store->FeatherBoostMode = 0;
        store->IfHasOil = 0;
        store->Feather.FeatherModeCount = 4;
        store->Feather.FeatherMode = 1;
        store->Feather.FeatherWaveLength = 33;
        store->Feather.FeatherLinesList = {0, 20, 40, 60};
    }

    // Calculates into a fresh setting and checks on each call that the returned mode is also
    // stored there and that wave length and mode count are carried over. A test that changes those
    // two in the store has to adapt the checks here.
    Ints Offsets(int passes, bool forJob, int* mode = nullptr) {
        FeatherSetting result;
        const int m = store->CalcFeatherOffsets(result, passes, forJob);
        if (mode != nullptr) *mode = m;
        EXPECT_EQ(result.FeatherMode, m);
        EXPECT_EQ(result.FeatherWaveLength, 33);
        EXPECT_EQ(result.FeatherModeCount, 4);
        return result.FeatherLinesList;
    }
};

// Lines are lowered to phase + k x passes, where the phase is rows mod passes. For 6 passes 1024
// mod 6 = 4: 20 becomes 4 + 2 x 6 = 16, 40 = 4 + 6 x 6 stays, and 60 becomes 58. For 7 passes the
// remainder 2 is not used, so 20 becomes 14. The leading 0 stays 0 whatever the phase.
TEST_F(FeatherOffsetsTest, PassCountsSnapToThePassPhase) {
    const struct {
        int passes;
        Ints offsets;
    } cases[] = {
        {4, {0, 20, 40, 60}},  // 1024 rows: phase 0
        {6, {0, 16, 40, 58}},  // phase 1024 mod 6 = 4: 4 + 6k below each line
        {7, {0, 14, 35, 56}},  // not snapped: whole multiples of 7
        {16, {0, 16, 32, 48}}, {0, {0, 20, 40, 60}},  // counts as one pass
        {-3, {0, 20, 40, 60}},
    };
    for (const auto& c : cases) EXPECT_EQ(Offsets(c.passes, false), c.offsets) << c.passes;
    // The store's own setting is not changed.
    EXPECT_EQ(store->Feather.FeatherLinesList, (Ints{0, 20, 40, 60}));
}

// The smallest offset in phase is 4, so a line of 2 goes up instead of down, while the leading 0
// is still left alone.
TEST_F(FeatherOffsetsTest, LinesBelowThePhaseRiseToIt) {
    store->Feather.FeatherLinesList = {0, 2, 40, 60};
    EXPECT_EQ(Offsets(6, false), (Ints{0, 4, 40, 58}));
}

// The mode is an index into the four lines, so 3 is the last valid one. Both 5 and -1 turn into
// mode 0, not into the nearest valid mode.
TEST_F(FeatherOffsetsTest, ModeOutsideTheLinesIsZero) {
    int mode = -1;
    store->Feather.FeatherMode = 3;
    Offsets(4, false, &mode);
    EXPECT_EQ(mode, 3);
    store->Feather.FeatherMode = 5;
    Offsets(4, false, &mode);
    EXPECT_EQ(mode, 0);
    store->Feather.FeatherMode = -1;
    Offsets(4, false, &mode);
    EXPECT_EQ(mode, 0);
}

// For a job, style 4 divides rows and lines by 3 and style 2 by 2, the same factors by which
// FindFeatherLinesIndex multiplies. The boost is added before the division, and the snapping to
// the pass count comes last.
TEST_F(FeatherOffsetsTest, WhiteStyleDividesTheRows) {
    store->IfPrintWhite = 1;
    store->WhiteHeadPrintStyle = 4;
    store->GroupNo = 3;
    store->FeatherBoostMode = 2;
    store->Feather.FeatherLinesList = {0, 30, 60, 90};
    // 1536 / 3 = 512 rows, phase 0; (30 + 6) / 3 = 12, (60 + 12) / 3, (90 + 18) / 3.
    EXPECT_EQ(Offsets(4, true), (Ints{0, 12, 24, 36}));
    // Not for a job: no division, boost 0.2 on the lines: 36, 72, 108.
    EXPECT_EQ(Offsets(4, false), (Ints{0, 36, 72, 108}));

    store->WhiteHeadPrintStyle = 2;  // rows / 2, lines / 2
    store->FeatherBoostMode = 0;
    store->GroupNo = 2;
    store->Feather.FeatherLinesList = {0, 20, 40, 60};
    EXPECT_EQ(Offsets(7, true), (Ints{0, 7, 14, 28}));  // 10, 20, 30 in whole multiples of 7
}

// In this mode the listed lines do not matter: the offsets after the leading 0 come from half the
// rows, so 30, 60 and 90 all give the same value.
TEST_F(FeatherOffsetsTest, ColourWhiteColourRowsUseHalfTheNozzles) {
    store->PrintHeadRowCWCMode = 1;
    store->GroupNo = 3;
    store->FeatherBoostMode = 1;
    store->Feather.FeatherLinesList = {0, 30, 60, 90};
    // For a job: rows 1024, boost becomes 0.33; half 768: (768 + 253) / 3 = 340.
    EXPECT_EQ(Offsets(4, true), (Ints{0, 340, 340, 340}));

    // Not for a job: divisor 1 and boost 0.2 on half of 1024 rows; phase 512 mod 6 = 2.
    store->GroupNo = 2;
    store->FeatherBoostMode = 2;
    // The phase is taken from the half, 512, and not from 1024: 614 = 2 + 102 x 6 is already in
    // phase and stays. With the phase 4 of 1024 rows it would drop to 610.
    EXPECT_EQ(Offsets(6, false), (Ints{0, 614, 614, 614}));  // 512 + 102
}

class OilFeatherTest : public FeatherOffsetsTest {
protected:
    void SetUp() override {
        // The lines below replace values that the base SetUp writes, so the call has to come
        // first.
        FeatherOffsetsTest::SetUp();
        // Two channels in two groups, channel 1 the oil channel; 200 rows.
        store->ColorNo = 2;
        store->GroupNo = 2;
        store->HeadHoleNo = 100;
        store->IfPrintWhite = 1;
        store->WhiteHeadPrintStyle = 0;
        store->IfHasOil = 1;
        store->HeadArrayOrder = FullLayout(2, 2);
        // One flag per head in the order of HeadArrayOrder, where the oil heads are 1 and 3.
        store->IsPrinted = {1, 1, 1, 1};
        // Two entries per head: the second entry of oil head 1 is at index 3 and that of oil head
        // 3 at index 7.
        store->MergeBit = {-1, -1, -1, 2, -1, -1, -1, -1};  // oil head of group 0 merged
        store->Feather.FeatherLinesList = {0, 30, 61, 90};
    }
};

TEST_F(OilFeatherTest, MergedOilHeadsShareTheRows) {
    // One merged oil head of two groups: k = 2, rows 100, divisor 2: 15, 30, 45.
    EXPECT_EQ(Offsets(4, true), (Ints{0, 12, 28, 44}));
    // A merge entry of 0 counts as a partner, unlike -1. With k = 1 the lines are not divided.
    store->MergeBit[7] = 0;  // both merged: k = 1
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
}

// Without a merged oil head there is no division, and an empty MergeBit counts as unmerged. The
// result equals the one with both oil heads merged.
TEST_F(OilFeatherTest, NoMergedOilHeadKeepsTheRowsWhole) {
    store->MergeBit = {-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
    store->MergeBit.clear();
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
}

TEST_F(OilFeatherTest, OilHeadNotPrintingOrMissing) {
    // Head 1 is the merged oil head. As it does not print, its merge no longer divides the rows.
    store->IsPrinted = {1, 0, 1, 1};
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
    store->IsPrinted = {1, 1, 1, 1};
    // Head 1 is now channel 0 of group 1, so the partner in its merge entry has no effect.
    store->HeadArrayOrder = {"0,0", "0,1"};  // no oil heads
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
    // A head without a flag counts as not printing.
    store->IsPrinted.clear();
    store->HeadArrayOrder = FullLayout(2, 2);
    EXPECT_EQ(Offsets(4, true), (Ints{0, 28, 60, 88}));
}

// Copy 0 stays at 0 and copy n takes list entry n - 1 times scale; copies past the list repeat its
// last entry. The bytes are gap x dpi / 25.4 / 8, cut towards zero: 10 at 720 is 35.4 and gives
// 35, and -10 at 254 is -12.5 and gives -12.
TEST_F(LookupsTest, ComputeCopyOffsets) {
    const struct {
        Ints list;
        int count, scale, dpi;
        Ints gaps, bytes;
    } cases[] = {
        {{10, 20}, 4, 1, 720, {0, 10, 20, 20}, {0, 35, 70, 70}},
        {{10, 20}, 4, 2, 600, {0, 20, 40, 40}, {0, 59, 118, 118}},
        {{5}, 1, 1, 720, {0}, {0}},
        {{}, 3, 1, 720, {0, 0, 0}, {0, 0, 0}},
        {{-10, 7}, 3, 1, 254, {0, -10, 7}, {0, -12, 8}},
    };
    for (const auto& c : cases) {
        store->TaskGapHoriList = c.list;
        // One slot per copy, filled with 99 so that a slot left unwritten shows.
        Ints gaps(c.count, 99), bytes(c.count, 99);
        // No store is passed, yet the gaps come from the list just set, so the list has to be in
        // place before the call.
        ComputeCopyOffsets(gaps.data(), bytes.data(), c.count, c.scale, c.dpi);
        EXPECT_EQ(gaps, c.gaps);
        EXPECT_EQ(bytes, c.bytes);
    }
}

// The expected values fit MmPerPulseY x (1 - correction / 4000): 40 takes off one percent, -40
// adds one, and 4000 brings the result to 0. They are compared with a tolerance because decimal
// fractions such as 0.0099 are not exact in a double.
TEST_F(LookupsTest, GetMmPerPulseY) {
    store->MmPerPulseY = 0.01;
    const struct {
        int correction;
        double mm;
    } cases[] = {{40, 0.0099}, {-40, 0.0101}, {0, 0.01}, {4000, 0.0}};
    for (const auto& c : cases) {
        store->AjustForMmPerPulseY = c.correction;
        EXPECT_NEAR(store->GetMmPerPulseY(), c.mm, 1e-12) << c.correction;
    }
}

TEST_F(LookupsTest, ResetDbPrtShiftClearsTheEightRegistrationValues) {
    // Pointers to members let one list serve to fill the values, to count them at the end of the
    // scope and to check them afterwards.
    int CGlobalParam::*const values[] = {
        &CGlobalParam::DbPrtShiftLR,        &CGlobalParam::DbPrtShiftUpDown,
        &CGlobalParam::DbPrtRotateLUp,      &CGlobalParam::DbPrtRotateRUp,
        &CGlobalParam::DbPrtShiftLR_Real,   &CGlobalParam::DbPrtShiftUpDown_Real,
        &CGlobalParam::DbPrtRotateLUp_Real, &CGlobalParam::DbPrtRotateRUp_Real};
    for (auto member : values) store->*member = 5;
    // This field is not among the eight and has to keep its 5.
    store->DBPrtMPHeight = 5;
    // The print's pass-control thread clears them while the board's threads
    // copy the store: the clearing is one write scope of the store's lock.
    int scopes = 0;
    int clearedAtScopeEnd = 0;
    // The callback gets true when a write scope begins and false when it ends. Counting the zeros
    // at the end shows that the clearing lies inside the scope: one value cleared afterwards would
    // leave the count at 7.
    StoreLock::Watch([&](bool begins) {
        if (begins) {
            ++scopes;
            return;
        }
        for (auto member : values) clearedAtScopeEnd += store->*member == 0 ? 1 : 0;
    });
    store->ResetDbPrtShift();
    // The callback refers to local variables, so an empty one takes its place before they go out
    // of scope.
    StoreLock::Watch({});
    EXPECT_EQ(scopes, 1);
    EXPECT_EQ(clearedAtScopeEnd, static_cast<int>(std::size(values)));
    for (auto member : values) EXPECT_EQ(store->*member, 0);
    EXPECT_EQ(store->DBPrtMPHeight, 5);
}

}  // namespace
