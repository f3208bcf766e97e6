/*
 * Refuses names with control characters by testing them byte by byte; an empty name passes.
 */
#include "ui/printsettings/PresetName.h"

#include <algorithm>

namespace preset_name {

bool IsAcceptable(const std::string& name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

}  // namespace preset_name
