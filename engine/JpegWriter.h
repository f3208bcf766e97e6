#pragma once

// Writes a picture of three bytes per pixel (blue, green, red) as a JPEG
// file with the encoder's default quality.

#include <cstdint>
#include <string>
#include <vector>

class JpegWriter {
public:
    // Rows top to bottom in the array; bottomUp writes the array's first row
    // as the picture's last line. False when the file cannot be written.
    static bool WriteBgr(const std::string& path, const std::vector<uint8_t>& pixels, int width,
                         int height, bool bottomUp);
};
