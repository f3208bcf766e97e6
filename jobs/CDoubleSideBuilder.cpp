#include "jobs/CDoubleSideBuilder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "jobs/DoubleSideBlock.h"
#include "jobs/DuplexWriter.h"

namespace {

using R = DriverJobReason;
using Why = DriverJobWhy;

DoubleSideSettings SettingsOf(const CGlobalParam& store) {
    return DoubleSideSettings{store.DBPrtMPHeight, store.DBPrtMPSideExtend, store.DBPrtMPCount};
}

}  // namespace

// One output file being written under a temporary name; removed unless it
// was put in place.
struct CDoubleSideBuilder::Output {
    std::string finalPath;
    std::string tempPath;
    int fd = -1;

    ~Output() {
        if (fd >= 0) ::close(fd);
        if (!tempPath.empty()) ::unlink(tempPath.c_str());
    }

    bool Create() {
        std::vector<char> name(finalPath.begin(), finalPath.end());
        const char suffix[] = ".partXXXXXX";
        name.insert(name.end(), suffix, suffix + sizeof suffix);
        fd = ::mkstemp(name.data());
        if (fd < 0) return false;
        // mkstemp gives owner-only access; job files are readable as any other.
        ::fchmod(fd, 0644);
        tempPath = name.data();
        return true;
    }

    bool PutInPlace() {
        if (::close(std::exchange(fd, -1)) != 0) return false;
        if (::rename(tempPath.c_str(), finalPath.c_str()) != 0) return false;
        tempPath.clear();
        return true;
    }
};

CDoubleSideBuilder::CDoubleSideBuilder(std::string sourcePath, const CGlobalParam& store,
                                       Progress progress)
    : CDoubleSideBuilder(std::move(sourcePath), SettingsOf(store), std::move(progress)) {}

CDoubleSideBuilder::CDoubleSideBuilder(std::string sourcePath, const DoubleSideSettings& settings,
                                       Progress progress)
    : m_sourcePath(std::move(sourcePath)),
      m_names(DoubleSideNames::ForSource(m_sourcePath)),
      m_settings(settings),
      m_progress(std::move(progress)) {
    // A source that does not open (or fails the header check) keeps a zero
    // header and geometry; Build refuses it.
    if (m_source.Open(m_sourcePath)) {
        m_header = m_source.Header();
        m_geometry = DoubleSideGeometry::From(m_header, m_settings);
    } else {
        m_reason = m_source.Refusal();
    }
}

CDoubleSideBuilder::~CDoubleSideBuilder() = default;

bool CDoubleSideBuilder::Fail(DriverJobReason why) {
    m_reason = std::move(why);
    return false;
}

void CDoubleSideBuilder::Report(int kind, int percent) const {
    if (m_progress) m_progress(kind, percent);
}

int CDoubleSideBuilder::Build(int mode) {
    if (mode != 1) return 1;
    if (!m_source.IsOpen()) {
        if (m_reason.Empty()) m_reason = R(Why::DuplexSourceUnread);
        return 0;
    }
    m_reason = {};
    if (DriverJobReason refusal = m_geometry.Refusal(); !refusal.Empty()) return Fail(std::move(refusal)), 0;
    struct statvfs space {};
    if (::statvfs(m_names.folder.c_str(), &space) != 0)
        return Fail(R(Why::DuplexFolderUnreachable, {R::Value(m_names.folder)})), 0;
    Output rear;
    rear.finalPath = m_names.rear;
    Output front;
    front.finalPath = m_names.front;
    if (!rear.Create()) return Fail(R(Why::DuplexNotCreated, {R::Value(m_names.rear)})), 0;
    if (!front.Create()) return Fail(R(Why::DuplexNotCreated, {R::Value(m_names.front)})), 0;
    if (!BuildFiles(rear, front)) return 0;
    // The front first: when it cannot take its name, the rear of an earlier
    // build stays as it was. When the rear then fails, the new front goes too.
    if (!front.PutInPlace()) return Fail(R(Why::DuplexNotWritten, {R::Value(m_names.front)})), 0;
    if (!rear.PutInPlace()) {
        ::unlink(m_names.front.c_str());
        return Fail(R(Why::DuplexNotWritten, {R::Value(m_names.rear)})), 0;
    }
    Report(kProgressDone, 100);
    return 1;
}

bool CDoubleSideBuilder::BuildFiles(Output& rear, Output& front) {
    const DoubleSideGeometry& g = m_geometry;
    const int64_t G = g.NewRowBytes();
    const int64_t t = g.SourceRowBytes();
    const int64_t R = g.blockRows;
    const int64_t CR = g.blockCount * R;
    const int64_t N = g.rows;
    const int64_t B = g.bytesPerRow;
    const int64_t end = g.OutputBytes();

    uint8_t header[RipFileHeader::kSize];
    g.OutputHeader(m_header).ToBytes(header);
    for (const Output* out : {&rear, &front}) {
        if (::ftruncate(out->fd, end) != 0 ||
            ::pwrite(out->fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
            return Fail(DriverJobReason(Why::DuplexWriteFailed, {DriverJobReason::Value(errno)}));
        }
    }

    DoubleSideBlock block(g);
    block.Draw();
    DuplexWriter writer;
    const size_t blockBytes = static_cast<size_t>(g.BlockBytes());
    // Rear: the blocks first, as drawn. Front: after the picture, each block
    // with its rows reversed.
    for (int64_t c = 0; c < g.blockCount; ++c) {
        auto rearPiece = writer.TakeBuffer(blockBytes);
        std::copy(block.Bytes().begin(), block.Bytes().end(), rearPiece.begin());
        writer.Write(rear.fd, RipFileHeader::kSize + c * R * G, std::move(rearPiece));
        auto frontPiece = writer.TakeBuffer(blockBytes);
        for (int64_t r = 0; r < R; ++r) {
            std::copy_n(block.Row(R - 1 - r), G, frontPiece.begin() + r * G);
        }
        writer.Write(front.fd, RipFileHeader::kSize + (N + c * R) * G, std::move(frontPiece));
    }

    // The whole rows the source holds; rows it lacks stay zero (at the end of
    // the rear picture, at the start of the front one).
    const int64_t held = (m_source.FileSize() - RipFileHeader::kSize) / t;
    const int64_t nr = std::min(N, held);
    std::vector<uint8_t> chunk(static_cast<size_t>(R * t));
    for (int64_t k0 = 0; k0 < nr; k0 += R) {
        const int64_t n = std::min(R, nr - k0);
        // Source rows nr-1-k0 back to nr-k0-n: read them in file order.
        const int64_t first = nr - k0 - n;
        if (m_source.ReadRows(first, static_cast<int>(n), chunk.data()) != n) {
            writer.Finish();
            return Fail(DriverJobReason(Why::DuplexSourceUnread));
        }
        auto rearPiece = writer.TakeBuffer(static_cast<size_t>(n * G));
        auto frontPiece = writer.TakeBuffer(static_cast<size_t>(n * G));
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t* src = chunk.data() + i * t;
            // Rear row CR + k0 + j holds chunk row n-1-j with block row j's
            // strips; front row N - k0 - n + i holds chunk row i with the
            // strips of block row n-1-i (its rear row's).
            uint8_t* rearRow = rearPiece.data() + (n - 1 - i) * G;
            uint8_t* frontRow = frontPiece.data() + i * G;
            std::copy_n(block.Row(n - 1 - i), G, rearRow);
            std::copy_n(block.Row(n - 1 - i), G, frontRow);
            for (int64_t p = 0; p < g.planes; ++p) {
                std::copy_n(src + p * B, B, rearRow + p * g.newBytes + g.sideBytes);
                std::copy_n(src + p * B, B, frontRow + p * g.newBytes + g.sideBytes);
            }
        }
        writer.Write(rear.fd, RipFileHeader::kSize + (CR + k0) * G, std::move(rearPiece));
        writer.Write(front.fd, RipFileHeader::kSize + (N - k0 - n) * G, std::move(frontPiece));
        Report(kProgressCopying, static_cast<int>((k0 + n) * 100 / nr));
        if (writer.Failed()) break;
    }
    if (!writer.Finish())
        return Fail(DriverJobReason(Why::DuplexWriteFailed, {DriverJobReason::Value(writer.ErrorNumber())}));
    return true;
}
