/*
 * Converts pictures between PreviewImage, which holds blue, green, red, and JPEG data in red,
 * green, blue, one row at a time through a buffer. Write encodes the whole picture in memory
 * before WriteBytes creates the file, so a picture that cannot be compressed leaves an existing
 * file untouched. Read decodes straight from the file. Failures inside libjpeg come back as a
 * false result with the library's message in an ErrorManager owned by the caller.
 */
#include "jobs/JpegFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

// libjpeg reports errors through a handler that must not return: it jumps
// back to the call below. Nothing with a destructor lives between the
// setjmp and the jump, so the jump skips no clean-up.

namespace {

struct ErrorManager {
    // Must stay the first member: OnError gets a pointer to it and casts that back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void Keep(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Writes rows of RGB; false on a libjpeg error (message in manager).
bool Compress(std::FILE* file, const PreviewImage& image, int quality, ErrorManager& manager,
              std::vector<uint8_t>& rgb) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&manager.base);
    // Replaces the library's default handler, which would end the process.
    manager.base.error_exit = OnError;
    // Gives 0 when the jump point is set and 1 when OnError jumps here. It must come before the
    // first library call that can report an error.
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; they also set a
    // quality, so the wanted one follows.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library advances next_scanline with each row written, which moves the loop on.
        const uint8_t* in = image.Pixel(0, static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width; ++x) {
            // Blue and red change places: the bytes 10, 20, 30 become 30, 20, 10.
            rgb[3 * x] = in[3 * x + 2];
            rgb[3 * x + 1] = in[3 * x + 1];
            rgb[3 * x + 2] = in[3 * x];
        }
        JSAMPROW row = rgb.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool Decompress(std::FILE* file, PreviewImage& image, ErrorManager& manager,
                std::vector<uint8_t>& rgb) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = OnError;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header picks an output colour space of its own, so this has to come after it and
    // before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is settled only once decompression has started.
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    // The cast makes the product 64 bits wide on a 64-bit system; 30000 by 30000 pixels need 2.7
    // billion bytes, more than an int holds.
    image.bgr.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    rgb.assign(static_cast<size_t>(image.width) * 3, 0);
    while (info.output_scanline < info.output_height) {
        uint8_t* out = image.Pixel(0, static_cast<int>(info.output_scanline));
        JSAMPROW row = rgb.data();
        jpeg_read_scanlines(&info, &row, 1);
        for (int x = 0; x < image.width; ++x) {
            out[3 * x] = rgb[3 * x + 2];
            out[3 * x + 1] = rgb[3 * x + 1];
            out[3 * x + 2] = rgb[3 * x];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

namespace JpegFile {

bool Encode(const PreviewImage& image, std::vector<uint8_t>& bytes, int quality, std::string* error) {
    if (image.Empty()) {
        Keep(error, "the picture has no pixels");
        return false;
    }
    char* buffer = nullptr;
    size_t size = 0;
    // The stream allocates and enlarges the buffer itself; buffer and size are dependable only
    // after a flush or close, hence the close before the copy below. The buffer must be freed
    // here, on failure too.
    std::FILE* memory = ::open_memstream(&buffer, &size);
    if (!memory) {
        Keep(error, std::string("no memory for the picture: ") + std::strerror(errno));
        return false;
    }
    ErrorManager manager {};
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * 3);
    const bool compressed = Compress(memory, image, quality, manager, rgb);
    const bool closed = std::fclose(memory) == 0;
    if (compressed && closed) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!compressed) Keep(error, std::string("the picture cannot be compressed: ") + manager.message);
    else if (!closed) Keep(error, "no memory for the picture");
    return compressed && closed;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        const int why = errno;
        Keep(error, "\"" + path + "\" cannot be created: " + std::strerror(why));
        errno = why;
        return false;
    }
    // The first failing write's reason (a full disk shows at a write or at
    // the close that flushes the rest).
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because the close may overwrite errno.
    int why = written ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    if (why == 0) why = errno;
    // A partly written file is removed rather than left looking like a picture.
    std::remove(path.c_str());
    Keep(error, "\"" + path + "\" cannot be written" +
                    (why != 0 ? std::string(" (") + std::strerror(why) + ")" : std::string()));
    // Set again because the calls since may have changed it; callers can read the reason from
    // errno.
    errno = why;
    return false;
}

bool Write(const std::string& path, const PreviewImage& image, int quality, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!Encode(image, bytes, quality, &why)) {
        Keep(error, "Picture for \"" + path + "\": " + why);
        // Tells the caller that no system error lies behind this failure.
        errno = 0;
        return false;
    }
    return WriteBytes(path, bytes, error);
}

bool Read(const std::string& path, PreviewImage& image, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Keep(error, "\"" + path + "\" cannot be opened: " + std::strerror(errno));
        return false;
    }
    ErrorManager manager {};
    std::vector<uint8_t> rgb;
    // On failure the picture may already have its new size and some rows, so its content counts
    // only when the result is true.
    const bool ok = Decompress(file, image, manager, rgb);
    std::fclose(file);
    if (!ok) Keep(error, "\"" + path + "\" is not a JPEG picture: " + manager.message);
    return ok;
}

}  // namespace JpegFile
