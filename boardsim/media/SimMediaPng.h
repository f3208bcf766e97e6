#pragma once

// Pictures of the rebuilt media: one PNG per channel, a dot black on white,
// one pixel per dot column (two-bit dots show both bits side by side).

#include <string>

#include "boardsim/media/SimMediaImage.h"

namespace boardsim {

class SimMediaPng {
public:
    // Writes FOLDER/channelN.png for every channel; false with the reason when
    // a file cannot be written.
    static bool WriteChannels(const SimMediaImage& image, const std::string& folder, std::string* error);
    static bool WriteChannel(const SimMediaImage& image, int channel, const std::string& path);
};

}  // namespace boardsim
