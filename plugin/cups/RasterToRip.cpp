/*
 * Turns raster pages into one job of 1-bit ink planes. BeginPage checks a page and opens a run for
 * it, AddLine dithers each line into four planes and appends them to the spool, and Finish writes
 * the header and copies the spool out behind it. The spool is needed because the header, which
 * comes first, holds the total rows and the widest row, known only after the last page. The runs
 * record how many rows of which width the spool holds, so they must stay in step with it.
 */
#include "plugin/cups/RasterToRip.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCspaceW = 0, kCspaceK = 3, kCspaceCmyk = 6, kCspaceSw = 18;

// The 8 x 8 ordered-dither thresholds (Bayer), 0..63.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// The RIP planes are yellow, magenta, cyan, black; CMYK rasters hold cyan,
// magenta, yellow, black.
constexpr int kCmykComponentOfPlane[RasterToRip::kPlanes] = {2, 1, 0, 3};

}  // namespace

bool RasterToRip::ValidPage(const RasterPage& p) const {
    const bool space = p.colorSpace == kCspaceW || p.colorSpace == kCspaceK ||
                       p.colorSpace == kCspaceCmyk || p.colorSpace == kCspaceSw;
    const bool order = p.colorOrder == 0 || p.colorOrder == 1;
    const int colors = p.colorSpace == kCspaceCmyk ? 4 : 1;
    // The bytes a line must hold for Ink to stay inside it. CMYK of 10 dots at 1 bit needs 4 * 2 =
    // 8 bytes when each colour has its own stretch (order 1), but 40 bits = 5 bytes when the
    // colours alternate dot by dot. The sum is 64-bit because the width is not yet checked here.
    const int64_t need = p.colorOrder == 1 || colors == 1
                             ? int64_t{colors} * ((int64_t{p.width} * p.bitsPerColor + 7) / 8)
                             : (int64_t{p.width} * colors * p.bitsPerColor + 7) / 8;
    return space && order && (p.bitsPerColor == 1 || p.bitsPerColor == 8) && p.width > 0 &&
           p.width <= 1000000 && p.height >= 0 && p.xDpi > 0 && p.yDpi > 0 &&
           p.bytesPerLine >= need;
}

bool RasterToRip::BeginPage(const RasterPage& page, std::string* error) {
    if (!ValidPage(page)) {
        *error = "a raster page of colour space " + std::to_string(page.colorSpace) + ", " +
                 std::to_string(page.bitsPerColor) + " bits, order " +
                 std::to_string(page.colorOrder) + " cannot be printed (CMYK, K or grey, 1 or 8 bits)";
        return false;
    }
    // The job has one resolution, that of its first page; later pages do not change it.
    if (m_runs.empty()) {
        m_xDpi = page.xDpi;
        m_yDpi = page.yDpi;
    }
    m_page = page;
    m_pageLine = 0;
    const int bytesPerRow = (page.width + 7) / 8;
    m_maxBytesPerRow = std::max(m_maxBytesPerRow, bytesPerRow);
    // Finish relies on this width and row count to cut the spool back into rows, since the spool
    // itself has no marks between pages.
    m_runs.push_back({bytesPerRow, 0});
    m_row.assign(static_cast<size_t>(bytesPerRow) * kPlanes, 0);
    return true;
}

int RasterToRip::Ink(int plane, const uint8_t* line, int x) const {
    const RasterPage& p = m_page;
    const bool cmyk = p.colorSpace == kCspaceCmyk;
    if (!cmyk && plane != 3) return 0;  // grey prints on black only
    const int component = cmyk ? kCmykComponentOfPlane[plane] : 0;
    const int colors = cmyk ? 4 : 1;
    int value;
    if (p.bitsPerColor == 8) {
        const size_t at = p.colorOrder == 1 || !cmyk
                              ? static_cast<size_t>(component) * static_cast<size_t>(p.width) + x
                              : static_cast<size_t>(x) * colors + component;
        value = line[at];
    } else {
        // This counts in bits, and each colour's stretch starts on a whole byte: at width 10,
        // component 1 starts at bit 16, not 10. The leftmost dot is a byte's highest bit.
        const size_t bit = p.colorOrder == 1 || !cmyk
                               ? static_cast<size_t>(component) * ((static_cast<size_t>(p.width) + 7) / 8) * 8 + x
                               : static_cast<size_t>(x) * colors + component;
        value = (line[bit / 8] >> (7 - bit % 8)) & 1 ? 255 : 0;
    }
    // Luminance: 0 is black.
    if (p.colorSpace == kCspaceW || p.colorSpace == kCspaceSw) value = 255 - value;
    return value;
}

void RasterToRip::AddLine(const uint8_t* line) {
    // Lines before the first page or beyond the page's height are dropped.
    if (m_runs.empty() || m_pageLine >= m_page.height) return;
    const int bytesPerRow = m_runs.back().bytesPerRow;
    std::fill(m_row.begin(), m_row.end(), 0);
    // The dither follows the job's row count, not the page's, so its pattern runs on across page
    // borders. Thresholds go from 1 to 253: ink 128 passes the cells 0 to 31, half of the 64,
    // while 1-bit input comes through unchanged.
    const int y = m_rows;
    for (int plane = 0; plane < kPlanes; ++plane) {
        uint8_t* out = m_row.data() + static_cast<size_t>(plane) * bytesPerRow;
        for (int x = 0; x < m_page.width; ++x) {
            const int ink = Ink(plane, line, x);
            // Full ink always prints, none never; between, the dither decides.
            if (ink > kBayer[y & 7][x & 7] * 4 + 1) out[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
    if (std::fwrite(m_row.data(), 1, m_row.size(), m_spool) == m_row.size()) {
        ++m_runs.back().rows;
        ++m_rows;
    }
    ++m_pageLine;
}

int RasterToRip::RequestedPlanes(const std::string& jobOptions, const std::string& ppdText) {
    const auto number = [](const std::string& text, size_t at) {
        int n = 0;
        while (at < text.size() && text[at] == ' ') ++at;
        // Stopping once n reaches 100 keeps a long digit string from overflowing: "12345" gives
        // 123. Text without a digit gives 0.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 100; ++at) n = 10 * n + (text[at] - '0');
        return n;
    };
    static const std::string kOption = "StelmarPlanes=";
    // The job's own option wins over the PPD default, even when its value reads as 0. It must
    // start a word, so a longer option name that ends the same way is passed over.
    for (size_t at = jobOptions.find(kOption); at != std::string::npos; at = jobOptions.find(kOption, at + 1))
        if (at == 0 || jobOptions[at - 1] == ' ') return number(jobOptions, at + kOption.size());
    static const std::string kDefault = "*DefaultStelmarPlanes:";
    for (size_t at = ppdText.find(kDefault); at != std::string::npos; at = ppdText.find(kDefault, at + 1))
        if (at == 0 || ppdText[at - 1] == '\n') return number(ppdText, at + kDefault.size());
    return 0;
}

// A count out of range, such as the 0 of RequestedPlanes, leaves the earlier one in force.
bool RasterToRip::SetOutputPlanes(int planes) {
    if (planes < kPlanes || planes > RipFileHeader::kMaxPlanes) return false;
    m_outputPlanes = planes;
    return true;
}

RipFileHeader RasterToRip::Header() const {
    RipFileHeader h;
    h.xDpi = m_xDpi;
    h.yDpi = m_yDpi;
    h.bytesPerRow = m_maxBytesPerRow;
    h.rows = m_rows;
    h.usedWidth = 0;
    // The width is in whole bytes' worth of dots: a page 1001 dots wide counts as 126 * 8 = 1008.
    for (const auto& page : m_runs) h.usedWidth = std::max(h.usedWidth, page.bytesPerRow * 8);
    h.planes = m_outputPlanes;
    h.bitsPerDot = 1;
    return h;
}

bool RasterToRip::Finish(std::FILE* out, std::string* error) {
    if (m_rows == 0) {
        *error = "the job has no raster lines";
        return false;
    }
    uint8_t header[RipFileHeader::kSize];
    Header().ToBytes(header);
    // The seek back to the start is also what allows reading from a stream that was just written.
    if (std::fwrite(header, 1, sizeof(header), out) != sizeof(header) || std::fflush(m_spool) != 0 ||
        std::fseek(m_spool, 0, SEEK_SET) != 0) {
        *error = "cannot write the job";
        return false;
    }
    // The planes beyond the four inks stay blank.
    std::vector<uint8_t> in, padded(static_cast<size_t>(m_maxBytesPerRow) * m_outputPlanes);
    for (const Run& run : m_runs) {
        in.resize(static_cast<size_t>(run.bytesPerRow) * kPlanes);
        for (int r = 0; r < run.rows; ++r) {
            if (std::fread(in.data(), 1, in.size(), m_spool) != in.size()) {
                *error = "the spool file was cut short";
                return false;
            }
            // A narrower page's planes padded to the job's row.
            std::fill(padded.begin(), padded.end(), 0);
            // Each plane moves to its place in the wider row: with 100 bytes in a job of 125,
            // plane 1 goes from offset 100 to 125, and the 25 bytes after it stay blank.
            for (int p = 0; p < kPlanes; ++p)
                std::memcpy(padded.data() + static_cast<size_t>(p) * m_maxBytesPerRow,
                            in.data() + static_cast<size_t>(p) * run.bytesPerRow,
                            static_cast<size_t>(run.bytesPerRow));
            if (std::fwrite(padded.data(), 1, padded.size(), out) != padded.size()) {
                *error = "cannot write the job";
                return false;
            }
        }
    }
    return std::fflush(out) == 0;
}
