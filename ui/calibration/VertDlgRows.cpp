/*
 * Works out the visibility and caption of the dialog's eight rows by starting from a default set
 * and then hiding, showing or renaming rows per colour count. Eight colours with white heads need
 * more keys and go through EightWithWhite. Later calls override earlier ones on the same row, so
 * the order of Hide, Show and Name calls decides the result.
 */
#include "ui/calibration/VertDlgRows.h"

namespace {

// The enumerators are the rows' array indexes, and kLC to kO must stay consecutive because the
// white captions are assigned by counting up from kLC.
enum Row { kK, kC, kM, kY, kLC, kLM, kW, kO };

void Hide(VertDlgRows& rows, std::initializer_list<int> which) {
    for (int r : which) rows[static_cast<size_t>(r)].visible = false;
}

void Show(VertDlgRows& rows, std::initializer_list<int> which) {
    for (int r : which) rows[static_cast<size_t>(r)].visible = true;
}

// Relabelled rows carry no colon.
void Name(VertDlgRows& rows, int row, const char* caption) {
    rows[static_cast<size_t>(row)].caption = caption;
}

// Hides the extra rows first and then brings back those the white layout uses; kO was already
// hidden by the caller. A combination that matches no branch therefore shows only K, C, M and Y.
void EightWithWhite(VertDlgRows& rows, const HeadLayoutKeys& k, int dummy) {
    Hide(rows, {kLC, kLM, kW});
    const int g = k.groupNo;
    if (k.whiteColorNo == 2 && k.whiteHeadVerPos == 0) {
        Show(rows, {kLC, kLM, kW, kO});
        // The number is the group count itself. Any other count leaves `last` null, and the two
        // rows keep their default "W:" and "O:".
        const char* last = g == 1 ? "W1" : g == 2 ? "W2" : g == 4 ? "W4" : nullptr;
        if (last) {
            Name(rows, kW, "W0");
            Name(rows, kO, last);
        }
    } else if (k.whiteColorNo == 2 && k.whiteHeadVerPos != 0 && dummy == 1) {
        Show(rows, {kLC, kLM});
        if (g == 4) {
            Name(rows, kW, "W0");
            Name(rows, kO, "W4");
        }
    } else if (k.whiteColorNo == 4 && k.whiteHeadVerPos == 0) {
        Show(rows, {kLC, kLM, kW, kO});
        if (g == 1 || g == 2) {
            static const char* const kGroup1[] = {"W0", "W1", "W2", "W3"};
            static const char* const kGroup2[] = {"W0", "W2", "W4", "W6"};
            // The captions advance by the group count: with 2 groups, r = 1 names the LM row "W2",
            // while with 1 group it becomes "W1".
            for (int r = 0; r < 4; ++r) Name(rows, kLC + r, (g == 1 ? kGroup1 : kGroup2)[r]);
        } else if (g == 4 && k.maxVerOffset == 0) {
            Hide(rows, {kO});
            Name(rows, kLC, "W");
            Name(rows, kLM, "V");
            Name(rows, kW, "B");
            Name(rows, kO, "G");
        }
    }
}

}  // namespace

VertDlgRows LayoutVertDlgRows(const HeadLayoutKeys& k, int whiteHeadNoDummy) {
    VertDlgRows rows = {{{"K:"}, {"C:"}, {"M:"}, {"Y:"}, {"LC:"}, {"LM:"}, {"W:"}, {"O:"}}};
    // O is the exception among the defaults: it starts hidden and appears only where a layout
    // calls Show for it.
    Hide(rows, {kO});
    switch (k.colorNo) {
        case 4:
        case 12:
            Hide(rows, {kLC, kLM, kW});
            break;
        case 5:
            Hide(rows, {kLC, kLM});
            break;
        case 6:
            Hide(rows, {kW});
            // Only these two white and oil combinations rename the rows; other six-colour layouts
            // keep "LC:" and "LM:".
            if (k.whiteColorNo == 2 && k.oilColorNo == 1) {
                Name(rows, kLC, "W");
                Name(rows, kLM, "V");
            } else if (k.whiteColorNo == 2 && k.oilColorNo == 0) {
                Name(rows, kLC, "W0");
                Name(rows, kLM, "W2");
            }
            break;
        case 7:
            if (k.whiteHeadVerPos != 0) Hide(rows, {kW});
            break;
        case 8:
            if (k.whiteColorNo == 0) {
                Name(rows, kLC, "B");
                Name(rows, kLM, "G");
                Name(rows, kW, "R");
                Show(rows, {kO});
            } else {
                EightWithWhite(rows, k, whiteHeadNoDummy);
            }
            break;
        // An unlisted colour count shows the seven default rows, K to W.
        default:
            break;
    }
    return rows;
}
