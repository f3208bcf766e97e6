#pragma once

// Which white layout a FourWhite alignment test prints for: four groups with
// eight or ten channels, four groups whose white heads stand in for absent
// ones (the dummy layout), or any other.

class CGlobalParam;

enum class FourWhiteLayout { FourEight, FourTen, DummySix, DummyEight, Other };

// The dummy layout: four groups, six or eight channels, WhiteHeadNoDummy set.
bool IsFourWhiteDummy(const CGlobalParam& p);
// The layout as the quick horizontal test tells them apart (four groups with
// eight channels count as such even with WhiteHeadNoDummy set).
FourWhiteLayout FourWhiteLayoutOf(const CGlobalParam& p);
