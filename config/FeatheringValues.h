#pragma once

#include <vector>

// A model's feathering as its file keeps it: FeatherMode, FeatherBoostMode,
// every mode's FeatherLinesList entry and SolidColorMode.
struct FeatheringValues {
    int mode = 0;
    int boost = 0;
    std::vector<int> lines;
    int solidColor = 0;
    bool operator==(const FeatheringValues&) const = default;
};
