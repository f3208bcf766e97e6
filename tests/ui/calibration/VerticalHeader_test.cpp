// The colour header over the vertical boxes by head layout.

#include "ui/calibration/VerticalHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows below fill these members by position, and the first seven are all int, so swapping or
// inserting one shifts the values without a compile error. The value for dummy is passed to the
// layout call as its own argument; the others go into the keys.
struct HeaderCase {
    int colours, white, groups, whitePos, oil, verOffset, dummy;
    const char* captions;  // the eight captions, blank separated
    const char* enabled;   // '1' for a box that takes a value
};

// Joining the cells lets one comparison cover both the captions and their order.
std::string Captions(const VerticalHeaderCells& cells) {
    std::string text;
    for (const VerticalHeaderCell& c : cells) text += (text.empty() ? "" : " ") + c.text;
    return text;
}

std::string Enabled(const VerticalHeaderCells& cells) {
    std::string text;
    for (const VerticalHeaderCell& c : cells) text += c.enabled ? '1' : '0';
    return text;
}

// Captions and enabled boxes are checked apart, because a box can carry a caption and still take
// no value: four channels caption LC, LM, W and O but enable only the first four boxes. Where
// white boxes are numbered, the number rises by the group count: four whites give W0 W1 W2 W3 with
// one group and W0 W2 W4 W6 with two.
TEST(VerticalHeaderTest, CaptionsAndBoxesFollowTheLayout) {
    const HeaderCase cases[] = {
        {4, 0, 2, 0, 0, 0, 0, "K C M Y LC LM W O", "11110000"},
        {5, 1, 2, 0, 0, 0, 0, "K C M Y LC LM W O", "11110010"},
        {6, 0, 2, 0, 0, 0, 0, "K C M Y LC LM O O", "11111100"},
        {6, 2, 2, 0, 1, 0, 0, "K C M Y W V O O", "11111100"},
        {6, 2, 2, 0, 0, 0, 0, "K C M Y W0 W2 O O", "11111100"},
        {7, 1, 2, 0, 0, 0, 0, "K C M Y LC LM W O", "11111110"},
        {7, 1, 2, 1, 0, 0, 0, "K C M Y LC LM W O", "11111100"},
        {8, 0, 2, 0, 0, 0, 0, "K C M Y B G R O", "11111111"},
        {8, 2, 2, 0, 0, 0, 0, "K C M Y LC LM W0 W2", "11111111"},
        {8, 2, 4, 1, 0, 0, 1, "K C M Y LC LM W0 W4", "11111100"},
        {8, 4, 1, 0, 0, 0, 0, "K C M Y W0 W1 W2 W3", "11111111"},
        {8, 4, 2, 0, 0, 0, 0, "K C M Y W0 W2 W4 W6", "11111111"},
        {8, 4, 4, 0, 0, 0, 0, "K C M Y W V B G", "11111110"},
        {8, 4, 4, 0, 0, 2, 0, "K C M Y LC LM W O", "11111111"},
        {8, 1, 2, 1, 0, 0, 0, "K C M Y LC LM W O", "11110000"},
        {12, 8, 2, 0, 0, 0, 0, "K C M Y LC LM W O", "11110000"},
        {10, 4, 2, 0, 0, 0, 0, "K C M Y LC LM W O", "11111110"},
    };
    for (const HeaderCase& c : cases) {
        // The keys are made anew for each case, so a key the table does not set keeps its default
        // and nothing carries over from the row before.
        HeadLayoutKeys keys;
        keys.colorNo = c.colours;
        keys.whiteColorNo = c.white;
        keys.groupNo = c.groups;
        keys.whiteHeadVerPos = c.whitePos;
        keys.oilColorNo = c.oil;
        keys.maxVerOffset = c.verOffset;
        const VerticalHeaderCells cells = LayoutVerticalHeader(keys, c.dummy);
        EXPECT_EQ(Captions(cells), c.captions)
            << "C" << c.colours << " W" << c.white << " G" << c.groups;
        EXPECT_EQ(Enabled(cells), c.enabled)
            << "C" << c.colours << " W" << c.white << " G" << c.groups;
    }
}

// The colour values hold blue in the high byte and red in the low one: the box captioned B is
// 0xFF0000 and the one captioned R is 0x0000FF. Reading them as RRGGBB would swap the two.
TEST(VerticalHeaderTest, EightPlainChannelsShowTheirColours) {
    HeadLayoutKeys keys;
    keys.colorNo = 8;
    keys.groupNo = 2;
    const VerticalHeaderCells cells = LayoutVerticalHeader(keys, 0);
    EXPECT_EQ(cells[0].background, 0x000000u);
    EXPECT_EQ(cells[0].textColour, 0xFFFFFFu);
    EXPECT_EQ(cells[4].background, 0xFF0000u);
    EXPECT_EQ(cells[5].background, 0x00FF00u);
    EXPECT_EQ(cells[6].background, 0x0000FFu);
    EXPECT_EQ(cells[7].background, 0xBEBEBEu);
}

}  // namespace
