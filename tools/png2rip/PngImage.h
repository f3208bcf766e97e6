#pragma once

// A PNG picture as 8-bit RGBA rows, read with libpng.

#include <cstdint>
#include <string>
#include <vector>

class PngImage {
public:
    // False, with Error() set, when the file is not a readable PNG.
    bool Load(const std::string& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixel (x, y): red, green, blue, alpha.
    const uint8_t* Pixel(int x, int y) const {
        return &m_rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    }
    const std::string& Error() const { return m_error; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::string m_error;
};
