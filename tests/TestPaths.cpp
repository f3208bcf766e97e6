/*
 * Turns the two path macros of the build into strings built on first call.
 */
#include "TestPaths.h"

namespace stelmar_test {

const std::string& SourceDir() {
    static const std::string dir = STELMAR_SOURCE_DIR;
    return dir;
}

const std::string& BinDir() {
    static const std::string dir = STELMAR_BIN_DIR;
    return dir;
}

}  // namespace stelmar_test
