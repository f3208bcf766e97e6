#pragma once

// The preview maker of a RIP file: reads the raster a band at a time and
// renders two small pictures, the colour composite of the ink planes and a
// grey picture of the white plane, written as JPEG files beside each other
// ("<name>.jpg", "<name>_White.jpg", and the colour picture before any
// decoration as "<name>_Original.jpg").
//
// Four band workers render one band while the calling thread reads the next
// into the other band buffer; a tail worker renders the rows after the last
// whole band meanwhile. Each run keeps its own buffers, events and counters,
// so previews of two files may be made at once.
//
// The file is read through the RIP loader's checks: a damaged header is
// refused with the loader's message, and rows the file does not hold preview
// blank.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/DriverJobReason.h"
#include "engine/load/RipRasterFile.h"
#include "jobs/PreviewBands.h"
#include "jobs/RipPreviewInfo.h"
#include "jobs/RipPreviewScale.h"

class CGlobalParam;

// The preview view's client rectangle.
struct PreviewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CRipRead {
public:
    // MakePreview's results; the document shows 1, 2, 3 and 5 as
    // string-table texts 136, 139, 140 and 20 (3 with Error(), which names
    // the file and the field), and kDiskFull and kCannotSave as messages of
    // their own: the RIP file is fine, the disk of the preview folder has no
    // room, or the folder cannot be written at all.
    static constexpr int kDone = 0;
    static constexpr int kBandsNotByWorkers = 1;
    static constexpr int kCannotRead = 2;
    static constexpr int kBadHeader = 3;  // a header field refused
    static constexpr int kLengthWrong = 5;
    static constexpr int kDiskFull = 6;
    static constexpr int kCannotSave = 7;

    static constexpr int kWorkers = PreviewBands::kWorkers;

    CRipRead(CGlobalParam& store, std::string ripPath, const PreviewRect& target);
    virtual ~CRipRead();
    CRipRead(const CRipRead&) = delete;
    CRipRead& operator=(const CRipRead&) = delete;

    // Called on the calling thread after each band read: (bands read, bands).
    void SetProgress(std::function<void(int, int)> progress) { m_progress = std::move(progress); }

    // Makes the previews under previewPath (ending in a four-character
    // extension such as ".jpg") and fills info. zoom scales the preview into
    // the target and previews every row; without it every dot of the first
    // rowLimit rows is a pixel.
    int MakePreview(const std::string& previewPath, RipPreviewInfo& info, bool zoom, int rowLimit);

    // Why the last MakePreview failed; empty after success. English, for the log.
    const std::string& Error() const { return m_error; }
    // Of a preview that could not be saved (kCannotSave): the system's error
    // number of the write, 0 when the picture itself could not be made.
    int SaveErrorNumber() const { return m_saveErrorNumber; }
    // The refused header field of a kBadHeader, with the file's name and the
    // header's values, to be told in the operator's language.
    const DriverJobReason& Refusal() const { return m_refusal; }

    const RipPreviewScale& Scale() const { return m_scale; }

    // Reads the header through the loader's checks: kDone, kCannotRead
    // (no file, or fewer than 48 header bytes) or kBadHeader, with Error()
    // set.
    int ReadHeader();

    // Reads count / period groups of rows (taken rows, then period - taken
    // skipped) from file row first on into dest. Rows the file lacks are
    // zero. False when the file is not open.
    bool ReadBand(uint8_t* dest, int64_t first, int count, int taken, int period) const;

private:
    int Fail(int result, std::string message);
    DriverJobReason OfFile(DriverJobReason why) const;
    void FillInfo(const std::string& previewPath, RipPreviewInfo& info) const;
    int SavePictures(const std::string& previewPath, PreviewPictures& pictures, bool zoom);

    CGlobalParam& m_store;
    std::string m_ripPath;
    int m_targetWidth;
    int m_targetHeight;
    bool m_whiteLayer;
    bool m_whiteOfColours;
    RipRasterFile m_file;
    RipFileHeader m_header;
    RipPreviewScale m_scale;
    std::function<void(int, int)> m_progress;
    std::string m_error;
    int m_saveErrorNumber = 0;
    DriverJobReason m_refusal;
};
