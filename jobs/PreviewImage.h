#pragma once

// A 24-bit picture as the preview maker renders it: rows top first, each
// pixel blue, green, red.

#include <cstdint>
#include <string>
#include <vector>

struct PreviewImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;  // width x height x 3

    PreviewImage() = default;
    PreviewImage(int w, int h, uint8_t fill = 0)
        : width(w), height(h), bgr(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, fill) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return bgr.data() + (static_cast<size_t>(y) * width + x) * 3; }
    const uint8_t* Pixel(int x, int y) const {
        return bgr.data() + (static_cast<size_t>(y) * width + x) * 3;
    }

    void Rotate180();

    // The picture over a soft grey shadow: 12 pixels wider and higher, the
    // picture 3 pixels in from the top and left, the shadow showing along
    // the right and bottom edges on a pale border.
    PreviewImage WithDropShadow() const;
};
