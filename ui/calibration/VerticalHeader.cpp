/*
 * Starts from a copy of the default row, recaptions columns by colour, white, oil and group
 * counts, then enables a run of columns from the left. Captions and enabling are independent: a
 * column can get a new caption and still stay disabled. The layout of five colours is the one that
 * leaves a gap in the run, so it returns early.
 */
#include "ui/calibration/VerticalHeader.h"

namespace {

constexpr unsigned kGrey = 0xE6E6E6;
constexpr unsigned kOrangeGrey = 0xBEBEBE;
constexpr unsigned kBlue = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kRed = 0x0000FF;

// The header before any layout change.
const VerticalHeaderCells kDefaultCells = {{
    {"K", 0xFFFFFF, 0x000000, false},
    {"C", 0xFFFFFF, 0xFFCC00, false},
    {"M", 0xFFFFFF, 0x9933FF, false},
    {"Y", 0x000000, 0x00FFFF, false},
    {"LC", 0x000000, 0xFFFF66, false},
    {"LM", 0x000000, 0xCC99FF, false},
    {"W", 0x000000, kGrey, false},
    {"O", 0x000000, kOrangeGrey, false},
}};

// Columns count from 1 here, so column 7 is cells[6]; 0 or 9 would index outside the array. The
// text colour and the enabled flag keep their values.
void Set(VerticalHeaderCells& cells, int column, const char* text, unsigned background) {
    VerticalHeaderCell& cell = cells[static_cast<size_t>(column - 1)];
    cell.text = text;
    cell.background = background;
}

// Only switches cells on, so a smaller count never disables a cell that is already enabled.
void EnableFirst(VerticalHeaderCells& cells, int count) {
    for (int k = 0; k < count && k < 8; ++k) cells[static_cast<size_t>(k)].enabled = true;
}

// Eight channels with white: what the white heads' columns are called.
int EightWithWhite(VerticalHeaderCells& cells, const HeadLayoutKeys& k, int dummy) {
    // The result is how many columns the caller enables from the left; the captions are set here
    // directly.
    const int g = k.groupNo;
    if (k.whiteColorNo == 2 && k.whiteHeadVerPos == 0) {
        // With two groups columns 7 and 8 read W0 and W2. Other group counts than 1, 2 and 4 keep
        // the default W and O, but all eight columns are still enabled.
        const char* last = g == 1 ? "W1" : g == 2 ? "W2" : g == 4 ? "W4" : nullptr;
        if (last) {
            Set(cells, 7, "W0", kGrey);
            Set(cells, 8, last, kGrey);
        }
        return 8;
    }
    // Only six columns are enabled here, so with four groups W0 and W4 are captions over disabled
    // boxes.
    if (k.whiteColorNo == 2 && k.whiteHeadVerPos != 0 && dummy == 1) {
        if (g == 4) {
            Set(cells, 7, "W0", kGrey);
            Set(cells, 8, "W4", kGrey);
        }
        return 6;
    }
    if (k.whiteColorNo == 4 && k.whiteHeadVerPos == 0) {
        static const char* const kGroup1[] = {"W0", "W1", "W2", "W3"};
        static const char* const kGroup2[] = {"W0", "W2", "W4", "W6"};
        if (g == 1 || g == 2) {
            for (int c = 0; c < 4; ++c) Set(cells, 5 + c, (g == 1 ? kGroup1 : kGroup2)[c], kGrey);
        } else if (g == 4 && k.maxVerOffset == 0) {
            Set(cells, 5, "W", kGrey);
            Set(cells, 6, "V", kGrey);
            Set(cells, 7, "B", kBlue);
            Set(cells, 8, "G", kGreen);
            return 7;
        }
        return 8;
    }
    // Reached, for example, with four whites and a nonzero whiteHeadVerPos: the four colour
    // columns alone take values.
    return 4;
}

}  // namespace

VerticalHeaderCells LayoutVerticalHeader(const HeadLayoutKeys& k, int whiteHeadNoDummy) {
    VerticalHeaderCells cells = kDefaultCells;
    // Stands for the colour counts the switch does not name.
    int enabled = 7;
    switch (k.colorNo) {
        case 4:
        case 12:
            enabled = 4;
            break;
        case 5:
            // K, C, M, Y and the W of column 7 take values while columns 5 and 6 stay off, which
            // one count from the left cannot express.
            EnableFirst(cells, 4);
            cells[6].enabled = true;
            return cells;
        case 6:
            Set(cells, 7, "O", kOrangeGrey);
            if (k.whiteColorNo == 2 && k.oilColorNo == 1) {
                Set(cells, 5, "W", kGrey);
                Set(cells, 6, "V", kGrey);
            } else if (k.whiteColorNo == 2 && k.oilColorNo == 0) {
                Set(cells, 5, "W0", kGrey);
                Set(cells, 6, "W2", kGrey);
            }
            enabled = 6;
            break;
        case 7:
            enabled = k.whiteHeadVerPos == 0 ? 7 : 6;
            break;
        case 8:
            if (k.whiteColorNo == 0) {
                Set(cells, 5, "B", kBlue);
                Set(cells, 6, "G", kGreen);
                Set(cells, 7, "R", kRed);
                enabled = 8;
            } else {
                enabled = EightWithWhite(cells, k, whiteHeadNoDummy);
            }
            break;
        default:
            break;
    }
    EnableFirst(cells, enabled);
    return cells;
}
