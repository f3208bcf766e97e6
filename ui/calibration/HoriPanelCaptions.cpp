/*
 * Picks the captions of the eight panel rows by laying at most one matching case of the layout
 * keys over a fixed template. The cases exclude one another by their key values, so a layout that
 * matches none keeps K, C, M, Y, Lc, Lm, W, O. HoriValuePanel asks for the result once, while it
 * builds its labels.
 */
#include "ui/calibration/HoriPanelCaptions.h"

namespace {

RowCaptions TemplateCaptions() {
    return {{{"K"}, {"C"}, {"M"}, {"Y"}, {"Lc"}, {"Lm"}, {"W"}, {"O"}}};
}

}  // namespace

RowCaptions HoriPanelRowCaptions(const HeadLayoutKeys& k) {
    RowCaptions rows = TemplateCaptions();
    if (k.colorNo == 6) {
        // Both six-colour cases are tried.
        if (k.whiteColorNo == 2 && k.oilColorNo == 1) {
            rows[4].text = "W";
            rows[5].text = "V";
            rows[6].visible = false;
        }
        if (k.whiteColorNo == 1 && k.glassSixColor == 1) {
            rows[4].text = "Gr";
            rows[5].visible = false;
        }
    } else if (k.colorNo == 8 && k.whiteColorNo == 0) {
        rows[4].text = "B";
        rows[5].text = "G";
        rows[6].text = "R";
        rows[7].text = "O";
    } else if (k.wcvMode == 1 && k.colorNo == 12 && k.whiteColorNo == 8) {
        rows[4].text = "W";
        rows[5].text = "V";
        // The label stays visible without text here, and row 7 keeps the template's "O".
        rows[6].text.clear();
    } else if (k.colorNo == 8 && k.whiteColorNo == 4 && k.groupNo == 4 && k.whiteHeadVerPos == 0 &&
               k.maxVerOffset == 0) {
        rows[4].text = "W";
        rows[5].text = "V";
        rows[6].text = "B";
        rows[7].text = "O";
    } else if (k.colorNo == 8 && k.whiteColorNo == 2 && k.sixGroupWhite) {
        rows[6].text = "W";
        rows[7].text = "V";
    }
    return rows;
}
