/*
 * Decodes a whole PNG into memory through libpng's simplified API: the first read gives the size,
 * the buffer is made to fit, and the second read fills it.
 */
#include "PngImage.h"

#include <png.h>

bool PngImage::Load(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        m_error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    m_rgba.resize(PNG_IMAGE_SIZE(image));
    // Row stride 0 means rows packed without padding, as Pixel() expects.
    if (png_image_finish_read(&image, nullptr, m_rgba.data(), 0, nullptr) == 0) {
        m_error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    return true;
}
