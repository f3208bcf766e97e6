/*
 * Steps a 32-bit linear congruential state per thread; from seed 1 it becomes 2745024, which
 * yields 41.
 */
#include "platform/Random.h"

#include <cstdint>

namespace platform {
namespace {

thread_local uint32_t t_state = 1;

}  // namespace

int Rand() {
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

void SRand(unsigned seed) { t_state = seed; }

}  // namespace platform
