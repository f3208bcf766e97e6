#pragma once

// The names of the two files a double-sided job is split into: beside the
// source, its base name followed by "_front." or "_rear." and its extension.
// The print engine knows the rear side by the "_rear" before the extension.

#include <string>

struct DoubleSideNames {
    std::string folder;  // with its trailing "/"
    std::string front;
    std::string rear;

    // A path without a folder gives the program folder's "Unknow_front." and
    // "Unknow_rear."; a name without "." keeps it whole with an empty extension.
    static DoubleSideNames ForSource(const std::string& sourcePath);
};
