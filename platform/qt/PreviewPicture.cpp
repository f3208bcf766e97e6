/*
 * Decodes a picture file at a reduced size for display and, when that fails, works out which
 * failure to tell the operator. Load reads the file's dimensions first, lets SizeWithin choose the
 * size to keep, then decodes once at that size. The outcome rests in the status, from which
 * FailureText builds its message.
 */
#include "platform/qt/PreviewPicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// A picture this small says whether the file decodes at all.
const QSize kProbeSize(64, 64);

}  // namespace

QSize PreviewPicture::SizeWithin(QSize fileSize, QSize bound) {
    if (fileSize.isEmpty()) return fileSize;
    if (bound.isEmpty()) {
        // Multiplied as doubles, since the product of two large sides can overflow an int.
        const double pixels = double(fileSize.width()) * fileSize.height();
        if (pixels <= double(kMostPixels)) return fileSize;
        // Both sides shrink by the square root of the excess: a picture with four times the pixels
        // allowed gets the factor 0.5.
        const double factor = std::sqrt(double(kMostPixels) / pixels);
        return QSize(std::max(1, int(fileSize.width() * factor)),
                     std::max(1, int(fileSize.height() * factor)));
    }
    if (fileSize.width() <= bound.width() && fileSize.height() <= bound.height()) return fileSize;
    const QSize scaled = fileSize.scaled(bound, Qt::KeepAspectRatio);
    // A very long picture can round to a side of 0, which would make the size empty: 10000 x 10
    // within 64 x 64 scales to 64 x 0 and is kept as 64 x 1.
    return QSize(std::max(1, scaled.width()), std::max(1, scaled.height()));
}

PreviewPicture PreviewPicture::Load(const QString& path, QSize bound) {
    if (!QFileInfo::exists(path)) return PreviewPicture(path, Status::Missing);
    QImageReader reader(path);
    // Unreadable holds until a decode proves otherwise, so the early return below needs no status
    // of its own.
    PreviewPicture picture(path, Status::Unreadable);
    picture.m_fileSize = reader.size();
    if (!picture.m_fileSize.isValid()) {
        picture.m_reason = reader.errorString();
        return picture;
    }
    // Decoded at the size kept: the decoder reduces a JPEG picture as it
    // reads it, so neither the whole picture nor a copy is ever held.
    const QSize kept = SizeWithin(picture.m_fileSize, bound);
    if (kept != picture.m_fileSize) reader.setScaledSize(kept);
    picture.m_image = reader.read();
    if (!picture.m_image.isNull()) {
        picture.m_status = Status::Loaded;
        return picture;
    }
    picture.m_reason = reader.errorString();
    // A sound picture that found no room decodes as a small one; a damaged
    // file does not.
    QImageReader probe(path);
    // A new reader starts again from the beginning of the file; if this decode fails too, the
    // status stays Unreadable.
    probe.setScaledSize(SizeWithin(picture.m_fileSize, kProbeSize));
    if (!probe.read().isNull()) picture.m_status = Status::TooLarge;
    return picture;
}

QString PreviewPicture::FailureText() const {
    const QString file = QStringLiteral("\"%1\"").arg(m_path);
    switch (m_status) {
        case Status::Loaded: return QString();
        case Status::Missing:
            return QCoreApplication::translate("PreviewPicture", "文件未找到！请重新加载。\n%1")
                .arg(file);
        case Status::Unreadable: {
            const QString reason = m_reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_reason);
            // Both values go in with one call, so a "%2" within the path is not taken for the
            // place of the reason.
            return QCoreApplication::translate("PreviewPicture",
                                               "预览图%1无法读取：文件已损坏或不是图片%2。\n"
                                               "请重新加载。")
                .arg(file, reason);
        }
        case Status::TooLarge:
            return QCoreApplication::translate("PreviewPicture",
                                               "预览图%1（%2 x %3 像素）太大，无法显示："
                                               "内存不足。")
                .arg(file)
                .arg(m_fileSize.width())
                .arg(m_fileSize.height());
    }
    return QString();
}

}  // namespace platform::qt
