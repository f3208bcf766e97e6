/*
 * Saves rebuilt media as one-bit greyscale PNG files through libpng. WriteChannels builds a path
 * for each channel and hands it to WriteChannel, which sets up the file and the libpng structures,
 * then inverts and writes one row at a time.
 */
#include "boardsim/media/SimMediaPng.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace boardsim {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool SimMediaPng::WriteChannel(const SimMediaImage& image, int channel, const std::string& path) {
    const SimJobShape& shape = image.Shape();
    // An empty shape is refused before fopen, which would create or truncate the file.
    if (shape.rows <= 0 || shape.bytesPerRow <= 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    // One bit a pixel, 0 black: a printed dot is a 0 bit.
    png_set_IHDR(png, info, static_cast<png_uint_32>(8 * shape.bytesPerRow),
                 static_cast<png_uint_32>(shape.rows), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(shape.bytesPerRow));
    for (int y = 0; y < shape.rows; ++y) {
        const uint8_t* dots = image.Row(channel, y);
        // PNG keeps the leftmost pixel in the high bit: dots 0x81 become 0x7E, so the first and
        // last of the eight pixels are black.
        for (int b = 0; b < shape.bytesPerRow; ++b) row[static_cast<std::size_t>(b)] = static_cast<png_byte>(~dots[b]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The folder must exist, as fopen creates none. Files written before a failing channel stay on
// disk.
bool SimMediaPng::WriteChannels(const SimMediaImage& image, const std::string& folder, std::string* error) {
    for (int c = 0; c < image.Channels(); ++c) {
        const std::string path = folder + "/channel" + std::to_string(c) + ".png";
        if (!WriteChannel(image, c, path)) {
            if (error != nullptr) *error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace boardsim
