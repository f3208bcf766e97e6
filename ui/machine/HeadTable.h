#pragma once

// The head table of the head table page: for every head (GroupNo x ColorNo)
// its place in the head arrangement, output bit, print order, ink on/off,
// layer, temperature and voltage channel, horizontal position and vertical
// offset, as the texts of the page's grid.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGlobalParam;

class HeadTable {
public:
    static constexpr int kRows = 9;
    using Column = std::array<std::string, kRows>;  // one head's texts, rows 1-9

    // String ids of the row names, rows 1-9.
    static const std::array<int, kRows>& RowNameIds();
    static int HeadCount(const CGlobalParam& store);

    // The texts of heads 0..n-1; an entry a list does not have shows empty.
    static std::vector<Column> Fill(CGlobalParam& store, int heads);
    // The texts back into the lists; a list shorter than the table grows to
    // hold every head (MergeBit with -1, no partner, in the even entries it
    // did not have). A text that is not a number stores 0.
    static void Store(CGlobalParam& store, const std::vector<Column>& columns);

    // Header colours of a channel name, as 0xRRGGBB: background and text.
    struct Colours {
        uint32_t background;
        uint32_t text;
    };
    static Colours ChannelColours(const std::string& channel);
};
