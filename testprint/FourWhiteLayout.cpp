/*
 * Sorts the head configuration into one of the white layouts by its group and channel counts and
 * the dummy setting.
 */
#include "testprint/FourWhiteLayout.h"

#include "config/CGlobalParam.h"

bool IsFourWhiteDummy(const CGlobalParam& p) {
    // WhiteHeadNoDummy must be exactly 1; another nonzero value does not count.
    return p.GroupNo == 4 && (p.ColorNo == 6 || p.ColorNo == 8) && p.WhiteHeadNoDummy == 1;
}

FourWhiteLayout FourWhiteLayoutOf(const CGlobalParam& p) {
    if (p.GroupNo == 4 && p.ColorNo == 8) return FourWhiteLayout::FourEight;
    if (p.GroupNo == 4 && p.ColorNo == 10) return FourWhiteLayout::FourTen;
    if (IsFourWhiteDummy(p))
        return p.ColorNo == 6 ? FourWhiteLayout::DummySix : FourWhiteLayout::DummyEight;
    return FourWhiteLayout::Other;
}
