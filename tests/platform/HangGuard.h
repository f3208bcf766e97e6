#pragma once

// How long a test waits for what must come before it calls the program hung.
// The sped-up clock slows down with the machine's load (platform/Clock.h), so
// a print that takes seconds on an idle machine may take minutes on a busy
// one: a wait for what must happen ends as soon as it happened and fails only
// when the program hangs. Waits that expect nothing to happen keep their own
// short bounds.

#include <algorithm>
#include <chrono>

namespace stelmar_test {

inline constexpr std::chrono::milliseconds kHangGuard{240'000};

// The real bound of a test's wait. A bound of a second or more waits for what
// must come: it lasts at least the hang guard. A shorter one looks whether
// nothing comes (or only lets queued work run) and stays as it is.
template <class Rep, class Period>
std::chrono::milliseconds WaitBound(std::chrono::duration<Rep, Period> bound) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(bound);
    return ms >= std::chrono::seconds(1) ? std::max(ms, kHangGuard) : ms;
}

}  // namespace stelmar_test
