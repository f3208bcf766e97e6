#pragma once

// The printer model's pass-mask settings, as the parameter store holds them
// (each already kept within its range by the store).

class CGlobalParam;

struct PassMaskSettings {
    int Mask2TimesThickness = 100;   // 100..200: extra dots of 2-pass colour planes
    int Mask4TimesThickness = 100;   // 100..400: extra dots of colour planes, more passes
    int Mask2WValue = 0;             // 2 passes: 0 white planes copy colour, 1 own
    int Mask2WTimesThickness = 100;  // own white planes, 2 passes
    int Mask4WValue = 0;             // more passes: the same choice
    int Mask4WTimesThickness = 100;  // own white planes, more passes

    static PassMaskSettings FromStore(const CGlobalParam& store);
};
