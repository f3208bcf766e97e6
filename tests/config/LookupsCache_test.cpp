// The parsed lists behind the lookups follow the store's lists: on reload, on
// explicit invalidation, and when a list changes length; readers on other
// threads meanwhile always see a whole snapshot.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LookupsFixture.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(LookupsTest, InvalidationMakesInPlaceChangesSeen) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    store->PrintTypeParamList = {"0,0,1"};
    EXPECT_EQ(store->FindHeadIndex(1, 0), 1);
    int r = 0, p = 0, t = 0;
    store->ParsePrintModeEntry(0, r, p, t);
    EXPECT_EQ(t, 1);

    // The same lengths: only an invalidation tells the lookups.
    store->HeadArrayOrder = {"1,0", "0,0"};
    store->PrintTypeParamList = {"0,0,2"};
    store->InvalidateLookupCaches();
    EXPECT_EQ(store->FindHeadIndex(1, 0), 0);
    store->ParsePrintModeEntry(0, r, p, t);
    EXPECT_EQ(t, 2);
}

TEST_F(LookupsTest, ListsOfAnotherLengthAreSeenWithoutInvalidation) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    EXPECT_EQ(store->FindHeadIndex(2, 0), -1);
    store->HeadArrayOrder.push_back("2,0");
    EXPECT_EQ(store->FindHeadIndex(2, 0), 2);

    store->HoriPrintResolutionList = {"360"};
    store->TotalSpeedList = {"1"};
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 0);
    store->HoriPrintResolutionList.push_back("720");
    store->TotalSpeedList.push_back("2,3");
    EXPECT_TRUE(store->LoadSpeedListForResolution(720, 1));
    EXPECT_EQ(store->SpeedList, (Texts{"2", "3"}));
}

TEST_F(LookupsTest, ClearListsDropsTheParsedLists) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    store->ResolutionList = {"720*600"};
    store->PrintTypeParamList = {"0,0,0"};
    EXPECT_EQ(store->FindHeadIndex(1, 0), 1);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 600), 0);
    store->ClearLists();
    EXPECT_EQ(store->FindHeadIndex(1, 0), -1);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 600), -1);
}

// A model whose head order is given; the rest of the file is left to the
// loader's defaults.
std::string ModelFile(const std::string& headOrder, const std::string& printModes) {
    return IniText({"[SYSTEM_LIST]", "PrinterList=P", "[P]", "ColorNo=2", "GroupNo=2",
                    "PrinterResolution=600", "[P_LIST]", "ResolutionList=720*600&720*1200",
                    "PassList=1&2", "ToTalPassList=1&2&4", "PrintTypeParamList=" + printModes,
                    "HeadArrayOrder=" + headOrder});
}

TEST_F(LookupsTest, ReloadAnswersForTheNewModelFile) {
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=m.ini", "Printer=0"}));
    home.Write("cfg/m.ini", ModelFile("0,0&1,0&0,1&1,1", "0,1,0&1,1,0"));
    store->LoadParam();
    ASSERT_EQ(store->HeadArrayOrder.size(), 4u);
    EXPECT_EQ(store->FindHeadIndex(1, 1), 3);
    EXPECT_EQ(store->GetTotalPassIndex(1), 2);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 1200), 1);

    // Same lengths, other contents.
    home.Write("cfg/m.ini", ModelFile("1,1&0,1&1,0&0,0", "1,1,0&0,1,0"));
    store->LoadParam();
    EXPECT_EQ(store->FindHeadIndex(1, 1), 0);
    EXPECT_EQ(store->GetTotalPassIndex(1), 1);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 1200), 0);
}

TEST_F(LookupsTest, ReadersOnOtherThreadsWhileTheCacheIsDropped) {
    store->HeadArrayOrder = FullLayout(8, 4);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                const int c = (i + t) % 8;
                const int g = i % 4;
                if (store->FindHeadIndex(c, g) != g * 8 + c) ++wrong;
            }
        });
    }
    std::thread dropper([&] {
        while (!stop) store->InvalidateLookupCaches();
    });
    for (auto& reader : readers) reader.join();
    stop = true;
    dropper.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
