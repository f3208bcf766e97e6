#pragma once

// What the benchmarks that print share: the sample model they print on, its
// print resolution, and the small helpers every such benchmark needs. The
// benchmarks compile in groups (unity build), so a file's own constants and
// helpers take names of their own and shared ones live here.

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace bench_print {

// The default model (KM1024i, 8 colours x 2 groups x 1024 nozzles) and the
// resolution of its standard print mode.
inline constexpr const char* kBenchModel = "KM1024i_8C.ini";
inline constexpr int kBenchDpi = 720;

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline double SecondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace bench_print
