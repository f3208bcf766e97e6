#pragma once

#include <vector>

// The feather setting of the passes as the model file sets it. Print jobs and
// the print settings pages take a copy of it out of the store.
struct FeatherSetting {
    int FeatherModeCount = 0;  // number of feather-line offsets; loading sets 4
    int FeatherMode = 0;       // selected feather line, 0..2 after loading
    int FeatherWaveLength = 0;
    int Spare = 0;
    std::vector<int> FeatherLinesList;  // offsets in nozzle rows, entry 0 is 0

    // Whole records compare equal when every field does (whether anything changed).
    bool operator==(const FeatherSetting&) const = default;
};
