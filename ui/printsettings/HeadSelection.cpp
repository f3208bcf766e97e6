/*
 * Translates between the panes' few head choices and the store's per-head list. Read samples one
 * head for each choice, while Write spreads each choice over the groups, so the two must agree on
 * the layout tests and on the channel arithmetic. White channels start at ColorNo - WhiteColorNo
 * in both. Write also consumes WhiteHeadPrintStyle in some layouts, so that field has to be set
 * before the call.
 */
#include "ui/printsettings/HeadSelection.h"

#include "config/CGlobalParam.h"

bool HeadSelection::WcvPairLayout(const CGlobalParam& p) {
    return p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8;
}

// Four groups with the white heads stepped behind the colours: only the
// first two groups hold white heads.
bool HeadSelection::GroupsLimited(const CGlobalParam& p) {
    return (p.ColorNo == 6 || p.ColorNo == 8 || p.ColorNo == 10) && p.GroupNo == 4 && p.WhiteHeadVerPos != 0 &&
           p.WhiteHeadNoDummy != 1;
}

// A head the layout does not have (-1) is skipped; a short list grows to the
// head count, so that no choice is lost.
void HeadSelection::SetPrinted(CGlobalParam& p, int head, int value) {
    if (head < 0) return;
    const std::size_t at = static_cast<std::size_t>(head);
    // Writing head 5 into an empty list with 16 heads in HeadArrayOrder makes 16 entries, the new
    // ones 0.
    if (at >= p.IsPrinted.size()) p.IsPrinted.resize(std::max(at + 1, p.HeadArrayOrder.size()), 0);
    p.IsPrinted[at] = value;
}

int HeadSelection::Printed(const CGlobalParam& p, int head) {
    if (head < 0 || static_cast<std::size_t>(head) >= p.IsPrinted.size()) return 0;
    return p.IsPrinted[static_cast<std::size_t>(head)];
}

HeadChoice HeadSelection::Read(CGlobalParam& p) {
    HeadChoice c;
    const int a = p.ColorNo - p.WhiteColorNo;
    if (p.PrintHeadRowCWCMode == 1) {
        // In this layout the white choices are read from group 2, because Write puts them in
        // groups 2 and 3. Choices beyond the white channel count stay 0.
        for (int k = 1; k <= 4 && k <= p.WhiteColorNo; ++k) c.white[k - 1] = Printed(p, p.FindHeadIndex(a + k - 1, 2));
    } else if (WcvPairLayout(p)) {
        // The first channel of each pair is enough, since Write gives both channels the same
        // value.
        for (int k = 0; k < 4; ++k) c.white[k] = Printed(p, p.FindHeadIndex(a + 2 * k, 0));
    } else {
        for (int k = 1; k <= 4; ++k) c.white[k - 1] = Printed(p, p.FindHeadIndex(a + k - 1, 0));
    }
    c.colour = Printed(p, 0);
    return c;
}

// Reverses the mapping in Write: style 0 is stored as mode 1 and comes back as 0, style 1 as mode
// 2 and back as 1, and the rest come back as 4.
int HeadSelection::StyleOfCwcMode(int cwcModeStyle) {
    switch (cwcModeStyle) {
        case 1: return 0;
        case 2: return 1;
        default: return 4;
    }
}

void HeadSelection::Write(CGlobalParam& p, const HeadChoice& c) {
    const int a = p.ColorNo - p.WhiteColorNo;
    const bool cwc = p.PrintHeadRowCWCMode == 1;
    if (WcvPairLayout(p)) {
        for (int g = 0; g < p.GroupNo; ++g)
            for (int k = 1; k <= 4; ++k) {
                // With 4 colour channels, choice 3 goes to channels 8 and 9.
                SetPrinted(p, p.FindHeadIndex(a + 2 * k - 2, g), c.white[k - 1]);
                SetPrinted(p, p.FindHeadIndex(a + 2 * k - 1, g), c.white[k - 1]);
            }
    } else {
        const int groups = GroupsLimited(p) ? std::min(p.GroupNo, 2) : p.GroupNo;
        for (int k = 0; k < p.WhiteColorNo && k < 4; ++k)
            for (int g = 0; g < groups; ++g) {
                if (!cwc || g == 2 || g == 3)
                    SetPrinted(p, p.FindHeadIndex(a + k, g), c.white[static_cast<std::size_t>(k)]);
                else
                    SetPrinted(p, p.FindHeadIndex(a, g), 0);
            }
        if (cwc || p.IsSixGroupWhiteLayout(true)) {
            switch (p.WhiteHeadPrintStyle) {
                case 0: p.CWCModeStyle = 1; break;
                case 1: p.CWCModeStyle = 2; break;
                default: p.CWCModeStyle = 0; break;
            }
            // The style is overwritten after its use, and 4 itself maps to mode 0. A caller must
            // therefore set the chosen style again before each further Write.
            p.WhiteHeadPrintStyle = 4;
        }
    }
    const int heads = p.ColorNo * p.GroupNo;
    for (int h = 0; h < heads && static_cast<std::size_t>(h) < p.HeadArrayOrder.size(); ++h) {
        int colour = 0;
        int group = 0;
        CGlobalParam::ParseIntPair(p.HeadArrayOrder[static_cast<std::size_t>(h)], colour, group);
        // White heads were settled above; this loop touches the colour heads alone.
        if (colour >= a) continue;
        // In the CWC layout, colour heads are switched off in groups 2 and 3, whatever the colour
        // choice.
        SetPrinted(p, h, cwc && (group == 2 || group == 3) ? 0 : c.colour);
    }
}
