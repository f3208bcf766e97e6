#pragma once

// Preview pictures (the JPEG files the preview maker writes) loaded for
// showing, whatever their size. A picture larger than the bound it is asked
// for is decoded straight at a size within that bound, so that a job of any
// size has a preview the program can hold: the decoder would refuse a whole
// A4 page at 720 dpi. When a picture cannot be shown, the result says why.

#include <QImage>
#include <QSize>
#include <QString>
#include <utility>

namespace platform::qt {

class PreviewPicture {
public:
    enum class Status {
        Loaded,
        Missing,     // no file of that name
        Unreadable,  // the file cannot be read, or is no picture (damaged)
        TooLarge,    // a sound picture, but no room to decode even its reduced size
    };

    // The most pixels a loaded preview keeps (2048 x 2048, 16 MiB at 32 bits
    // a pixel): more than a view shows of a page on a large screen, and few
    // enough that the decoder reduces a large picture as it reads it, which
    // keeps the switch between tasks quick.
    static constexpr qint64 kMostPixels = qint64{2048} * 2048;

    // The picture of `path`, scaled down (keeping its proportions) to fit
    // `bound` when it is larger; without a bound, to kMostPixels. The
    // decoder's own allocation limit (QImageReader, 128 MiB) stays as it is:
    // kMostPixels keeps within it.
    static PreviewPicture Load(const QString& path, QSize bound = QSize());

    // The size a picture of `fileSize` is loaded at for `bound` (as Load).
    static QSize SizeWithin(QSize fileSize, QSize bound);

    Status status() const { return m_status; }
    bool IsLoaded() const { return m_status == Status::Loaded; }
    const QImage& Image() const { return m_image; }
    // The picture's own size as the file gives it (invalid when unknown).
    QSize FileSize() const { return m_fileSize; }
    // Why the picture is not shown, naming the file; empty when it is.
    QString FailureText() const;

private:
    PreviewPicture(QString path, Status status) : m_path(std::move(path)), m_status(status) {}

    QString m_path;
    Status m_status;
    QImage m_image;
    QSize m_fileSize;
    QString m_reason;  // the decoder's words for an unreadable file
};

}  // namespace platform::qt
