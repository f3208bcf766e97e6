#pragma once

// A head's wave table travels to and from the board in this many rows.
inline constexpr int kWaveRows = 36;
