#pragma once

// Where the tests find the sample files (the source tree) and the built
// programs, glyph files and language modules (the build's output folder).
// The paths are compiled into one small library rather than into every test
// file, so that a test file compiles alike in every clone and the compiler
// cache serves another clone's build.

#include <string>

namespace stelmar_test {

const std::string& SourceDir();
const std::string& BinDir();

}  // namespace stelmar_test
