// Head and ink-channel lookups: heads by channel and group, channel names,
// display colours, list maxima, vertical corrections, six-group white layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "LookupsFixture.h"
#include "config/LookupFunctions.h"

namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// FindHeadIndex answers with the position in HeadArrayOrder of the first "channel,group" entry
// that matches, or -1. Channel 1 of group 1 stands at positions 3 and 7 here, and 3 is returned.
TEST_F(LookupsTest, FindHeadIndexTakesTheFirstEntryOfChannelAndGroup) {
    store->HeadArrayOrder = {"0,0", "1,0", "0,1", "1,1", "5", " 3, 1", "2,1,7", "1,1"};
    const struct {
        int colour, group, head;
    } cases[] = {
        {1, 1, 3},   {0, 0, 0},   {0, 1, 2}, {2, 0, -1},  // no such head
        {0, 5, 4},  // an entry without comma is channel 0 of that group
        {3, 1, 5},  // blanks before the numbers are read
        {2, 1, 6},  // the group stops at the second comma
        {-1, 0, -1}, {0, 99, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->FindHeadIndex(c.colour, c.group), c.head) << c.colour << "," << c.group;
    }
}

TEST_F(LookupsTest, FindHeadIndexWithNumbersOutsideAnyTable) {
    // Negative and very large channel numbers are still found.
    store->HeadArrayOrder = {"0,0", "-1,2", "100000,3", "-1,2"};
    // Channel -1 of group 2 stands at positions 1 and 3, and the first is returned. As an argument
    // -1 is an ordinary channel number; as a result it means not found.
    EXPECT_EQ(store->FindHeadIndex(-1, 2), 1);
    EXPECT_EQ(store->FindHeadIndex(100000, 3), 2);
    EXPECT_EQ(store->FindHeadIndex(0, 0), 0);
    EXPECT_EQ(store->FindHeadIndex(1, 0), -1);
}

TEST_F(LookupsTest, FindHeadIndexOnAnEmptyListIsMinusOne) {
    EXPECT_EQ(store->FindHeadIndex(0, 0), -1);
}

// A text without a comma belongs wholly to the second half: "5" leaves the first number 0 and the
// left text empty. ParseIntPair and SplitPair cut at the same place, and a half that is no number,
// such as "x", reads as 0.
TEST_F(LookupsTest, HeadEntriesSplitAtTheFirstComma) {
    const struct {
        const char* text;
        int first, second;
        const char *left, *right;
    } cases[] = {
        {"3,1", 3, 1, "3", "1"},     {"5", 0, 5, "", "5"},         {"", 0, 0, "", ""},
        {"2,1,7", 2, 1, "2", "1,7"}, {" -4,x", -4, 0, " -4", "x"}, {",9", 0, 9, "", "9"},
    };
    for (const auto& c : cases) {
        // Start values that no case expects show that both outputs are overwritten, even for an
        // empty text.
        int first = 77, second = 77;
        std::string left = "old", right = "old";
        EXPECT_TRUE(CGlobalParam::ParseIntPair(c.text, first, second));
        EXPECT_TRUE(CGlobalParam::SplitPair(c.text, left, right));
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
}

// The heads are added behind what the caller's list already holds, so 9 stays in front; a caller
// that wants one group alone has to clear the list first. The entry "5" counts as channel 0 of
// group 5, hence head 4.
TEST_F(LookupsTest, GetGroupHeadsAppendsInListOrder) {
    store->HeadArrayOrder = {"0,0", "1,0", "0,1", "1,1", "5", "2,1"};
    Bytes heads = {9};
    EXPECT_TRUE(store->GetGroupHeads(1, heads));
    EXPECT_EQ(heads, (Bytes{9, 2, 3, 5}));
    heads.clear();
    store->GetGroupHeads(5, heads);
    EXPECT_EQ(heads, Bytes{4});
    heads.clear();
    store->GetGroupHeads(7, heads);
    EXPECT_TRUE(heads.empty());
}

// The channels without the whites, colours - whites, pick the colour names, and the white names
// follow them: 8 channels with 2 whites leave 6 colours, so W1 is channel 6. A single white is
// called W without a number. Channels that a combination cannot name give an empty text, not an
// error.
TEST_F(LookupsTest, ChannelNamesByLayout) {
    const struct {
        int colours, whites;
        Texts names;  // channels 0 .. colours - 1
    } cases[] = {
        {5, 1, {"K", "C", "M", "Y", "W"}},
        {6, 1, {"K", "C", "M", "Y", "Gr", "W"}},
        {7, 3, {"K", "C", "M", "Y", "W1", "W2", "W3"}},
        {8, 2, {"K", "C", "M", "Y", "LC", "LM", "W1", "W2"}},
        {10, 4, {"K", "C", "M", "Y", "LC", "LM", "W1", "W2", "W3", "W4"}},
        {10, 2, {"K", "C", "M", "Y", "B", "G", "R", "O", "", ""}},  // eight colours: no white names
        {12, 8, {"K", "C", "M", "Y", "W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"}},
        {13,
         8,
         {"K", "C", "M", "Y", "Gr", "", "", "", "", "", "", "", ""}},  // W1..W8: four colours only
        {9, 5, {"K", "C", "M", "Y", "", "", "", "", ""}},              // five whites have no names
        {7, 0, Texts(7, "")},                                          // seven colours: no table
    };
    for (const auto& c : cases) {
        store->ColorNo = c.colours;
        store->WhiteColorNo = c.whites;
        for (int ch = 0; ch < c.colours; ++ch) {
            EXPECT_EQ(store->GetChannelName(ch), c.names[ch])
                << c.colours << "/" << c.whites << " channel " << ch;
        }
        // Outside 0 .. ColorNo - 1 the answer is "?", which keeps a bad index apart from a valid
        // channel without a name.
        EXPECT_EQ(store->GetChannelName(-1), "?");
        EXPECT_EQ(store->GetChannelName(c.colours), "?");
    }
}

TEST_F(LookupsTest, ChannelNamesBeyondTheTableAreUnknown) {
    store->ColorNo = 20;
    store->WhiteColorNo = 16;  // four colours
    // ColorNo is 20, yet channels 16 and 19 give "?": the limit of sixteen channels applies even
    // below ColorNo. Channel 15 is inside it and merely has no name.
    EXPECT_EQ(store->GetChannelName(15), "");
    EXPECT_EQ(store->GetChannelName(16), "?");
    EXPECT_EQ(store->GetChannelName(19), "?");
}

// A result of 16 means that the name was not found. Names are compared with case, so "k" does not
// find "K". A found index can lie beyond the last channel: with 5 channels the empty name gives
// 10, so callers must still compare the result with ColorNo.
TEST_F(LookupsTest, ChannelIndexByName) {
    const struct {
        int colours, whites;
        const char* name;
        int index;
    } cases[] = {
        {6, 1, "GR", 4},   {6, 1, "Gr", 16},  // the index table names the fifth colour in capitals
        {6, 1, "W", 5},    {6, 1, "?", 6},    // the first of the marked white slots
        {5, 1, "", 10},                       // the first empty slot
        {5, 1, "K", 0},    {5, 1, "k", 16},   {10, 4, "W4", 9}, {10, 4, "?", 16}, {10, 2, "O", 7},
        {10, 2, "W1", 16}, {12, 8, "W8", 11}, {7, 0, "K", 16},  {7, 0, "", 0},
    };
    for (const auto& c : cases) {
        store->ColorNo = c.colours;
        store->WhiteColorNo = c.whites;
        EXPECT_EQ(store->GetChannelIndex(c.name), c.index)
            << c.colours << "/" << c.whites << " " << c.name;
    }
}

// A name outside the table gives 0xFFFFFF. The match is case-sensitive, and numbered whites such
// as W1 count as unknown although W has an entry of its own.
TEST(ColorNameToRgb, TableAndUnknownNames) {
    const struct {
        const char* name;
        std::uint32_t rgb;
    } cases[] = {
        {"K", 0x151822},  {"C", 0xE9A000}, {"M", 0x7F00E4},  {"Y", 0x00F1FF},  {"LC", 0xF4CE7E},
        {"LM", 0xC29EF1}, {"W", 0xE0E0E6}, {"V", 0xD4D4D4},  {"B", 0xFF0000},  {"G", 0x808080},
        {"R", 0x0000CC},  {"O", 0x0099FF}, {"F", 0xF0D4D4},  {"Gr", 0x00FF00}, {"k", 0xFFFFFF},
        {"GR", 0xFFFFFF}, {"", 0xFFFFFF},  {"W1", 0xFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorNameToRgb(c.name), c.rgb) << c.name;
}

TEST_F(LookupsTest, MaximaNeverBelowZero) {
    // SetUp has emptied the lists, so these are the results without any entry.
    EXPECT_EQ(store->GetMaxVerOffset(), 0);
    EXPECT_EQ(store->GetMaxHeadLevel(), 0);
    EXPECT_EQ(store->GetMaxHeadPrintInkOrder(), 0);
    EXPECT_EQ(store->GetMaxHeadHoriPos(), 0.0);

    // The floor of 0 also holds for lists with only negative values: -3 and -1 give 0, not -1.
    store->VerOffset = {-3, -1};
    store->HeadLevelList = {1, 4, 2};
    store->HeadPrintInkOrder = {-2, 7, 3};
    store->HeadHoriPosList = {-1.5, -0.5};
    EXPECT_EQ(store->GetMaxVerOffset(), 0);
    EXPECT_EQ(store->GetMaxHeadLevel(), 4);
    EXPECT_EQ(store->GetMaxHeadPrintInkOrder(), 7);
    EXPECT_EQ(store->GetMaxHeadHoriPos(), 0.0);
    store->HeadHoriPosList = {5.0, 2.0, 12.25, 9.0};
    EXPECT_EQ(store->GetMaxHeadHoriPos(), 12.25);
}

// A result of -1 stands for an empty list. The index lookups have no floor of 0, unlike
// GetMaxHeadHoriPos: the single position -4.0 is found at index 0 both as minimum and as maximum.
TEST_F(LookupsTest, HorizontalPositionIndicesTakeTheFirstOnTies) {
    store->HeadHoriPosList = {5.0, 2.0, 2.0, 9.0, 9.0};
    EXPECT_EQ(store->GetMinHeadHoriPosIndex(), 1);
    EXPECT_EQ(store->GetMaxHeadHoriPosIndex(), 3);
    store->HeadHoriPosList = {-4.0};
    EXPECT_EQ(store->GetMinHeadHoriPosIndex(), 0);
    EXPECT_EQ(store->GetMaxHeadHoriPosIndex(), 0);
    store->HeadHoriPosList.clear();
    EXPECT_EQ(store->GetMinHeadHoriPosIndex(), -1);
    EXPECT_EQ(store->GetMaxHeadHoriPosIndex(), -1);
}

// With IsReversePrint 0 the offset is the channel's value less the lowest value of its group, or
// less 0 if none is negative. In reverse it is the group's highest value less the channel's own.
// The 100 belongs to head 3 in group 1, so it has no effect on the results for group 0.
TEST_F(LookupsTest, ColorVerErrOffset) {
    // Group 0: channels 0, 1, 2; group 1: channel 1 alone.
    store->HeadArrayOrder = {"0,0", "1,0", "2,0", "1,1"};
    const struct {
        std::vector<int> verErr;
        int reverse, colour, group, offset;
    } cases[] = {
        {{-3, 2, 5, 100}, 0, 1, 0, 5},   // 2 - (-3)
        {{-3, 2, 5, 100}, 1, 1, 0, 3},   // 5 - 2
        {{-3, 2, 5, 100}, 0, 0, 0, 0},   // -3 - (-3)
        {{1, 2, 5, 100}, 0, 1, 0, 2},    // nothing negative: the value itself
        {{1, 2, 5, 100}, 1, 0, 0, 4},    // 5 - 1
        {{1, 2, 5, 100}, 0, 1, 1, 100},  // a group of one head
        {{1, 2, 5, 100}, 1, 1, 1, 0},
        {{1, 2, 5, 100}, 0, 3, 0, 0},  // no head of the channel in the group
        {{-3}, 0, 2, 0, 3},            // heads without a value count as 0
        {{}, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        store->VerErr = c.verErr;
        store->IsReversePrint = c.reverse;
        EXPECT_EQ(store->GetColorVerErrOffset(c.colour, c.group), c.offset)
            << "reverse " << c.reverse << " channel " << c.colour << " group " << c.group;
    }
}

// Of the two heads for channel 2 the later value, 6, counts; the first would give 4 - (-1) = 5.
TEST_F(LookupsTest, ColorVerErrOffsetTakesTheLastHeadOfTheChannel) {
    store->HeadArrayOrder = {"2,0", "2,0", "1,0"};
    store->VerErr = {4, 6, -1};
    store->IsReversePrint = 0;
    EXPECT_EQ(store->GetColorVerErrOffset(2, 0), 7);  // 6 - (-1)
}

// Two heads share channel 2 and group 0. VerOffset read at the index from FindHeadIndex would be
// 7, while GetHeadVerOffset returns 9, so one lookup cannot stand in for the other when entries
// repeat.
TEST_F(LookupsTest, HeadVerOffsetTakesTheLastHeadWhileFindHeadTakesTheFirst) {
    store->HeadArrayOrder = {"2,0", "2,0", "1,1"};
    store->VerOffset = {7, 9, 4};
    EXPECT_EQ(store->FindHeadIndex(2, 0), 0);
    EXPECT_EQ(store->GetHeadVerOffset(2, 0), 9);
    EXPECT_EQ(store->GetHeadVerOffset(1, 1), 4);
    // A head that is not listed gives 0, the same as a head whose offset is 0.
    EXPECT_EQ(store->GetHeadVerOffset(1, 0), 0);
    store->VerOffset = {7};  // the later heads have no value
    EXPECT_EQ(store->GetHeadVerOffset(1, 1), 0);
}

// The tests start from a layout that passes the check and then change single fields. MakeLayout
// sets every field they touch, so calling it again starts afresh.
class SixGroupLayoutTest : public LookupsTest {
protected:
    // The six-group layout with two white channels: whiteColour is the first
    // white channel (6 of eight channels, 4 of six).
    void MakeLayout(int colours) {
        store->ColorNo = colours;
        store->WhiteColorNo = 2;
        store->GroupNo = 6;
        store->WhiteHeadVerPos = 0;
        store->HeadArrayOrder = FullLayout(colours, 6);
        // One offset per head, then two merge entries per head, where -1 means no partner. Both
        // lists are indexed by the head's position in HeadArrayOrder, so their sizes have to
        // follow colours * 6.
        store->VerOffset.assign(colours * 6, 0);
        store->MergeBit.assign(2 * colours * 6, -1);
    }
    // Second merge entry of the head of channel c in group g.
    int& SecondMerge(int c, int g) { return store->MergeBit[2 * (g * store->ColorNo + c) + 1]; }
};

// With true the check also asks that the first white channel's heads have no merge partner; with
// false the merge entries play no part.
TEST_F(SixGroupLayoutTest, EightChannelLayout) {
    MakeLayout(8);
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(false));
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(true));
    // The head is 4 * 8 + 6 = 38, so this writes MergeBit[77].
    SecondMerge(6, 4) = 3;  // the head of group 4 has a partner
    EXPECT_FALSE(store->IsSixGroupWhiteLayout(true));
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(false));
    SecondMerge(6, 4) = -1;
    SecondMerge(6, 1) = 3;  // other groups do not matter
    SecondMerge(4, 0) = 3;  // nor channel 4
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(true));
}

TEST_F(SixGroupLayoutTest, SixChannelLayout) {
    MakeLayout(6);
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(true));
    // With six channels the first white is channel 4, the one that did not matter with eight. The
    // partner sits in group 0 this time, which counts just as group 4 did there.
    SecondMerge(4, 0) = 1;
    EXPECT_FALSE(store->IsSixGroupWhiteLayout(true));
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(false));
}

TEST_F(SixGroupLayoutTest, ConditionsOfTheLayout) {
    const struct {
        const char* what;
        void (*change)(CGlobalParam&);
    } cases[] = {
        {"seven channels", [](CGlobalParam& s) { s.ColorNo = 7; }},
        {"one white", [](CGlobalParam& s) { s.WhiteColorNo = 1; }},
        {"five groups", [](CGlobalParam& s) { s.GroupNo = 5; }},
        {"white row apart", [](CGlobalParam& s) { s.WhiteHeadVerPos = -1; }},
        {"a vertical offset", [](CGlobalParam& s) { s.VerOffset[3] = 2; }},
    };
    for (const auto& c : cases) {
        // The layout is rebuilt before each change, so each refusal comes from that one condition
        // and not from a change left over from the case before.
        MakeLayout(8);
        c.change(*store);
        EXPECT_FALSE(store->IsSixGroupWhiteLayout(false)) << c.what;
        EXPECT_FALSE(store->IsSixGroupWhiteLayout(true)) << c.what;
    }
    MakeLayout(8);
    store->VerOffset[3] = -2;  // only offsets above 0 count
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(false));
}

TEST_F(SixGroupLayoutTest, MissingHeadsOrMergeEntriesDoNotConfirmTheLayout) {
    MakeLayout(8);
    store->MergeBit.clear();
    // A missing entry is not taken for -1: with true, the layout is confirmed only if the head and
    // its merge entry are there.
    EXPECT_FALSE(store->IsSixGroupWhiteLayout(true));
    EXPECT_TRUE(store->IsSixGroupWhiteLayout(false));

    MakeLayout(8);
    // These 77 entries end at index 76, one short of MergeBit[77].
    store->MergeBit.resize(2 * (4 * 8 + 6) + 1);  // ends before the group-4 head's second entry
    EXPECT_FALSE(store->IsSixGroupWhiteLayout(true));

    MakeLayout(8);
    // GroupNo is still 6 and MergeBit is complete, but the order list ends with group 3, so there
    // is no head to look up for channel 6 of group 4.
    store->HeadArrayOrder = FullLayout(8, 4);  // no group 4
    EXPECT_FALSE(store->IsSixGroupWhiteLayout(true));
}

}  // namespace
