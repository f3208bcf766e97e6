// Per-head, media and ink lists of the printer model file: reading with their
// defaults and fill-ups, and the text forms they are saved in.
#include <gtest/gtest.h>

#include <tuple>

#include "HeadCaliFixture.h"

namespace {

using Ints = std::vector<int>;
using Reals = std::vector<double>;
using Texts = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class HeadListsTest : public HeadCaliTest {};

TEST_F(HeadListsTest, PerHeadListsAreReadAsTheirKindSays) {
    // Both separators are mixed on purpose. The number lists are cut at "," as well as "&", so
    // "3,2&1" gives three ink orders and "0&12.5,-3.25" gives three positions.
    CIniFile& f = Model(
        {}, {"HeadArrayOrder=0,0&1,0&2,1", "HeadPrintInkOrder=3,2&1", "HeadLevelList=0&1&1",
             "HeadHoriPosList=0&12.5,-3.25", "HeadVerPosList=1.5", "IsPrinted=1&0&1",
             "JetTemp=0&1&-1", "OilHeadIndexList=7", "OilHeadsParam=a,1&b|c,2", "MergeBit=1,-1"});
    store->LoadHeadLists(f, "P");
    // Head order is cut at "&" alone, because the comma belongs to the item: "0,0&1,0&2,1" is
    // three pairs, not six numbers.
    EXPECT_EQ(store->HeadArrayOrder, (Texts{"0,0", "1,0", "2,1"}));
    EXPECT_EQ(store->HeadPrintInkOrder, (Ints{3, 2, 1}));
    EXPECT_EQ(store->HeadLevelList, (Ints{0, 1, 1}));
    EXPECT_EQ(store->HeadHoriPosList, (Reals{0, 12.5, -3.25}));
    EXPECT_EQ(store->HeadVerPosList, (Reals{1.5}));
    EXPECT_EQ(store->IsPrinted, (Ints{1, 0, 1}));
    EXPECT_EQ(store->JetTemp, (Ints{0, 1, -1}));
    EXPECT_EQ(store->OilHeadIndexList, (Ints{7}));
    // Oil head parameters are cut at "|" only.
    EXPECT_EQ(store->OilHeadsParam, (Texts{"a,1&b", "c,2"}));
    // MergeBit belongs to the later step with the feather setting.
    EXPECT_TRUE(store->MergeBit.empty());
    // The same model file serves both steps. MergeBit=1,-1 was in it from the start, so the empty
    // list above shows that LoadHeadLists passes over the key.
    store->LoadMergeBitAndFeather(f, "P");
    EXPECT_EQ(store->MergeBit, (Ints{1, -1}));
}

TEST_F(HeadListsTest, MissingMediaPlaceAndSpeedListsTakeTheirDefaultTexts) {
    store->LoadMediaLists(Model({}, {}), "P");
    // Round brackets matter here: Ints(6, 0) is six zeros, while Ints{6, 0} would be the two
    // values 6 and 0. The task gap below uses braces for a list of one zero.
    EXPECT_EQ(store->PaperPosList, Ints(6, 0));
    EXPECT_EQ(store->PaperWidthList, Ints(6, 0));
    EXPECT_EQ(store->MultiTaskGapHoriList, Ints(6, 0));
    EXPECT_EQ(store->XSpeed, Ints(16, 25));
    EXPECT_EQ(store->YSpeed, Ints(4, 25));
    EXPECT_EQ(store->TaskGapHoriList, Ints{0});
}

TEST_F(HeadListsTest, TaskGapsAreSplitAtCommasOnly) {
    store->LoadMediaLists(Model({}, {"TaskGapHoriList=5&6", "PaperPosList=1,2&3"}), "P");
    // "5&6" holds no comma, so it stays one item, and its number ends at the "&": the result is 5
    // alone. The paper positions in the same file are cut at both signs and give three values.
    EXPECT_EQ(store->TaskGapHoriList, Ints{5});
    EXPECT_EQ(store->PaperPosList, (Ints{1, 2, 3}));
}

TEST_F(HeadListsTest, MediaListIsCompletedToTwoItemsOfSevenFields) {
    // These two items replace the whole list when the key is missing or holds fewer than two
    // items. A lone "PET,3,20,20,20,20,0" is therefore not kept beside one default, although its
    // seven fields are complete.
    const Texts defaults{"0,2,30,30,30,30,0", "1,1,50,50,50,50,0"};
    const struct {
        const char* value;
        Texts items;
    } cases[] = {
        {nullptr, defaults},
        {"PET,3,20,20,20,20,0", defaults},  // one item is not enough
        {"PET,3,20&PVC,2,10,10,10,10,0", {"PET,3,20,0,0,0,0", "PVC,2,10,10,10,10,0"}},
        {"A,1,2,3,4,5,6,7,8&B", {"A,1,2,3,4,5,6", "B,0,0,0,0,0,0"}},
    };
    // The checks after the loop read what the last row left in the store, so a new row has to go
    // above the "A,...&B" one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        std::vector<std::string> lines;
        // The null row leaves the key out of the file altogether, which tests a missing key and
        // not one with an empty value.
        if (c.value) lines.push_back(std::string("TightenPaperList=") + c.value);
        store->LoadMediaLists(Model({}, lines), "P");
        EXPECT_EQ(store->TightenPaperList, c.items);
        ASSERT_EQ(store->TightenPaperFields.size(), c.items.size());
        // At least seven, not exactly seven: short items are filled up with "0", but the nine
        // fields of "A,1,2,3,4,5,6,7,8" all stay, while its item text is cut to seven.
        for (const auto& fields : store->TightenPaperFields) EXPECT_GE(fields.size(), 7u);
    }
    // The fields keep what the item text drops.
    EXPECT_EQ(store->TightenPaperFields[0], (Texts{"A", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(store->TightenPaperFields[1], (Texts{"B", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(HeadListsTest, MediaBeyondTheStoresCapacityAreDropped) {
    std::string value;
    // 130 items against a capacity of 100. The names are numbered so that the check on index 99
    // shows the first hundred were kept in file order and M100 onwards dropped.
    for (int i = 0; i < 130; ++i) value += "M" + std::to_string(i) + ",1,1,1,1,1,0&";
    store->LoadMediaLists(Model({}, {"TightenPaperList=" + value}), "P");
    ASSERT_EQ(store->TightenPaperList.size(), 100u);
    EXPECT_EQ(store->TightenPaperFields.size(), 100u);
    EXPECT_EQ(store->TightenPaperList[99], "M99,1,1,1,1,1,0");
}

TEST_F(HeadListsTest, InkRowsAndVoltageCorrectionsFollowColoursAndHeads) {
    SetCounts(2, 4);  // 8 heads, rows of 4 + 2 values
    // Fourteen values for rows of six: 1 to 6 and 7 to 12 fill two rows, 13 and 14 start a third
    // that stays short, and the fourth stays empty. Ink rows are not filled up.
    std::string items = "1";
    for (int i = 2; i <= 14; ++i) items += "," + std::to_string(i);
    store->LoadInkLists(Model({}, {"InkTypeList=UV&Soft", "InkType=2", "VCVForInkList=" + items,
                                   "VoltCorrectionValue=1.1,0.9"}),
                        "P");
    EXPECT_EQ(store->InkTypeList, (Texts{"UV", "Soft"}));
    EXPECT_EQ(store->InkType, 2);
    EXPECT_EQ(store->VCVForInkList[0], (Reals{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(store->VCVForInkList[1], (Reals{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(store->VCVForInkList[2], (Reals{13, 14}));
    EXPECT_TRUE(store->VCVForInkList[3].empty());
    // Unlike the ink rows, this list is completed to one value per head: 2 x 4 = 8 heads, two
    // values from the file and six times 1.
    EXPECT_EQ(store->VoltCorrectionValue, (Reals{1.1, 0.9, 1, 1, 1, 1, 1, 1}));
}

TEST_F(HeadListsTest, InkTypeKeepsItsRangeAndSurplusInkRowsAreDropped) {
    // With no colours a row shrinks to 0 + 2 values and there are 1 x 0 = 0 heads, which covers
    // both edge cases with one setting.
    SetCounts(1, 0);  // rows of two values
    std::string items = "0";
    for (int i = 1; i < 50; ++i) items += "&" + std::to_string(i);
    store->LoadInkLists(Model({}, {"InkType=101", "VCVForInkList=" + items}), "P");
    // 101 lies outside the accepted range, and the ink type falls back to 0 instead of being cut
    // to the nearest limit.
    EXPECT_EQ(store->InkType, 0);
    // Fifty values make 25 rows of two. Row 19 begins at value 19 x 2 = 38, and the rows after
    // those the store has room for must not disturb it.
    EXPECT_EQ(store->VCVForInkList[19], (Reals{38, 39}));
    EXPECT_TRUE(store->VoltCorrectionValue.empty());  // no heads, nothing to fill
}

TEST_F(HeadListsTest, ListsAreSavedInTheFormsTheLoaderReads) {
    store->HeadHoriPosList = {0, 12.5, -0.25};
    store->HeadVerPosList = {};
    store->HeadArrayOrder = {"0,0", "5,1"};
    store->MergeBit = {1, -1, -1, 0};
    store->JetTemp = {3, -1};
    store->TaskGapHoriList = {5, 6};
    store->XSpeed = {25, 30};
    store->VoltCorrectionValue = {1, 0.95};
    // The blank before "=" makes the old key differ in spelling only, and the save has to
    // recognise it. Untouched stands for the keys a save must leave as they are.
    CIniFile& f = Model({}, {"MergeBit =9", "Untouched=1"});
    store->SaveHeadListKeys(f, "P");
    store->SaveMediaPlaceKeys(f, "P");
    EXPECT_TRUE(store->SaveHeadCaliKey(f, "P", "VoltCorrectionValue"));
    EXPECT_TRUE(store->SaveHeadCaliKey(f, "P", "TaskGapHoriList"));
    // The return value tells whether the name belongs to this block, so a caller can offer a key
    // without knowing who saves it.
    EXPECT_FALSE(store->SaveHeadCaliKey(f, "P", "ResolutionList"));  // not a key of this block

    // Fractions are written with four decimals, but the leading 0 of the head positions comes out
    // as a plain "0". The voltage corrections below write a whole 1 as "1.0000".
    EXPECT_EQ(ModelValue("P_LIST", "HeadHoriPosList"), "0&12.5000&-0.2500");
    EXPECT_EQ(ModelValue("P_LIST", "HeadVerPosList"), "");
    EXPECT_EQ(ModelValue("P_LIST", "HeadArrayOrder"), "0,0&5,1");
    EXPECT_EQ(ModelValue("P_LIST", "MergeBit"), "1&-1&-1&0");
    EXPECT_EQ(ModelValue("P_LIST", "JetTemp"), "3&-1");
    EXPECT_EQ(ModelValue("P_LIST", "XSpeed"), "25&30");
    EXPECT_EQ(ModelValue("P_LIST", "VoltCorrectionValue"), "1.0000&0.9500");
    // Joined with commas because the loader cuts this list at commas only. With "&" the text "5&6"
    // would load back as the single value 5.
    EXPECT_EQ(ModelValue("P_LIST", "TaskGapHoriList"), "5,6");
    EXPECT_EQ(ModelValue("P_LIST", "Untouched"), "1");
    // One key per name: the blank-padded spelling was replaced, not doubled.
    EXPECT_EQ(home.Read("cfg/m.ini").find("MergeBit =9"), std::string::npos);
}

TEST_F(HeadListsTest, SavedListsLoadBackUnchanged) {
    SetCounts(2, 2);
    // The fractions here need at most four decimals, the number a save writes. A longer one would
    // come back rounded and the comparison at the end would fail.
    CIniFile& f = Model({}, {"HeadArrayOrder=0,0&1,0&0,1&1,1", "HeadHoriPosList=0&1.25&30&31.2",
                             "MergeBit=2,-1&3,-1&0,-1&1,-1", "TightenPaperList=PET,3,20&PVC,2",
                             "TaskGapHoriList=4,8", "XSpeed=10&20", "VoltCorrectionValue=1.05"});
    store->LoadHeadLists(f, "P");
    store->LoadMediaLists(f, "P");
    store->LoadMergeBitAndFeather(f, "P");
    store->LoadInkLists(f, "P");
    // make_tuple copies the lists, so clearing and reloading the store below can't change what is
    // compared. The single voltage correction 1.05 has by now been filled up to four values for 2
    // x 2 heads.
    const auto before = std::make_tuple(store->HeadArrayOrder, store->HeadHoriPosList,
                                        store->MergeBit, store->TaskGapHoriList, store->XSpeed,
                                        store->VoltCorrectionValue, store->PaperPosList);
    store->SaveHeadListKeys(f, "P");
    store->SaveMediaPlaceKeys(f, "P");
    store->SaveHeadCaliKey(f, "P", "VoltCorrectionValue");
    store->SaveHeadCaliKey(f, "P", "TaskGapHoriList");
    // Without this the second load could pass on values still in memory; after it, equal lists
    // must have come from the file.
    store->ClearLists();
    store->LoadHeadLists(f, "P");
    store->LoadMediaLists(f, "P");
    store->LoadMergeBitAndFeather(f, "P");
    store->LoadInkLists(f, "P");
    EXPECT_EQ(before, std::make_tuple(store->HeadArrayOrder, store->HeadHoriPosList,
                                      store->MergeBit, store->TaskGapHoriList, store->XSpeed,
                                      store->VoltCorrectionValue, store->PaperPosList));
}

TEST_F(HeadListsTest, ClearListsEmptiesEveryListOfTheBlock) {
    SetCounts(1, 2, 1, 1, 1);
    store->LoadHeadLists(Model({}, {"HeadArrayOrder=0,0"}), "P");
    // Model() keeps its file object in the fixture, so the remaining loads read the same file
    // through it. Keys that are missing there are left to the loaders' defaults.
    store->LoadMediaLists(*file, "P");
    store->LoadCalibrationLists(*file, "P");
    store->LoadMergeBitAndFeather(*file, "P");
    store->LoadInkLists(*file, "P");
    store->ClearLists();
    EXPECT_TRUE(store->HeadArrayOrder.empty());
    EXPECT_TRUE(store->TightenPaperList.empty());
    EXPECT_TRUE(store->TightenPaperFields.empty());
    EXPECT_TRUE(store->XSpeed.empty());
    EXPECT_TRUE(store->VoltCorrectionValue.empty());
    EXPECT_TRUE(store->HoriPositiveErr[0].empty());
    EXPECT_TRUE(store->HoriNagetiveErr03_2bit[0].empty());
    EXPECT_TRUE(store->StepPassMicroRoller_CWKWC.empty());
    EXPECT_TRUE(store->StepForWholeFlat.empty());
    EXPECT_TRUE(store->Feather.FeatherLinesList.empty());
    EXPECT_TRUE(store->VerOffset.empty());
}

}  // namespace
