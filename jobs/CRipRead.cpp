/*
 * Renders one RIP file into preview pictures and stores them as three JPEG files. MakePreview
 * drives the run: ReadHeader opens the file and checks its header, FillInfo copies the header
 * values out, the scale is computed, PreviewBands renders a colour and a white picture, and
 * SavePictures encodes and writes them. ReadBand works on the file that ReadHeader opened, so a
 * successful ReadHeader has to come first. Failures travel as result codes, with the English text
 * in m_error and, for a refused header, a translatable reason in m_refusal.
 */
#include "jobs/CRipRead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <vector>
#include <stdexcept>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "jobs/JpegFile.h"
#include "platform/DiskSpace.h"
#include "jobs/PreviewBands.h"

namespace {

// The view's margins around the preview.
constexpr int kSideMargin = 20;
constexpr int kTopMargin = 10;
// With zoom every row of the file is previewed.
constexpr int kZoomRowLimit = 0xFFFFFF;

}  // namespace

// Each margin is taken off twice, once per side: a rectangle of 1040 x 620 leaves a target of 1000
// x 600.
CRipRead::CRipRead(CGlobalParam& store, std::string ripPath, const PreviewRect& target)
    : m_store(store),
      m_ripPath(std::move(ripPath)),
      m_targetWidth(target.right - target.left - 2 * kSideMargin),
      m_targetHeight(target.bottom - target.top - 2 * kTopMargin) {
    // Either condition is enough: the mode alone, or a positive vertical offset together with at
    // least one white colour.
    m_whiteLayer = store.PrintHeadRowWCVMode != 0 ||
                   (store.GetMaxVerOffset() > 0 && store.WhiteColorNo > 0);
    m_whiteOfColours = store.ColorNo != store.WhiteColorNo;
}

CRipRead::~CRipRead() = default;

// Returns the code it was given, so a caller can record the text and leave in one statement.
// m_refusal stays as it is.
int CRipRead::Fail(int result, std::string message) {
    m_error = std::move(message);
    return result;
}

// The path goes in as the first value and the actual reason as the second, nested inside it.
DriverJobReason CRipRead::OfFile(DriverJobReason why) const {
    return DriverJobReason(DriverJobWhy::FileReason, {DriverJobReason::Value(m_ripPath), std::move(why)});
}

int CRipRead::ReadHeader() {
    if (!m_file.Open(m_ripPath)) {
        m_error = m_file.Error();
        // The refused field decides the result. None or Header means there was no header to judge,
        // so only the text is kept; any other field also fills m_refusal and gives kBadHeader.
        const RipHeaderField field = m_file.RefusedField();
        if (field == RipHeaderField::None || field == RipHeaderField::Header) return kCannotRead;
        m_refusal = m_file.Refusal();
        return kBadHeader;
    }
    m_header = m_file.Header();
    // This check comes on top of the loader's own. Closing the file afterwards makes a later
    // ReadBand return false instead of reading under a refused header.
    if (m_header.xDpi <= 0 || m_header.yDpi <= 0) {
        m_error = "RIP file \"" + m_ripPath + "\": resolution " + std::to_string(m_header.xDpi) +
                  " x " + std::to_string(m_header.yDpi) + " dpi is not above 0";
        m_refusal = OfFile(DriverJobReason(DriverJobWhy::HeaderResolution,
                                           {DriverJobReason::Value(m_header.xDpi),
                                            DriverJobReason::Value(m_header.yDpi)}));
        m_file.Close();
        return kBadHeader;
    }
    return kDone;
}

// The taken rows are packed without gaps: count 12, taken 1 and period 4 read rows first, first +
// 4 and first + 8 into three consecutive lines. A last group that is cut short by count still
// writes all its taken rows, so dest must have room for them. period must be above 0 or the loop
// would not end.
bool CRipRead::ReadBand(uint8_t* dest, int64_t first, int count, int taken, int period) const {
    if (!m_file.IsOpen()) return false;
    const auto line = static_cast<size_t>(m_file.LineBytes());
    for (int k = 0; k < count; k += period) {
        m_file.ReadRows(first + k, taken, dest);
        dest += static_cast<size_t>(taken) * line;
    }
    return true;
}

void CRipRead::FillInfo(const std::string& previewPath, RipPreviewInfo& info) const {
    info.planes = m_header.planes;
    info.rows = m_header.rows;
    info.bytesPerRow = m_header.bytesPerRow;
    info.usedWidth = m_header.usedWidth;
    info.xDpi = m_header.xDpi;
    info.yDpi = m_header.yDpi;
    info.bitsPerDot = m_header.BitsPerDot();
    info.ripPath = m_ripPath;
    info.previewPath = previewPath;
    info.thumbnailName = PreviewCompanionPath(previewPath, "tn.bmp");
    info.reserved = 0;
}

int CRipRead::MakePreview(const std::string& previewPath, RipPreviewInfo& info, bool zoom,
                          int rowLimit) {
    static_assert(RipPreviewScale::kBandRows % kWorkers == 0,
                  "each band worker renders whole rows of every band");
    m_error.clear();
    m_refusal = {};
    if (const int header = ReadHeader(); header != kDone) return header;
    // Zoom only raises the limit, so a limit of 500 becomes 16777215 while a larger one is kept.
    if (zoom && rowLimit < kZoomRowLimit) rowLimit = kZoomRowLimit;
    // The length is checked before FillInfo, so info is still untouched when the header or the
    // length is refused.
    if (!RipLengthWithinTolerance(m_header, m_file.FileSize())) {
        return Fail(kLengthWrong, "RIP file \"" + m_ripPath + "\": " +
                                      std::to_string(m_file.FileSize()) +
                                      " bytes, more than 1 MiB away from the " +
                                      std::to_string(RipFileHeader::kSize + m_header.DataBytes()) +
                                      " its header describes");
    }
    FillInfo(previewPath, info);

    m_scale = RipPreviewScale::Compute(m_header, rowLimit, zoom, m_targetWidth, m_targetHeight);
    // The part of the file that will be read: a limit of 2000 on 8000 rows gives 0.25, so a 400 MB
    // file counts as 100 MB. The clamp keeps zoom's huge limit at 1.
    const double share = std::clamp(static_cast<double>(rowLimit) / m_header.rows, 0.0, 1.0);
    m_scale.ChooseThreadBands(static_cast<uint64_t>(static_cast<double>(m_file.FileSize()) * share),
                              m_header.xDpi);
    if (m_scale.outWidth <= 0 || m_scale.outHeight <= 0) {
        return Fail(kCannotRead, "RIP file \"" + m_ripPath + "\": nothing to preview (" +
                                     std::to_string(m_scale.outWidth) + " x " +
                                     std::to_string(m_scale.outHeight) + " pixels)");
    }

    PreviewPictures pictures;
    try {
        PreviewBands bands(*this, m_header, m_scale, m_whiteLayer, m_whiteOfColours);
        bands.SetProgress(m_progress);
        pictures = bands.Render();
    } catch (const std::bad_alloc&) {
        return Fail(kCannotRead, "RIP file \"" + m_ripPath + "\": a preview of " +
                                     std::to_string(m_scale.outWidth) + " x " +
                                     std::to_string(m_scale.outHeight) +
                                     " pixels does not fit in memory");
    } catch (const std::length_error&) {
        return Fail(kCannotRead, "RIP file \"" + m_ripPath + "\": preview too large");
    }
    return SavePictures(previewPath, pictures, zoom);
}

int CRipRead::SavePictures(const std::string& previewPath, PreviewPictures& pictures, bool zoom) {
    // Rotating before the first encoding turns all three files the same way.
    if (m_store.PreviewDir == 1) {
        pictures.colour.Rotate180();
        pictures.white.Rotate180();
    }
    const std::string original = PreviewCompanionPath(previewPath, kOriginalPreviewSuffix);
    const std::string white = PreviewCompanionPath(previewPath, kWhitePreviewSuffix);
    // The three pictures are made first: a disk without room for all of
    // them is told before any of them is written.
    std::vector<uint8_t> originalBytes, previewBytes, whiteBytes;
    std::string error;
    // Encoded before the shadow is added, which keeps the original picture plain. Without zoom the
    // same picture is encoded for both colour files.
    bool ok = JpegFile::Encode(pictures.colour, originalBytes, JpegFile::kPreviewQuality, &error);
    if (ok && zoom) {
        pictures.colour = pictures.colour.WithDropShadow();
        pictures.white = pictures.white.WithDropShadow();
    }
    ok = ok && JpegFile::Encode(pictures.colour, previewBytes, JpegFile::kPreviewQuality, &error);
    ok = ok && JpegFile::Encode(pictures.white, whiteBytes, JpegFile::kPreviewQuality, &error);
    if (!ok) {
        m_saveErrorNumber = 0;
        return Fail(kCannotSave, "The preview of \"" + m_ripPath + "\": " + error);
    }
    // Keeps the trailing slash: "out/a.jpg" gives "out/". Without a slash, npos + 1 wraps to 0 and
    // the folder is empty, so the current directory is asked instead.
    const std::string folder = previewPath.substr(0, previewPath.find_last_of('/') + 1);
    const auto need = static_cast<int64_t>(originalBytes.size() + previewBytes.size() + whiteBytes.size());
    const int64_t room = platform::FreeDiskBytes(folder.empty() ? "." : folder);
    // A negative figure skips this check and leaves it to the writes to find out whether there is
    // room.
    if (room >= 0 && room < need)
        return Fail(kDiskFull, "\"" + folder + "\" has " + std::to_string(room) +
                                   " bytes free; the preview needs " + std::to_string(need));
    ok = JpegFile::WriteBytes(original, originalBytes, &error) &&
         JpegFile::WriteBytes(previewPath, previewBytes, &error) &&
         JpegFile::WriteBytes(white, whiteBytes, &error);
    if (ok) return kDone;
    // Taken before the unlink calls, which may set errno themselves. The chain above stops at the
    // first failed write, so some of the paths may not exist; unlink then just fails and its
    // result is ignored.
    const int why = errno;
    m_saveErrorNumber = why;
    // A failed preview leaves none of its files.
    for (const std::string& path : {original, previewPath, white}) ::unlink(path.c_str());
    return Fail(why == ENOSPC || why == EDQUOT ? kDiskFull : kCannotSave, error);
}
