#pragma once

// Lengths are typed in millimetres and printed in dots per inch.
inline constexpr double kMmPerInch = 25.4;
