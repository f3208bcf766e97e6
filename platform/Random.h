#pragma once

// The program's pseudo-random numbers: 0 to 32767, one sequence per thread,
// each thread starting from the seed 1 until it seeds its own. Masks and test
// patterns rely on this range and on a sequence that repeats for a seed.

namespace platform {

constexpr int kRandMax = 0x7FFF;

int Rand();
void SRand(unsigned seed);

}  // namespace platform
