/*
 * Makes file names by joining a shared counter and a random number, and tries again while the
 * folder holds such a name. FreshPair does the work and gives the two numbers; PreviewPath puts
 * them into a path.
 */
#include "tasks/UniqueNames.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <utility>

namespace UniqueNames {
namespace {

std::atomic<unsigned> g_made{0};

int Draw() {
    // One engine a thread, seeded on first use, so threads draw without a lock.
    thread_local std::mt19937 engine{std::random_device{}()};
    return static_cast<int>(engine() % 32768);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

std::pair<int, int> FreshPair(const std::string& folder, const std::string& stem,
                              const std::string& rest) {
    for (;;) {
        // The run's count keeps names of this run apart, the random number
        // names of other runs in the same folder.
        const int first = static_cast<int>(g_made.fetch_add(1) % 100000);
        const int second = Draw();
        const std::string name =
            folder + "/" + stem + "_" + std::to_string(first) + std::to_string(second) + rest;
        if (!Exists(name)) return {first, second};
    }
}

std::string PreviewPath(const std::string& folder, const std::string& stem,
                        const std::string& extension) {
    const std::string rest = "." + extension;
    const auto [a, b] = FreshPair(folder, stem, rest);
    // Must be joined just as FreshPair joined it, or the path checked would not be the path given.
    return folder + "/" + stem + "_" + std::to_string(a) + std::to_string(b) + rest;
}

}  // namespace UniqueNames
