// The parsed lists behind the lookups follow the store's lists: on reload, on
// explicit invalidation, on any change of a list's texts (in place, same
// length, without a word to the store); readers on other threads meanwhile
// always see a whole snapshot.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "LookupsFixture.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(LookupsTest, InvalidationMakesInPlaceChangesSeen) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    store->PrintTypeParamList = {"0,0,1"};
    // This first lookup matters: it makes the store parse the list, so that there is an older
    // parsed form for the invalidation to drop.
    EXPECT_EQ(store->FindHeadIndex(1, 0), 1);
    int r = 0, p = 0, t = 0;
    store->ParsePrintModeEntry(0, r, p, t);
    EXPECT_EQ(t, 1);

    // The same lengths: only an invalidation tells the lookups.
    store->HeadArrayOrder = {"1,0", "0,0"};
    // The third number of an entry is what comes back in t, so the change from 1 to 2 shows which
    // text was parsed.
    store->PrintTypeParamList = {"0,0,2"};
    store->InvalidateLookupCaches();
    EXPECT_EQ(store->FindHeadIndex(1, 0), 0);
    store->ParsePrintModeEntry(0, r, p, t);
    EXPECT_EQ(t, 2);
}

// One list with a lookup that depends on it. The edit works on the store's list directly and tells
// the store nothing, so the lookup has to notice the change by itself.
struct InPlaceEditCase {
    const char* list;
    std::function<void(CGlobalParam&)> fill;
    std::function<std::string(CGlobalParam&)> lookup;
    std::function<void(CGlobalParam&)> edit;  // same lengths, other texts
    const char* before;
    const char* after;
};

std::string Text(int value) { return std::to_string(value); }

// Joins the loaded speeds into one text, so that a table row can compare number, order and content
// at once; "1,2" comes back as "1;2;".
std::string SpeedsFor(CGlobalParam& s, int dpi, int bits) {
    s.LoadSpeedListForResolution(dpi, bits);
    std::string joined;
    for (const std::string& speed : s.SpeedList) joined += speed + ";";
    return joined;
}

// Modes, resolutions, passes and total passes for GetTotalPassIndex: mode 0
// is 720*600 at pass entry 0 on a 600 dpi head, so its total is PassList[0].
void FillPassLists(CGlobalParam& s) {
    s.PrinterResolution = 600;
    s.ResolutionList = {"720*600"};
    s.PrintTypeParamList = {"0,0,0"};
    s.PassList = {"2"};
    // PassList "2" is found at index 1. Changing it to "4" moves the answer to 2; changing this
    // list's own "2" to "3" leaves no match, and the answer is 0.
    s.ToTalPassList = {"1", "2", "4"};
}

TEST_F(LookupsTest, EditsOfAListInPlaceAreSeenByTheNextLookup) {
    const InPlaceEditCase cases[] = {
        {"HeadArrayOrder",
         [](CGlobalParam& s) {
             // The edit swaps the first characters, giving "1,0" and "0,0", so the head for (1, 0)
             // moves from place 1 to place 0.
             s.HeadArrayOrder = {"0,0", "1,0"};
         },
         [](CGlobalParam& s) { return Text(s.FindHeadIndex(1, 0)); },
         [](CGlobalParam& s) { std::swap(s.HeadArrayOrder[0][0], s.HeadArrayOrder[1][0]); }, "1",
         "0"},
        {"ResolutionList",
         [](CGlobalParam& s) {
             // Changing the first digit makes the text "320*600", which no longer matches the
             // request, and the answer turns to -1.
             s.ResolutionList = {"720*600"};
             s.PrintTypeParamList = {"0,0,0"};
         },
         [](CGlobalParam& s) { return Text(s.FindPrintModeByResolution(720, 600)); },
         [](CGlobalParam& s) { s.ResolutionList[0][0] = '3'; }, "0", "-1"},
        {"HoriPrintResolutionList",
         [](CGlobalParam& s) {
             // The wanted 360 starts in front and is swapped to place 1. The other way round would
             // prove less, as 0 is also the answer for a resolution that isn't found.
             s.HoriPrintResolutionList = {"360", "720"};
         },
         [](CGlobalParam& s) { return Text(s.FindHoriResolutionIndex(360)); },
         [](CGlobalParam& s) { s.HoriPrintResolutionList[0].swap(s.HoriPrintResolutionList[1]); },
         "0", "1"},
        {"PrintTypeParamList", [](CGlobalParam& s) { s.PrintTypeParamList = {"0,0,1"}; },
         [](CGlobalParam& s) {
             int r = 0, p = 0, t = 0;
             s.ParsePrintModeEntry(0, r, p, t);
             return Text(t);
         },
         [](CGlobalParam& s) { s.PrintTypeParamList[0] = "0,0,2"; }, "1", "2"},
        {"PassList", FillPassLists, [](CGlobalParam& s) { return Text(s.GetTotalPassIndex(0)); },
         [](CGlobalParam& s) { s.PassList[0] = "4"; }, "1", "2"},
        {"ToTalPassList", FillPassLists,
         [](CGlobalParam& s) { return Text(s.GetTotalPassIndex(0)); },
         [](CGlobalParam& s) { s.ToTalPassList[1] = "3"; }, "1", "0"},
        {"TotalSpeedList",
         [](CGlobalParam& s) {
             s.HoriPrintResolutionList = {"720"};
             s.TotalSpeedList = {"1,2"};
         },
         [](CGlobalParam& s) { return SpeedsFor(s, 720, 1); },
         [](CGlobalParam& s) { s.TotalSpeedList[0] = "3,4"; }, "1;2;", "3;4;"},
        {"TotalSpeedListFor2Bits",
         [](CGlobalParam& s) {
             s.HoriPrintResolutionList = {"720"};
             // The one-bit list holds something else on purpose: if it were read for two bits, the
             // result would be "1;" and not "5;6;".
             s.TotalSpeedList = {"1"};
             s.TotalSpeedListFor2Bits = {"5,6"};
         },
         [](CGlobalParam& s) { return SpeedsFor(s, 720, 2); },
         [](CGlobalParam& s) { s.TotalSpeedListFor2Bits[0][2] = '7'; }, "5;6;", "5;7;"},
    };
    for (const InPlaceEditCase& c : cases) {
        SCOPED_TRACE(c.list);
        // Removes the lists of the previous row, since a row fills only those its own lookup
        // needs.
        store->ClearLists();
        c.fill(*store);
        EXPECT_EQ(c.lookup(*store), c.before);
        EXPECT_EQ(c.lookup(*store), c.before);  // answered from the parsed lists
        // Nothing is invalidated between the edit and the next lookup; adding such a call would
        // defeat the test.
        c.edit(*store);
        EXPECT_EQ(c.lookup(*store), c.after);
    }
}

// A lookup on one list keeps its parsed form while another list changes, and
// the changed list is parsed anew when a lookup reads it.
TEST_F(LookupsTest, AnEditIsSeenAfterLookupsOnOtherLists) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    store->HoriPrintResolutionList = {"360", "720"};
    EXPECT_EQ(store->FindHeadIndex(1, 0), 1);
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 1);
    store->HeadArrayOrder[1] = "2,0";
    // A lookup on another list runs between the edit and its check. It must not mark the changed
    // head order as up to date.
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 1);
    store->HoriPrintResolutionList[1] = "540";
    EXPECT_EQ(store->FindHeadIndex(2, 0), 1);
    // The old pair has to be gone as well: "2,0" took the place of "1,0", so a stale parsed list
    // would still answer 1 here.
    EXPECT_EQ(store->FindHeadIndex(1, 0), -1);
    EXPECT_EQ(store->FindHoriResolutionIndex(540), 1);
}

TEST_F(LookupsTest, ListsOfAnotherLengthAreSeenWithoutInvalidation) {
    store->HeadArrayOrder = {"0,0", "1,0"};
    EXPECT_EQ(store->FindHeadIndex(2, 0), -1);
    store->HeadArrayOrder.push_back("2,0");
    EXPECT_EQ(store->FindHeadIndex(2, 0), 2);

    store->HoriPrintResolutionList = {"360"};
    store->TotalSpeedList = {"1"};
    // An unknown resolution gives index 0, whereas an unknown head gives -1. That is why the
    // longer list is checked through the speeds below and not by the index alone.
    EXPECT_EQ(store->FindHoriResolutionIndex(720), 0);
    store->HoriPrintResolutionList.push_back("720");
    store->TotalSpeedList.push_back("2,3");
    // 720 is now at index 1, which selects the second speed text "2,3". The result is right only
    // if the growth of both lists was noticed.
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
    // Before the clear this was 1. An answer still taken from the old parsed list would name a
    // head the store no longer has.
    EXPECT_EQ(store->FindHeadIndex(1, 0), -1);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 600), -1);
}

// A model whose head order is given; the rest of the file is left to the
// loader's defaults.
std::string ModelFile(const std::string& headOrder, const std::string& printModes) {
    // Two colours and two groups make the four heads that the given order has to name; passes and
    // resolutions stay the same, so two files differ only in the two arguments.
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
    // Mode 1 is "1,1,0": resolution 720*1200 and pass entry 1, which is 2. On a 600 dpi head that
    // takes 1200 / 600 x 2 = 4 passes, found at index 2 of 1&2&4.
    EXPECT_EQ(store->GetTotalPassIndex(1), 2);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 1200), 1);

    // Same lengths, other contents.
    home.Write("cfg/m.ini", ModelFile("1,1&0,1&1,0&0,0", "1,1,0&0,1,0"));
    store->LoadParam();
    EXPECT_EQ(store->FindHeadIndex(1, 1), 0);
    // Mode 1 is now "0,1,0": at 720*600 the factor is 1, so the total is 2 passes and the index 1.
    EXPECT_EQ(store->GetTotalPassIndex(1), 1);
    EXPECT_EQ(store->FindPrintModeByResolution(720, 1200), 0);
}

TEST_F(LookupsTest, ReadersOnOtherThreadsWhileTheCacheIsDropped) {
    // Filled before the threads start and left alone afterwards. The test is about dropping the
    // parsed form while others read it, not about changing the list itself.
    store->HeadArrayOrder = FullLayout(8, 4);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                // The offset t makes the three readers ask for different colours in the same
                // round. With groups of eight the right place is g x 8 + c, so (3, 2) must give
                // 19.
                const int c = (i + t) % 8;
                const int g = i % 4;
                // Errors are counted in an atomic and judged once at the end, instead of reporting
                // each one from a running thread.
                if (store->FindHeadIndex(c, g) != g * 8 + c) ++wrong;
            }
        });
    }
    std::thread dropper([&] {
        while (!stop) store->InvalidateLookupCaches();
    });
    // The readers are joined before stop is set, so the cache is dropped until the last one has
    // finished. Joining the dropper before setting stop would wait for ever.
    for (auto& reader : readers) reader.join();
    stop = true;
    dropper.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
