/*
 * Opens a RIP job file and serves its raster by row number, forwards, reversed or split into
 * pieces. Open has to succeed first: it checks the header and sets the raster's end and the number
 * of whole rows held, which the later reads use as their limits. Rows outside the file are
 * delivered as zeros rather than as errors, so a short file still yields full buffers, and the
 * return values tell how many rows were really read. Reads name their own file offset, so their
 * order is free.
 */
#include "engine/load/RipRasterFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Rows of a piece-wise read pass through a buffer that stays in the cache:
// the file's bytes come in with one large read, the pieces go out from there.
constexpr int64_t kBounceBytes = 256 * 1024;

}  // namespace

RipRasterFile::~RipRasterFile() { Close(); }

// The assignment starts by closing this object's descriptor, so m_fd must already hold a negative
// value at this point.
RipRasterFile::RipRasterFile(RipRasterFile&& other) noexcept { *this = std::move(other); }

RipRasterFile& RipRasterFile::operator=(RipRasterFile&& other) noexcept {
    // Moving an object onto itself must do nothing, or Close would drop the file it is meant to
    // keep.
    if (this != &other) {
        Close();
        // Leaves -1 in the source, so its destructor does not close the descriptor that now
        // belongs here.
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_header = other.m_header;
        m_fileSize = other.m_fileSize;
        m_rasterEnd = other.m_rasterEnd;
        m_rowsHeld = other.m_rowsHeld;
        m_error = std::move(other.m_error);
        m_warning = std::move(other.m_warning);
        m_refusedField = other.m_refusedField;
        m_refusal = std::move(other.m_refusal);
        m_bounce = std::move(other.m_bounce);
    }
    return *this;
}

// May be called repeatedly. Just the descriptor is reset: the header, sizes and messages of the
// last file stay readable, and ReadAt returns 0 from then on.
void RipRasterFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool RipRasterFile::Open(const std::string& path) {
    Close();
    m_path = path;
    m_error.clear();
    m_warning.clear();
    m_refusedField = RipHeaderField::None;
    m_refusal = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because building the message can itself change errno.
        const int error = errno;
        m_error = "RIP file \"" + path + "\" cannot be opened: " + std::strerror(error);
        m_refusal = DriverJobReason::OfFileError(path, error);
        return false;
    }
    struct stat st {};
    // Opening a directory for reading succeeds on Linux, so the file type needs its own test.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = "RIP file \"" + path + "\" is not a regular file";
        m_refusal = DriverJobReason(DriverJobWhy::FileReason,
                                    {DriverJobReason::Value(path), DriverJobReason(DriverJobWhy::FileNotRegular)});
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_fileSize = st.st_size;
    // ReadAt stops at m_rasterEnd, so it is set just past the header to let the header be read;
    // the real end follows once the header has passed.
    m_rasterEnd = RipFileHeader::kSize;
    uint8_t bytes[RipFileHeader::kSize] = {};
    const auto got = static_cast<int>(ReadAt(0, bytes, sizeof bytes));
    m_header = RipFileHeader::FromBytes(bytes);
    const RipHeaderCheck check = CheckRipHeader(m_header, got, path, m_fileSize);
    if (!check.Ok()) {
        m_error = check.message;
        m_refusedField = check.field;
        m_refusal = DriverJobReason(DriverJobWhy::FileReason,
                                    {DriverJobReason::Value(path), DriverJobReason::OfHeader(check, m_header, m_fileSize)});
        Close();
        return false;
    }
    // The smaller of the two ends applies: bytes after the declared raster are ignored, and a
    // short file ends where its data end. m_rowsHeld then counts whole rows only, so 10000 raster
    // bytes at 4000 per row hold 2.
    m_rasterEnd = std::min(m_fileSize, RipFileHeader::kSize + m_header.DataBytes());
    m_rowsHeld = (m_rasterEnd - RipFileHeader::kSize) / m_header.LineBytes();
    // A short file still opens; the caller learns of it through the warning.
    if (CompareRipLength(m_header, m_fileSize) == RipLength::Short) {
        m_warning = ShortRipFileMessage(path, m_header, m_fileSize);
    }
    return true;
}

// Reads until n bytes have come, the raster ends or an error occurs. An error and an early end
// both show only as a smaller count.
size_t RipRasterFile::ReadAt(int64_t offset, void* dest, size_t n) const {
    if (m_fd < 0 || offset < 0 || offset >= m_rasterEnd) return 0;
    n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), m_rasterEnd - offset));
    auto* out = static_cast<uint8_t*>(dest);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_fd, out + done, n - done, offset + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void RipRasterFile::ClipRows(int64_t& first, int64_t& count) const {
    // The end is taken before first is raised to 0, or rows before the file would push the range
    // too far: first -2 and count 5 give end 3, hence rows 0 to 2.
    const int64_t end = std::min(first + count, m_rowsHeld);
    first = std::max<int64_t>(first, 0);
    count = std::max<int64_t>(end - first, 0);
}

int RipRasterFile::ReadRows(int64_t first, int count, uint8_t* dest) const {
    const int64_t line = LineBytes();
    int64_t from = first;
    int64_t n = count;
    ClipRows(from, n);
    const int64_t lead = n > 0 ? from - first : count;
    std::memset(dest, 0, static_cast<size_t>(lead * line));
    size_t got = 0;
    if (n > 0) {
        got = ReadAt(m_header.RowOffset(from), dest + lead * line, static_cast<size_t>(n * line));
    }
    const size_t filled = static_cast<size_t>(lead * line) + got;
    // Covers rows past the file's end as well as the rest of a read that stopped early.
    std::memset(dest + filled, 0, static_cast<size_t>(count * line) - filled);
    return static_cast<int>(static_cast<int64_t>(got) / line);
}

int RipRasterFile::ReadRowsReversed(int64_t last, int count, uint8_t* dest) const {
    const auto line = static_cast<size_t>(LineBytes());
    int64_t from = last - count + 1;
    int64_t n = count;
    ClipRows(from, n);
    std::memset(dest, 0, line * static_cast<size_t>(count));
    if (n <= 0) return 0;
    // Row r goes to dest line last - r: one vectored read per IOV_MAX rows,
    // straight into place.
    std::vector<iovec> parts;
    int held = 0;
    for (int64_t r = from; r < from + n;) {
        // The system refuses a vectored read with more than IOV_MAX parts, so longer ranges are
        // split.
        const int64_t batch = std::min<int64_t>(IOV_MAX, from + n - r);
        parts.resize(static_cast<size_t>(batch));
        for (int64_t i = 0; i < batch; ++i) {
            // The file is read upwards while the destinations step downwards. Clipping keeps r + i
            // between last - count + 1 and last, so the line index stays inside dest.
            parts[static_cast<size_t>(i)] = {dest + static_cast<size_t>(last - (r + i)) * line, line};
        }
        const int64_t offset = m_header.RowOffset(r);
        const auto want = static_cast<size_t>(batch) * line;
        size_t done = 0;
        while (done < want) {
            ssize_t got = ::preadv(m_fd, parts.data(), static_cast<int>(parts.size()), offset + static_cast<int64_t>(done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            // A vectored read may stop anywhere, even within a row. The list is then trimmed so
            // that the next call goes on at the exact byte, matching the offset advanced by done.
            done += static_cast<size_t>(got);
            // Drop the parts already filled and shorten a part filled in half.
            auto left = static_cast<size_t>(got);
            size_t k = 0;
            while (k < parts.size() && left >= parts[k].iov_len) left -= parts[k++].iov_len;
            parts.erase(parts.begin(), parts.begin() + static_cast<ptrdiff_t>(k));
            if (!parts.empty()) {
                parts[0].iov_base = static_cast<uint8_t*>(parts[0].iov_base) + left;
                parts[0].iov_len -= left;
            }
        }
        held += static_cast<int>(done / line);
        // After a failed or short batch the later rows are not tried; they keep their zeros.
        if (done < want) break;
        r += batch;
    }
    return held;
}

// Splits each row into consecutive pieces and copies each to the address dest names for it. The
// piece sizes must add up to exactly one row, or nothing is read and 0 comes back. Rows the file
// lacks are still handed out, as zeros.
int RipRasterFile::ReadRowPieces(int64_t first, int count, const std::vector<int>& pieces,
                                 const PiecePlace& dest) const {
    const int64_t line = LineBytes();
    int64_t total = 0;
    for (int bytes : pieces) total += bytes;
    if (count <= 0 || pieces.empty() || total != line || line <= 0) return 0;
    // Rows of 4000 bytes go 65 at a time (262144 / 4000); a row larger than the buffer size goes
    // alone.
    const int batch = static_cast<int>(std::clamp<int64_t>(kBounceBytes / line, 1, count));
    // The buffer is a member, so repeated calls reuse its memory. Calls on the same object must
    // therefore not run at the same time.
    std::vector<uint8_t>& bounce = m_bounce;
    bounce.resize(static_cast<size_t>(batch) * static_cast<size_t>(line));
    int held = 0;
    for (int done = 0; done < count; done += batch) {
        const int n = std::min(batch, count - done);
        held += ReadRows(first + done, n, bounce.data());
        for (int k = 0; k < n; ++k) {
            const uint8_t* from = bounce.data() + static_cast<size_t>(k) * static_cast<size_t>(line);
            for (size_t j = 0; j < pieces.size(); ++j) {
                const auto bytes = static_cast<size_t>(pieces[j]);
                // A null address skips the piece, but from still advances so that the next piece
                // starts at its own bytes.
                if (uint8_t* at = dest(first + done + k, static_cast<int>(j))) std::memcpy(at, from, bytes);
                from += bytes;
            }
        }
    }
    return held;
}
