/*
 * Reads three glyph files into memory and hands out pointers into them. Load picks the band and
 * the paths, then reads the files in turn. The getters work out byte offsets from the band's sizes
 * and return nullptr for an index out of range or while no load has succeeded. Their pointers hold
 * only until the next Load, which refills the buffers.
 */
#include "testprint/GlyphSet.h"

#include <cstdio>
#include <memory>

#include "testprint/TestPrintTexts.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool GlyphSet::ReadFile(const std::string& path, long bytes, std::vector<unsigned char>& into) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        m_error = test_print_texts::Text(test_print_texts::kGlyphFileUnopened, {path});
        return false;
    }
    into.assign(static_cast<std::size_t>(bytes), 0);
    // A longer file passes, since only the bytes the layout needs are read.
    if (std::fread(into.data(), 1, into.size(), file.get()) != into.size()) {
        m_error = test_print_texts::Text(test_print_texts::kGlyphFileShort, {path});
        return false;
    }
    return true;
}

bool GlyphSet::Load(const std::string& folder, int xDpi) {
    m_loaded = false;
    m_error.clear();
    m_band = &glyph_layout::BandFor(xDpi);
    m_labelPath = folder + "/" + m_band->labelFile;
    m_numberPath = folder + "/" + m_band->numberFile;
    m_smallPath = folder + "/" + glyph_layout::kSmallDigitFile;
    // Reading stops at the first file that fails, so m_error is about that one.
    m_loaded = ReadFile(m_labelPath, glyph_layout::LabelFileBytes(*m_band), m_label) &&
               ReadFile(m_numberPath, glyph_layout::NumberFileBytes(*m_band), m_number) &&
               ReadFile(m_smallPath, glyph_layout::SmallDigitFileBytes(), m_small);
    return m_loaded;
}

const unsigned char* GlyphSet::LetterRow(int e, int y) const {
    if (!m_loaded || e < 0 || e >= glyph_layout::kLetters || y < 0 || y >= m_band->labelH)
        return nullptr;
    const long at = static_cast<long>(e) * m_band->letterW * m_band->labelH +
                    static_cast<long>(y) * m_band->letterW;
    return m_label.data() + at;
}

const unsigned char* GlyphSet::DigitRow(int d, int y) const {
    if (!m_loaded || d < 0 || d >= glyph_layout::kDigits || y < 0 || y >= m_band->labelH)
        return nullptr;
    // Digits follow all the letters: in the 600 band digit 2 starts at 32 * (11 * 20 + 2 * 10) =
    // 7680, and its row 3 lies 30 bytes further.
    const long at = static_cast<long>(m_band->labelH) *
                        (glyph_layout::kLetters * m_band->letterW + d * m_band->digitW) +
                    static_cast<long>(y) * m_band->digitW;
    return m_label.data() + at;
}

const unsigned char* GlyphSet::NumberGlyph(int k) const {
    if (!m_loaded || k < 0 || k >= glyph_layout::kNumberGlyphs) return nullptr;
    return m_number.data() + static_cast<long>(k) * m_band->numberW * m_band->numberH;
}

const unsigned char* GlyphSet::SmallDigit(int d) const {
    if (!m_loaded || d < 0 || d >= glyph_layout::kDigits) return nullptr;
    return m_small.data() +
           static_cast<long>(d) * glyph_layout::kSmallDigitW * glyph_layout::kSmallDigitH;
}
