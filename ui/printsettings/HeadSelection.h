#pragma once

// Which heads print: the four white choices and the colour choice of the
// print setup pane and the white head page, read from and written to the
// store's per-head list IsPrinted. The layouts differ: the WCV pair layout
// (12 colours, 8 white, white and varnish rows paired), the CWC layout
// (colour, white, colour rows: groups 2 and 3 carry the white), and the
// plain one (white channels after the colour channels).

#include <array>

class CGlobalParam;

struct HeadChoice {
    std::array<int, 4> white{};  // white heads 1..4
    int colour = 0;              // the colour heads
};

class HeadSelection {
public:
    static HeadChoice Read(CGlobalParam& param);
    // Writes IsPrinted; in the CWC and six-group white layouts also turns the
    // white print style into CWCModeStyle (style 4 stays in the store).
    static void Write(CGlobalParam& param, const HeadChoice& choice);

    // The white print style entry to show for CWCModeStyle in the CWC and
    // six-group white layouts.
    static int StyleOfCwcMode(int cwcModeStyle);

private:
    static bool WcvPairLayout(const CGlobalParam& param);
    static bool GroupsLimited(const CGlobalParam& param);
    static void SetPrinted(CGlobalParam& param, int head, int value);
    static int Printed(const CGlobalParam& param, int head);
};
