// Calibration values and feather lines of the printer model file: scalar keys
// with their ranges and both defaults, the fill-up rules, the selection of the
// working horizontal tables, the feather swap, and the saved text forms.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <limits>
#include <tuple>

#include "HeadCaliFixture.h"

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Checks how calibration and feather values travel from the model file into the store and back
// into text. A test sets the head, combination and pass counts first, because the loads size their
// tables from them. It then fills the store through a model file or by hand, runs the steps it
// needs and compares fields or saved text. Repeated loads within a test use the same store, so a
// later case also runs over what an earlier one left there.
class CalibrationValuesTest : public HeadCaliTest {
protected:
    // Every loading step of the block, in the loader's order.
    void LoadAll(CIniFile& f) {
        store->LoadCalibrationScalars(f, "P");
        store->LoadHeadLists(f, "P");
        store->LoadMediaLists(f, "P");
        // The step tables must be filled before the feather step below, which may exchange two of
        // their rows.
        store->LoadCalibrationLists(f, "P");
        store->LoadMergeBitAndFeather(f, "P");
        store->LoadInkLists(f, "P");
        store->LoadTestPicSwitch(f, "P");
    }

    // Rows of the step table r x passes + p, for a readable comparison.
    static Ints Row(const Ints& table, int row, int passes) {
        return Ints(table.begin() + row * passes, table.begin() + (row + 1) * passes);
    }
};

// Each key is loaded missing, outside its range and valid, into the same store. The two defaults
// need separate columns because they can differ: a missing HoriTestType gives 0, while the value 2
// gives 1.
TEST_F(CalibrationValuesTest, ScalarKeysKeepTheirRangesWithBothDefaults) {
    struct Case {
        const char* key;
        int (*get)(const CGlobalParam&);
        int missing;
        const char* outside;
        int outsideValue;
        const char* valid;
        int validValue;
    };
    const Case cases[] = {
        {"HoriTestType", [](const CGlobalParam& s) { return s.HoriTestType; }, 0, "2", 1, "1", 1},
        {"HoriTestHeightIndex", [](const CGlobalParam& s) { return s.HoriTestHeightIndex; }, 0, "3",
         0, "2", 2},
        {"CaliLineWidthHori", [](const CGlobalParam& s) { return s.CaliLineWidthHori; }, 1, "0", 1,
         "99", 99},
        {"CaliLineWidthVer", [](const CGlobalParam& s) { return s.CaliLineWidthVer; }, 1, "100", 1,
         "7", 7},
        {"CaliFileCurIndex", [](const CGlobalParam& s) { return s.CaliFileCurIndex; }, 0, "10000",
         0, "9999", 9999},
        {"AjustForMmPerPulseY", [](const CGlobalParam& s) { return s.AjustForMmPerPulseY; }, 0,
         "100000", 0, "-99999", -99999},
        {"FeatherBoostMode", [](const CGlobalParam& s) { return s.FeatherBoostMode; }, 0, "10", 0,
         "9", 9},
        {"XbdFeatherMode", [](const CGlobalParam& s) { return s.XbdFeatherMode; }, 0, "-1", 0, "99",
         99},
        {"WhiteStepCheckType", [](const CGlobalParam& s) { return s.WhiteStepCheckType; }, 0, "5",
         0, "4", 4},
        {"NewTestPicNotUse", [](const CGlobalParam& s) { return s.NewTestPicNotUse; }, 0, "2", 1,
         "1", 1},
        {"FeatherMode", [](const CGlobalParam& s) { return s.Feather.FeatherMode; }, 0, "3", 0, "2",
         2},
        {"FeatherWaveLength", [](const CGlobalParam& s) { return s.Feather.FeatherWaveLength; }, 0,
         "-5", -5, "1000000", 1000000},  // no range: kept as read
    };
    SetCounts(1, 1);
    std::vector<std::string> outside, valid;
    for (const Case& c : cases) {
        outside.push_back(std::string(c.key) + "=" + c.outside);
        valid.push_back(std::string(c.key) + "=" + c.valid);
    }
    LoadAll(Model({}, {}));
    for (const Case& c : cases) EXPECT_EQ(c.get(*store), c.missing) << c.key << " missing";
    LoadAll(Model(outside, {}));
    for (const Case& c : cases) EXPECT_EQ(c.get(*store), c.outsideValue) << c.key << " outside";
    LoadAll(Model(valid, {}));
    for (const Case& c : cases) EXPECT_EQ(c.get(*store), c.validValue) << c.key << " valid";
}

// Item i goes to list i / N at place i % N, so with N = 4 six items fill list 0 and two places of
// list 1. Lists in use are filled up with zeros to N; the others stay empty.
TEST_F(CalibrationValuesTest, HorizontalItemsFillOneListPerCombination) {
    SetCounts(2, 2, 2, 1);    // N = 4, C = 2
    store->BitsPerPixel = 3;  // no stored copy replaces the working tables
    store->LoadCalibrationLists(Model({}, {"HoriPositiveErr=1,2,3,4,5,6"}), "P");
    EXPECT_EQ(store->HoriPositiveErr[0], (Ints{1, 2, 3, 4}));
    EXPECT_EQ(store->HoriPositiveErr[1], (Ints{5, 6, 0, 0}));
    for (int k = 2; k < 15; ++k) EXPECT_TRUE(store->HoriPositiveErr[k].empty()) << k;
    // Missing tables are zeros in the lists in use.
    EXPECT_EQ(store->HoriNagetiveErr[1], Ints(4, 0));
    EXPECT_EQ(store->HoriPositiveErr03_2bit[0], Ints(4, 0));
    EXPECT_TRUE(store->HoriPositiveErr03_2bit[2].empty());
}

// Fifteen lists of two hold items 0 to 29, so the last one gets 28 and 29, and items 30 to 39 are
// dropped.
TEST_F(CalibrationValuesTest, HorizontalItemsBeyondTheFifteenListsOrWithoutHeadsAreDropped) {
    SetCounts(1, 2);  // N = 2
    store->BitsPerPixel = 3;
    std::string items = "0";
    for (int i = 1; i < 40; ++i) items += "," + std::to_string(i);
    store->LoadCalibrationLists(Model({}, {"HoriPositiveErr=" + items}), "P");
    EXPECT_EQ(store->HoriPositiveErr[14], (Ints{28, 29}));

    SetCounts(0, 8);  // no heads: nothing to distribute, nothing to divide by
    // The forty items are still in the file, so the lists filled above must be emptied here, not
    // merely left alone.
    store->LoadCalibrationLists(*file, "P");
    for (const auto& list : store->HoriPositiveErr) EXPECT_TRUE(list.empty());
}

// Given names count only when there are exactly three. Two, none or four bring back the whole
// default set, so given and default names never mix.
TEST_F(CalibrationValuesTest, TestHeightNamesAreExactlyThree) {
    SetCounts(1, 1);
    const struct {
        const char* value;
        Texts names;
    } cases[] = {
        {"1mm&3mm", {"1mm", "2mm", "3mm"}},
        {"", {"1mm", "2mm", "3mm"}},
        {"low&mid&high", {"low", "mid", "high"}},
        {"a&b&c&d", {"1mm", "2mm", "3mm"}},
    };
    for (const auto& c : cases) {
        store->LoadCalibrationLists(Model({}, {std::string("HoriTestHeightList=") + c.value}), "P");
        EXPECT_EQ(store->HoriTestHeightList, c.names) << c.value;
    }
}

// BitsPerPixel 2 takes the _2bit copies and 1 the others, and HoriTestHeightIndex + 1 is the
// number of the copy. Two bits at height 1 therefore select 02_2bit: forward list 0 is 5, 6, and
// reverse list 1 is the second pair, -7, -8. With 3 bits no copy is taken, and the tables keep
// what the file gives under the names without a number.
TEST_F(CalibrationValuesTest, WorkingTablesComeFromTheCopyOfDotDepthAndTestHeight) {
    SetCounts(1, 2, 1, 2);  // N = 2, C = 2
    const std::vector<std::string> lines = {
        "HoriPositiveErr=1,1,1,1",        "HoriNagetiveErr=-1,-1,-1,-1",
        "HoriPositiveErr02=2,2,2,2",      "HoriNagetiveErr02=-2,-2,-2,-2",
        "HoriPositiveErr02_2bit=5,6,7,8", "HoriNagetiveErr02_2bit=-5,-6,-7,-8"};
    const struct {
        int bits;
        int height;
        Ints forward0;
        Ints reverse1;
    } cases[] = {
        {2, 1, {5, 6}, {-7, -8}},
        {1, 1, {2, 2}, {-2, -2}},
        {1, 0, {0, 0}, {0, 0}},  // the missing copy 01 holds zeros
        {3, 1, {1, 1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << c.bits << " height " << c.height);
        store->BitsPerPixel = c.bits;
        store->HoriTestHeightIndex = c.height;
        store->LoadCalibrationLists(Model({}, lines), "P");
        EXPECT_EQ(store->HoriPositiveErr[0], c.forward0);
        EXPECT_EQ(store->HoriNagetiveErr[1], c.reverse1);
    }
}

// The made-up rows are 0, 2b, 4b, 8b and 16b. A shorter list from the file is completed by place,
// so 10,20 is followed by 128 and not by 64. StepRowsDefaulted is true only when the file gives no
// row at all; one given row is enough to clear it.
TEST_F(CalibrationValuesTest, MissingStepRowsAreMadeFromTheNozzleRows) {
    SetCounts(4, 1);
    store->HeadHoleNo = 256;  // b = 4 x 256 / 32 = 32
    store->LoadCalibrationLists(Model({}, {}), "P");
    EXPECT_EQ(store->StepPass_FeatherLinesList, (Ints{0, 64, 128, 256, 512}));
    EXPECT_TRUE(store->StepRowsDefaulted);
    store->LoadCalibrationLists(Model({}, {"StepPass_FeatherLinesList=10,20"}), "P");
    EXPECT_EQ(store->StepPass_FeatherLinesList, (Ints{10, 20, 128, 256, 512}));
    EXPECT_FALSE(store->StepRowsDefaulted);
}

// The product of these counts is far beyond an int, so the last row stops at the largest int
// instead of wrapping round. VerErr stops at 1024 entries, however many heads are counted.
TEST_F(CalibrationValuesTest, HugeHeadCountsSaturateInsteadOfOverflowing) {
    SetCounts(99999999, 99999999);
    store->HeadHoleNo = 99999999;
    store->LoadCalibrationLists(Model({}, {}), "P");
    EXPECT_EQ(store->StepPass_FeatherLinesList[4], std::numeric_limits<int>::max());
    EXPECT_EQ(store->VerErr.size(), 1024u);
}

// Both separators part the junk and empty items vanish, which leaves five: x, -99999999999,
// 9999999999999, - and 2147483648. Text that is no number loads as 0, and numbers too large for an
// int stop at INT_MIN or INT_MAX.
TEST_F(CalibrationValuesTest, GarbageValuesLoadIntoBoundedLists) {
    SetCounts(7, 3, 4, 5, 5000);  // 20 combinations: more than a table holds
    store->HeadHoleNo = 1 << 30;
    store->BitsPerPixel = 3;
    std::string rows = "1";
    for (int i = 0; i < 200; ++i) rows += "&" + std::to_string(i);
    const std::string junk = "x&-99999999999,,&9999999999999&-&&,2147483648";
    std::vector<std::string> list = {"StepPass_FeatherLinesList=" + rows};
    for (const char* key : {"HoriPositiveErr", "HoriNagetiveErr03_2bit", "StepPass", "VerErr",
                            "BidiErr", "FeatherLinesList", "VCVForInkList", "TightenPaperList",
                            "HoriTestHeightList", "StepForWholeFlat", "MergeBit", "InkType"}) {
        list.push_back(std::string(key) + "=" + junk);
    }
    LoadAll(Model({"FeatherMode=" + junk, "HoriTestHeightIndex=" + junk}, list));
    // Of the 201 rows given, 64 are kept. With 5000 passes they would need 320000 places, so the
    // step table stops at 65536.
    EXPECT_EQ(store->StepPass_FeatherLinesList.size(), 64u);
    EXPECT_EQ(store->StepPassMicro.size(), 65536u);
    EXPECT_EQ(store->HoriPositiveErr[14].size(), 21u);
    EXPECT_EQ(store->HoriPositiveErr[0][2], INT_MAX);
    EXPECT_EQ(store->VerErr.size(), 21u);
    EXPECT_EQ(store->Feather.FeatherLinesList, (Ints{0, INT_MIN, INT_MAX, 0, INT_MAX}));
    EXPECT_EQ(store->InkType, 0);
    EXPECT_EQ(store->TightenPaperList.size(), 5u);
}

// A step table has F x P places, here 25, with zeros after the given items. Row r starts at r x P,
// so the sixth item, at index 5, is the first pass of row 1. StepForWholeFlat has a length of its
// own.
TEST_F(CalibrationValuesTest, StepTablesHoldEveryRowOfEveryPassCount) {
    SetCounts(1, 1, 1, 1, 5);  // P = 5, F = 5 after the fill-up
    store->LoadCalibrationLists(Model({}, {"StepPass=7", "StepPass_CWKWC=1,2,3,4,5&6"}), "P");
    ASSERT_EQ(store->StepPass.size(), 25u);
    EXPECT_EQ(Row(store->StepPass, 0, 5), (Ints{7, 0, 0, 0, 0}));
    EXPECT_EQ(store->StepPass_CWKWC[5], 6);
    EXPECT_EQ(store->StepPassMicroRoller_CW, Ints(25, 0));
    EXPECT_EQ(store->StepForWholeFlat, std::vector<double>(500, 0.0));
    EXPECT_EQ(store->VerErr, Ints(1, 0));
    EXPECT_EQ(store->VerOffset, Ints(1, 0));
}

// BidiErr is not cleared before a load, so a short list leaves older values in the places it does
// not reach. Of ten items the last two are dropped. The space before the equals sign does not hide
// the key.
TEST_F(CalibrationValuesTest, BidiErrSetsOnlyTheElementsGiven) {
    SetCounts(1, 1);
    store->BidiErr = {9, 9, 9, 9, 9, 9, 9, 9};
    store->LoadCalibrationLists(Model({}, {"BidiErr =3&-2"}), "P");
    EXPECT_EQ(store->BidiErr, (std::array<int, 8>{3, -2, 9, 9, 9, 9, 9, 9}));
    store->LoadCalibrationLists(Model({}, {"BidiErr=1&2&3&4&5&6&7&8&9&10"}), "P");
    EXPECT_EQ(store->BidiErr, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The first line is forced to 0 and zeros fill the list up to four. A longer list is not cut: five
// items stay five, while FeatherModeCount is still 4.
TEST_F(CalibrationValuesTest, FeatherLinesAreFourWithTheFirstAtZero) {
    SetCounts(1, 1);
    const struct {
        const char* value;
        Ints lines;
    } cases[] = {{"9,12", {0, 12, 0, 0}}, {nullptr, {0, 0, 0, 0}}, {"5&6&7&8&9", {0, 6, 7, 8, 9}}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"StepPass_FeatherLinesList=1"};
        if (c.value) lines.push_back(std::string("FeatherLinesList=") + c.value);
        store->LoadCalibrationLists(Model({}, lines), "P");
        store->LoadMergeBitAndFeather(*file, "P");
        EXPECT_EQ(store->Feather.FeatherLinesList, c.lines);
        EXPECT_EQ(store->Feather.FeatherModeCount, 4);
    }
}

// FeatherMode 1 selects the feather line at index 1. For 100 the distance to 64 is 36 and to 128
// it is 28, so row 2 changes places with row 0 and its steps 20, 21 come first. For 96 both
// distances are 32.
TEST_F(CalibrationValuesTest, MadeUpStepRowsPutTheNearestFeatherLineFirst) {
    SetCounts(4, 1, 1, 1, 2);  // rows 0, 64, 128, 256, 512 of two passes
    store->HeadHoleNo = 256;
    const std::string steps = "StepPass=0,1,10,11,20,21,30,31,40,41";
    const struct {
        const char* featherLines;
        bool rowsGiven;
        Ints firstRow;
    } cases[] = {
        {"0,100,0,0", false, {20, 21}},  // 128 at row 2 is nearest
        {"0,96,0,0", false, {10, 11}},   // 64 and 128 tie: the lower row wins
        {"0,0,0,0", false, {0, 1}},      // no feather line, no swap
        {"0,100,0,0", true, {0, 1}},     // rows given by the file stay in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.featherLines);
        std::vector<std::string> list = {steps, std::string("FeatherLinesList=") + c.featherLines,
                                         "StepPassRoller_CWC=0,1,10,11,20,21,30,31,40,41"};
        // These rows equal the made-up ones, so only their origin, not their values, can keep the
        // tables in place.
        if (c.rowsGiven) list.push_back("StepPass_FeatherLinesList=0,64,128,256,512");
        store->LoadCalibrationLists(Model({"FeatherMode=1"}, list), "P");
        store->LoadMergeBitAndFeather(*file, "P");
        EXPECT_EQ(Row(store->StepPass, 0, 2), c.firstRow);
        EXPECT_EQ(Row(store->StepPassRoller_CWC, 0, 2), c.firstRow);
        // Only the step tables are exchanged. This list keeps its order, even when the steps in
        // row 0 came from row 2.
        EXPECT_EQ(store->StepPass_FeatherLinesList, (Ints{0, 64, 128, 256, 512}));
    }
    // The swap exchanges whole rows: row 2 now holds the old row 0.
    store->LoadCalibrationLists(Model({"FeatherMode=1"}, {steps, "FeatherLinesList=0,100"}), "P");
    store->LoadMergeBitAndFeather(*file, "P");
    EXPECT_EQ(Row(store->StepPass, 2, 2), (Ints{0, 1}));
}

// With three passes StepPass has two whole rows to exchange, while StepPassMicro is shorter than
// one row and stays as it is. A row number below zero or past the end changes nothing.
TEST_F(CalibrationValuesTest, SwappingRowsStaysInsideTheTables) {
    SetCounts(1, 1, 1, 1, 3);
    store->StepPass = {1, 2, 3, 4, 5, 6};
    store->StepPassMicro = {1, 2};
    store->SwapStepTableRows(0, 1);
    EXPECT_EQ(store->StepPass, (Ints{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(store->StepPassMicro, (Ints{1, 2}));
    store->SwapStepTableRows(0, 7);
    store->SwapStepTableRows(-1, 0);
    EXPECT_EQ(store->StepPass, (Ints{4, 5, 6, 1, 2, 3}));
}

// Commas join the values within a list or row, and ampersands part the lists or rows. All fifteen
// horizontal lists are written, so even empty ones leave 14 ampersands.
TEST_F(CalibrationValuesTest, SavedFormsOfTablesStepRowsAndFeatherLines) {
    SetCounts(1, 2, 1, 1, 3);
    for (auto& list : store->HoriPositiveErr) list.clear();
    store->HoriPositiveErr[0] = {1, 2, 3};
    store->StepPass_FeatherLinesList = {10, 20};
    store->StepPass = {1, 2, 3, 4, 5, 6, 7};  // values after F x P are not written
    store->StepForWholeFlat = {0, 1.5};
    store->VerErr = {-1, 2};
    store->BidiErr = {1, -2, 0, 0, 0, 0, 0, 7};
    store->Feather.FeatherLinesList = {0, 3, 5, 9};
    store->Feather.FeatherModeCount = 4;
    store->Feather.FeatherMode = 2;
    store->Feather.FeatherWaveLength = -3;
    store->InkType = 4;
    store->TaskGapHoriList = {2};
    store->WhiteStepCheckType = 3;
    CIniFile& f = Model({}, {});
    store->SaveMediaAndHoriKeys(f, "P");
    store->SaveStepKeys(f, "P");
    store->SaveInkTypeAndFeatherKeys(f, "P");

    EXPECT_EQ(ModelValue("P_LIST", "HoriPositiveErr"), "1,2,3&&&&&&&&&&&&&&");
    EXPECT_EQ(ModelValue("P_LIST", "HoriNagetiveErr02_2bit"), "&&&&&&&&&&&&&&");
    EXPECT_EQ(ModelValue("P_LIST", "BidiErr"), "1&-2&0&0&0&0&0&7");
    EXPECT_EQ(ModelValue("P_LIST", "VerErr"), "-1&2");
    EXPECT_EQ(ModelValue("P_LIST", "StepPass_FeatherLinesList"), "10&20");
    EXPECT_EQ(ModelValue("P_LIST", "StepPass"), "1,2,3&4,5,6");
    EXPECT_EQ(ModelValue("P_LIST", "StepForWholeFlat"), "0&1.5000");
    EXPECT_EQ(ModelValue("P", "WhiteStepCheckType"), "3");
    EXPECT_EQ(ModelValue("P_LIST", "InkType"), "4");
    EXPECT_EQ(ModelValue("P", "FeatherModeCount"), "4");
    EXPECT_EQ(ModelValue("P", "FeatherMode"), "2");
    EXPECT_EQ(ModelValue("P", "FeatherWaveLength"), "-3");
    // The store holds four feather lines but three are written; the 9 in the last place stays out
    // of the file.
    EXPECT_EQ(ModelValue("P_LIST", "FeatherLinesList"), "0,3,5");
    EXPECT_EQ(ModelValue("P_LIST", "TaskGapHoriList"), "2");

    // The save counts rows by StepPass_FeatherLinesList and passes by ToTalPassList, not by the
    // table's size. No rows give an empty value, and three rows without passes give two bare
    // ampersands, although StepPass still holds its values.
    store->StepPass_FeatherLinesList.clear();
    store->SaveStepKeys(f, "P");
    EXPECT_EQ(ModelValue("P_LIST", "StepPass"), "");
    store->StepPass_FeatherLinesList = {1, 2, 3};
    store->ToTalPassList.clear();
    store->SaveStepKeys(f, "P");
    EXPECT_EQ(ModelValue("P_LIST", "StepPass"), "&&");
}

// The load deals items out by the head count and ignores where a saved list ended. With two heads
// the 3 moves into the next list, so only lists of exactly N values come back in their places.
TEST_F(CalibrationValuesTest, ALongListTooManyForOneHeadReadsBackIntoTheNextList) {
    SetCounts(1, 2);
    for (auto& list : store->HoriPositiveErr) list.clear();
    store->HoriPositiveErr[0] = {1, 2, 3};
    store->BitsPerPixel = 3;
    CIniFile& f = Model({}, {});
    store->SaveMediaAndHoriKeys(f, "P");
    store->LoadCalibrationLists(f, "P");
    EXPECT_EQ(store->HoriPositiveErr[0], (Ints{1, 2}));
    EXPECT_EQ(store->HoriPositiveErr[1], (Ints{3}));
}

// The first save writes the made-up step rows into the file. The reload therefore finds rows given
// by the file and exchanges no table rows a second time, which would undo the order just saved.
TEST_F(CalibrationValuesTest, CalibrationValuesLoadBackUnchangedAfterASave) {
    SetCounts(2, 4, 2, 3, 4);  // 8 heads, 6 combinations, 4 passes
    store->HeadHoleNo = 512;
    store->BitsPerPixel = 1;
    std::string hori, rows;
    for (int i = 0; i < 48; ++i) hori += std::to_string(i % 7 - 3) + ",";
    CIniFile& f = Model({"HoriTestHeightIndex=1", "CaliFileCurIndex=3", "FeatherMode=1",
                         "FeatherWaveLength=12", "AjustForMmPerPulseY=-40"},
                        {"HoriPositiveErr=" + hori, "HoriNagetiveErr02=" + hori,
                         "HoriPositiveErr02=" + hori, "HoriTestHeightList=a&b&c", "VerErr=1&2&3",
                         "VerOffset=0&4", "StepPass=1,2,3,4&5,6", "StepForWholeFlat=0.5&2",
                         "BidiErr=3&4", "FeatherLinesList=0,60,120", "MergeBit=1,-1&0,-1"});
    LoadAll(f);
    const CGlobalParam& s = *store;
    // make_tuple copies the fields, so the first snapshot outlives the clearing and reloading
    // below. With references the comparison would hold whatever the load did.
    const auto snapshot = [&s] {
        return std::make_tuple(s.HoriPositiveErr, s.HoriNagetiveErr, s.HoriPositiveErr02,
                               s.HoriNagetiveErr02, s.HoriTestHeightList, s.VerErr, s.VerOffset,
                               s.StepPass_FeatherLinesList, s.StepPass, s.StepPassMicroRoller_CWC,
                               s.StepForWholeFlat, s.BidiErr, s.Feather.FeatherLinesList,
                               s.Feather.FeatherMode, s.Feather.FeatherWaveLength,
                               s.CaliFileCurIndex, s.AjustForMmPerPulseY, s.HoriTestHeightIndex);
    };
    const auto before = snapshot();
    store->SaveMediaAndHoriKeys(f, "P");
    store->SaveStepKeys(f, "P");
    store->SaveInkTypeAndFeatherKeys(f, "P");
    for (const char* key :
         {"CaliFileCurIndex", "FeatherBoostMode", "AjustForMmPerPulseY", "XbdFeatherMode",
          "HoriTestType", "HoriTestHeightIndex", "CaliLineWidthHori", "CaliLineWidthVer",
          "NewTestPicNotUse", "VerOffset", "HeadLevelList", "VoltCorrectionValue"}) {
        EXPECT_TRUE(store->SaveHeadCaliKey(f, "P", key)) << key;
    }
    const std::string saved = home.Read("cfg/m.ini");
    // The counts are set again after the clearing and before the load, which sizes the tables from
    // them.
    store->ClearLists();
    SetCounts(2, 4, 2, 3, 4);
    LoadAll(f);
    EXPECT_EQ(before, snapshot());
    // A second save of the reloaded store writes the same file.
    store->SaveMediaAndHoriKeys(f, "P");
    store->SaveStepKeys(f, "P");
    store->SaveInkTypeAndFeatherKeys(f, "P");
    EXPECT_EQ(home.Read("cfg/m.ini"), saved);
}

}  // namespace
