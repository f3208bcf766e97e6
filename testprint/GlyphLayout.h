#pragma once

// Where the glyphs lie in the glyph files beside the program, by the X
// resolution band of a test job. The files are raw rows of bytes (eight dots
// a byte, first dot in the high bit, rows top to bottom). A label file holds
// the eleven channel letters, then the ten digits; a number file the signed
// numbers -20 .. 20 (glyph 20 + v shows v); the small-digit file the digits
// 0 .. 9 at every resolution.

namespace glyph_layout {

struct Band {
    int minDpi;              // the band holds X resolutions from this one up
    const char* labelFile;   // letters and digits of the colour labels
    const char* numberFile;  // signed scale numbers
    int labelW;              // label glyph width in bytes (digit + letter)
    int labelH;              // rows of the label glyphs
    int letterW;             // bytes of a letter
    int digitW;              // bytes of a label digit
    int numberW;             // bytes of a number glyph
    int numberH;             // rows of a number glyph
};

// Highest resolution first; the first band whose minimum the job reaches.
inline constexpr Band kBands[] = {
    {600, "ZiMoCH.bin", "DiGiH.bin", 30, 32, 20, 10, 15, 20},
    {301, "ZiMoCL.bin", "DiGiL.bin", 16, 32, 10, 6, 10, 20},
    {200, "ZiMoCM.bin", "DiGiM.bin", 11, 32, 7, 4, 7, 20},
    {-2147483647 - 1, "ZiMoCS.bin", "DiGiS.bin", 8, 32, 5, 3, 5, 20},
};

inline constexpr int kLetters = 11;
// The channel each letter names, as the model files name the channels.
inline constexpr const char* kLetterNames[kLetters] = {"K", "C", "M", "Y", "LC", "LM", "W", "V", "O", "G", "R"};
inline constexpr int kDigits = 10;
inline constexpr int kNumberGlyphs = 41;  // -20 .. 20
inline constexpr int kNumberZero = 20;

inline constexpr const char* kSmallDigitFile = "DiGiSS.bin";
inline constexpr int kSmallDigitW = 2;
inline constexpr int kSmallDigitH = 12;

inline const Band& BandFor(int xDpi) {
    for (const Band& b : kBands)
        if (xDpi >= b.minDpi) return b;
    return kBands[3];
}

// Glyphs side by side in one row read as words of their own only with a
// blank the eye sees between them: at least half a digit's width of the
// larger glyph (columns), a label's digit being its file's digit cell and a
// number's a third of its glyph (a sign and two digits).
inline int LabelBlank(int digitW) { return 4 * digitW; }
inline int NumberBlank(int numberW) { return 4 * numberW / 3; }
// The least distance from one label's column to the next one's in a row at
// which their boxes keep that blank between them wherever the columns fall
// in their bytes (a box starts at the byte that holds its column); tens:
// the right one has a tens digit before it.
inline int LabelPitch(int labelW, int digitW, bool tens) {
    return 8 * (labelW + (tens ? digitW : 0) + 1) + LabelBlank(digitW);
}
inline int LabelPitch(const Band& b, bool tens) { return LabelPitch(b.labelW, b.digitW, tens); }
// Whether the boxes of labels (labelW, digitW bytes) at columns left <=
// right keep that blank between them (rightTens: the right one has a tens
// digit before it).
inline bool LabelsApart(int left, int right, bool rightTens, int labelW, int digitW) {
    const auto byteOf = [](int x) { return x >= 0 ? x / 8 : -((-x + 7) / 8); };
    const int leftEnd = 8 * (byteOf(left) + labelW);
    const int rightStart = 8 * (byteOf(right) - (rightTens ? digitW : 0));
    return rightStart - leftEnd >= LabelBlank(digitW);
}

// Bytes each file must hold.
inline long LabelFileBytes(const Band& b) {
    return static_cast<long>(b.labelH) * (kLetters * b.letterW + kDigits * b.digitW);
}
inline long NumberFileBytes(const Band& b) {
    return static_cast<long>(kNumberGlyphs) * b.numberW * b.numberH;
}
inline long SmallDigitFileBytes() { return static_cast<long>(kDigits) * kSmallDigitW * kSmallDigitH; }

}  // namespace glyph_layout
