// The vertical value boxes: which channel each box shows and which heads it
// writes, for the head layouts, and the copies to and from VerErr.
#include "ui/calibration/VerticalBoxLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "LayoutKeysMaker.h"
#include "ui/calibration/VerticalHeader.h"

namespace {

VerHeadIndexFn Index(int groups) {
    return [groups](int c, int g) { return c * groups + g; };
}

// Channel shown per box (-1 unused) and the number of heads each writes.
struct Shape {
    std::array<int, 8> channels;
    std::array<int, 8> heads;
};

Shape ShapeOf(const VerticalBoxes& boxes) {
    Shape shape{};
    for (size_t k = 0; k < boxes.size(); ++k) {
        shape.channels[k] = boxes[k].channel;
        shape.heads[k] = static_cast<int>(boxes[k].heads.size());
    }
    return shape;
}

TEST(VerticalBoxLayoutTest, BoxesPerLayout) {
    struct Case {
        const char* name;
        HeadLayoutKeys keys;
        bool forApply;
        std::array<int, 8> channels;
        std::array<int, 8> heads;
    };
    const Case cases[] = {
        {"C8 W0 G2", Keys(8, 0, 2), false, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"C7 G1 P0", Keys(7, 1, 1), false, {0, 1, 2, 3, 4, 5, 6, -1}, {1, 1, 1, 1, 1, 1, 1, 0}},
        {"C7 G1 P1", Keys(7, 1, 1, 1), false, {0, 1, 2, 3, 4, 5, -1, -1}, {1, 1, 1, 1, 1, 1, 0, 0}},
        {"C10 W4 G4 P1",
         Keys(10, 4, 4, 1),
         false,
         {0, 1, 2, 3, 4, 5, 6, -1},
         {4, 4, 4, 4, 4, 4, 16, 0}},
        {"C10 W4 G4 P0", Keys(10, 4, 4), false, {0, 1, 2, 3, 4, 5, 6, 7}, {4, 4, 4, 4, 4, 4, 4, 4}},
        {"C5 G2 P0", Keys(5, 1, 2), false, {0, 1, 2, 3, -1, -1, 4, -1}, {2, 2, 2, 2, 0, 0, 2, 0}},
        {"C8 W2 G2 P1",
         Keys(8, 2, 2, 1),
         false,
         {0, 1, 2, 3, 4, 5, -1, -1},
         {2, 2, 2, 2, 2, 2, 0, 0}},
        {"C8 W4 G4 P0 eight",
         Keys(8, 4, 4),
         false,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {4, 4, 4, 4, 4, 4, 4, 4}},
        {"C4 G8", Keys(4, 0, 8), false, {0, 1, 2, 3, -1, -1, -1, -1}, {8, 8, 8, 8, 0, 0, 0, 0}},
        {"C4 G3 (no common part)",
         Keys(4, 0, 3),
         false,
         {-1, -1, -1, -1, -1, -1, -1, -1},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"C7 G8 load",
         Keys(7, 1, 8),
         false,
         {0, 1, 2, 3, -1, -1, -1, -1},
         {8, 8, 8, 8, 0, 0, 0, 0}},
        {"C7 G8 apply", Keys(7, 1, 8), true, {0, 1, 2, 3, 4, 5, 6, 7}, {8, 8, 8, 8, 8, 8, 8, 8}},
        {"C6 G8 apply", Keys(6, 0, 8), true, {0, 1, 2, 3, 4, 5, -1, -1}, {8, 8, 8, 8, 8, 8, 0, 0}},
        {"C8 W2 G2 P0", Keys(8, 2, 2), false, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"C8 W2 G2 P0 apply", Keys(8, 2, 2), true, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"C8 W2 G8", Keys(8, 2, 8), false, {0, 1, 2, 3, 4, 5, 6, 7}, {8, 8, 8, 8, 8, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        const Shape shape = ShapeOf(LayoutVerticalBoxes(c.keys, c.forApply));
        EXPECT_EQ(shape.channels, c.channels) << c.name;
        EXPECT_EQ(shape.heads, c.heads) << c.name;
    }
}

// Every box the colour header offers takes its value from a channel's heads
// and writes it back to them, on the head layouts of the sample models.
TEST(VerticalBoxLayoutTest, EveryOfferedBoxOfAChannelIsLoadedAndStored) {
    const HeadLayoutKeys layouts[] = {Keys(8, 2, 2), Keys(8, 2, 1), Keys(8, 2, 4), Keys(8, 0, 2),
                                      Keys(6, 2, 2), Keys(7, 3, 2), Keys(4, 0, 2), Keys(5, 1, 2),
                                      Keys(6, 0, 4), Keys(4, 0, 4)};
    for (const HeadLayoutKeys& keys : layouts) {
        const VerticalHeaderCells cells = LayoutVerticalHeader(keys, 0);
        const VerticalBoxes shown = LayoutVerticalBoxes(keys, false);
        const VerticalBoxes written = LayoutVerticalBoxes(keys, true);
        for (size_t k = 0; k < cells.size(); ++k) {
            if (!cells[k].enabled) continue;
            const std::string name = "C" + std::to_string(keys.colorNo) + " W" +
                                     std::to_string(keys.whiteColorNo) + " G" +
                                     std::to_string(keys.groupNo) + " box " + std::to_string(k + 1);
            EXPECT_GE(shown[k].channel, 0) << name;
            EXPECT_EQ(written[k].channel, shown[k].channel) << name;
            EXPECT_FALSE(written[k].heads.empty()) << name;
        }
    }
}

TEST(VerticalBoxLayoutTest, TheWhiteBoxOfTenChannelsWritesAllFourWhiteChannels) {
    const VerticalBoxes boxes = LayoutVerticalBoxes(Keys(10, 4, 4, 1), true);
    EXPECT_EQ(boxes[6].heads.front(), (std::array<int, 2>{6, 0}));
    EXPECT_EQ(boxes[6].heads.back(), (std::array<int, 2>{9, 3}));
}

TEST(VerticalBoxLayoutTest, LoadShowsGroupZeroAndLeavesUnusedBoxes) {
    const HeadLayoutKeys keys = Keys(8, 0, 2);
    std::vector<int> verErr(16);
    for (int i = 0; i < 16; ++i) verErr[static_cast<size_t>(i)] = 10 + i;
    VerticalValues boxes{};
    LoadVerticalValues(keys, verErr, Index(2), boxes);
    EXPECT_EQ(boxes, (VerticalValues{10, 12, 14, 16, 18, 20, 22, 24}));
    // C5 G2 P0: box 7 shows channel 4; boxes 5, 6 and 8 keep what they held.
    VerticalValues held{-1, -1, -1, -1, -2, -3, -4, -5};
    LoadVerticalValues(Keys(5, 1, 2), verErr, Index(2), held);
    EXPECT_EQ(held, (VerticalValues{10, 12, 14, 16, -2, -3, 18, -5}));
    // A head past VerErr is not read.
    VerticalValues few{7, 7, 7, 7, 7, 7, 7, 7};
    LoadVerticalValues(keys, std::vector<int>{1, 2, 3}, Index(2), few);
    EXPECT_EQ(few, (VerticalValues{1, 3, 7, 7, 7, 7, 7, 7}));
}

TEST(VerticalBoxLayoutTest, ApplyWritesEveryHeadOfABoxAndKeepsTheOthers) {
    // C8 W0 G2: box 3 reaches heads (3, 0) and (3, 1).
    std::vector<int> verErr(16, 5);
    VerticalValues boxes{5, 5, 5, 9, 5, 5, 5, 5};
    ApplyVerticalValues(Keys(8, 0, 2), boxes, Index(2), verErr);
    EXPECT_EQ(verErr[6], 9);
    EXPECT_EQ(verErr[7], 9);
    EXPECT_EQ(std::count(verErr.begin(), verErr.end(), 9), 2);

    // C8 W2 G2 P0: box 8 ("W2") writes channel 7's heads, box 7 channel 6's.
    std::vector<int> whites(16, 0);
    ApplyVerticalValues(Keys(8, 2, 2), VerticalValues{1, 1, 1, 1, 1, 1, 2, 3}, Index(2), whites);
    EXPECT_EQ(whites[12], 2);
    EXPECT_EQ(whites[13], 2);
    EXPECT_EQ(whites[14], 3);
    EXPECT_EQ(whites[15], 3);
    // P1: the white boxes are not shown, channel 7's heads keep their values.
    std::vector<int> kept(16, 0);
    kept[14] = 33;
    kept[15] = 34;
    ApplyVerticalValues(Keys(8, 2, 2, 1), VerticalValues{1, 1, 1, 1, 1, 1, 1, 1}, Index(2), kept);
    EXPECT_EQ(kept[14], 33);
    EXPECT_EQ(kept[15], 34);

    // A short list grows to one entry per head; a longer one keeps its length.
    std::vector<int> shortList{4};
    ApplyVerticalValues(Keys(4, 0, 2), VerticalValues{1, 2, 3, 4, 0, 0, 0, 0}, Index(2), shortList);
    EXPECT_EQ(shortList, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    std::vector<int> longList(20, 8);
    ApplyVerticalValues(Keys(4, 0, 1), VerticalValues{}, Index(1), longList);
    EXPECT_EQ(longList.size(), 20u);
    EXPECT_EQ(longList[0], 0);
    EXPECT_EQ(longList[4], 8);

    // Heads the store does not find are skipped.
    std::vector<int> untouched(8, 6);
    ApplyVerticalValues(
        Keys(4, 0, 2), VerticalValues{}, [](int, int) { return -1; }, untouched);
    EXPECT_EQ(untouched, std::vector<int>(8, 6));
}

}  // namespace
