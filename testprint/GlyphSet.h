#pragma once

// The glyph files of one test print, read once before anything moves: the
// label and number files of the job's X resolution band and the small
// digits. A file that is missing or shorter than its layout makes the whole
// set unusable, and Error() names it in the language in use.

#include <string>
#include <vector>

#include "testprint/GlyphLayout.h"

class GlyphSet {
public:
    // Reads the files of the band of xDpi from folder; false (with Error())
    // when one cannot be read whole.
    bool Load(const std::string& folder, int xDpi);
    bool Loaded() const { return m_loaded; }
    const std::string& Error() const { return m_error; }
    const glyph_layout::Band& Band() const { return *m_band; }
    const std::string& LabelPath() const { return m_labelPath; }
    const std::string& NumberPath() const { return m_numberPath; }
    const std::string& SmallDigitPath() const { return m_smallPath; }

    // Row y of letter e (letterW bytes), of label digit d (digitW bytes), of
    // the number glyph k (numberW bytes) and of small digit d (2 bytes).
    const unsigned char* LetterRow(int e, int y) const;
    const unsigned char* DigitRow(int d, int y) const;
    const unsigned char* NumberGlyph(int k) const;
    const unsigned char* SmallDigit(int d) const;

private:
    bool ReadFile(const std::string& path, long bytes, std::vector<unsigned char>& into);

    const glyph_layout::Band* m_band = &glyph_layout::kBands[0];
    std::vector<unsigned char> m_label, m_number, m_small;
    std::string m_labelPath, m_numberPath, m_smallPath;
    std::string m_error;
    bool m_loaded = false;
};
