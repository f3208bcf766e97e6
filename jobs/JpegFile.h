#pragma once

// JPEG files of preview pictures, through libjpeg.

#include <string>

#include "jobs/PreviewImage.h"

namespace JpegFile {

constexpr int kPreviewQuality = 90;

// Writes the picture; false, with the reason in error (when given), when it
// is empty or the file cannot be written (a partly written file is removed).
// After a failed write errno tells the system's reason (0 when there is none).
bool Write(const std::string& path, const PreviewImage& image, int quality = kPreviewQuality,
           std::string* error = nullptr);

// Reads a JPEG file into a 24-bit picture; false when it is not one.
bool Read(const std::string& path, PreviewImage& image, std::string* error = nullptr);

}  // namespace JpegFile
