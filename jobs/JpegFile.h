#pragma once

// JPEG files of preview pictures, through libjpeg.

#include <cstdint>
#include <string>
#include <vector>

#include "jobs/PreviewImage.h"

namespace JpegFile {

constexpr int kPreviewQuality = 90;

// Writes the picture; false, with the reason in error (when given), when it
// is empty or the file cannot be written (a partly written file is removed).
// After a failed write errno tells the system's reason (0 when there is none).
bool Write(const std::string& path, const PreviewImage& image, int quality = kPreviewQuality,
           std::string* error = nullptr);

// The two halves of Write: the picture's JPEG bytes, made in memory (false
// when it is empty), and a file of such bytes, written whole or removed
// (errno then tells why), so that a caller can see whether they fit before
// it writes any.
bool Encode(const PreviewImage& image, std::vector<uint8_t>& bytes, int quality = kPreviewQuality,
            std::string* error = nullptr);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                std::string* error = nullptr);

// Reads a JPEG file into a 24-bit picture; false when it is not one.
bool Read(const std::string& path, PreviewImage& image, std::string* error = nullptr);

}  // namespace JpegFile
