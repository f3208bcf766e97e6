/*
 * Encodes a pixel array row by row through libjpeg into a file. Library errors jump back into
 * WriteBgr, which frees the compressor and returns false; the file closes itself on every way out.
 */
#include "engine/JpegWriter.h"

#include <cstdio>
#include <csetjmp>
#include <memory>

#include <jpeglib.h>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The library's errors end the write instead of the program.
struct ErrorManager {
    // Must stay the first member: OnError casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

}  // namespace

bool JpegWriter::WriteBgr(const std::string& path, const std::vector<uint8_t>& pixels, int width,
                          int height, bool bottomUp) {
    // A larger array passes; its surplus is not read.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    // Built before setjmp, so a jump back skips no constructor or destructor.
    std::vector<uint8_t> line(static_cast<std::size_t>(width) * 3);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // With height 4 and bottomUp, scanline 0 takes array row 3 and scanline 3 takes row 0.
        const std::size_t row = bottomUp ? static_cast<std::size_t>(height) - 1 - info.next_scanline
                                         : info.next_scanline;
        const uint8_t* src = &pixels[row * static_cast<std::size_t>(width) * 3];
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Swaps blue and red, as the encoder is told JCS_RGB.
            line[x * 3] = src[x * 3 + 2];
            line[x * 3 + 1] = src[x * 3 + 1];
            line[x * 3 + 2] = src[x * 3];
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
