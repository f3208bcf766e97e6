// The colour labels, scale numbers and small digits of the test patterns,
// taken from the glyph files the print read before it started.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphSet.h"

void CTestPrintBase::LabelLetterAndDigit(int ch, int n, int s, int* letter, int* digit) const {
    LabelLetterAndDigitOf(*m_pParam, ch, n, s, letter, digit);
}

// Starts from the channel as letter and the number as digit, then lets the layout's branch
// override them. Whites mostly share letter 6, so where several white channels follow each other
// the digit runs on by s per channel: with C = 4 and s = 2, number 1 on channel 5 gets (5 - 4) * 2
// + 1 = 3. A layout that matches no branch keeps the plain channel and number.
void CTestPrintBase::LabelLetterAndDigitOf(CGlobalParam& p, int ch, int n, int s, int* letter,
                                           int* digit) {
    const int C = p.ColorNo - p.WhiteColorNo;
    const int G = p.GroupNo;
    const int maxHeadLevel = p.GetMaxHeadLevel();
    if (p.WhiteColorNo > 0) {
        // With whites present, these head arrangements fix the step themselves and the caller's s
        // is dropped. It only matters in the branches below that compute the digit from (ch - C) *
        // s.
        if ((p.ColorNo == 8 || p.ColorNo == 6) && G == 4 && maxHeadLevel == 1)
            s = p.WhiteHeadVerPos > 0 && p.WhiteHeadNoDummy == 0 ? 2 : 4;
        if ((p.ColorNo == 6 || p.ColorNo == 8) && G == 1 && maxHeadLevel == 0) s = 1;
    }
    *letter = ch;
    *digit = n;
    const bool noVerOffset = p.GetMaxVerOffset() == 0;
    // Without whites, channels 4 to 7 take letters 7 to 10; letters 4 to 6 are skipped.
    if (p.ColorNo == 8 && p.WhiteColorNo == 0) {
        *letter = ch < 4 ? ch : ch + 3;
    } else if (p.ColorNo == 8 || p.ColorNo == 10) {
        const bool fourWhiteRow =
            G == 4 && p.WhiteColorNo == 4 && p.WhiteHeadVerPos == 0 && noVerOffset;
        // In the four-white row of an eight-channel layout, channels 4 and 5 both get letter 6
        // with the same digit, and channels 6 and 7 get letters 7 and 8. LabelKeepsHalfLetter
        // tests the same layout and halves the letter of channel 5, which is what tells it from
        // channel 4.
        if (ch < C) {
            *letter = ch;
        } else if (fourWhiteRow) {
            *letter = ch < 6 ? 6 : ch + 1;
        } else {
            *letter = 6;
            const bool sixGroup = p.IsSixGroupWhiteLayout(false) && p.WhiteHeadNoDummy == 0;
            *digit = sixGroup ? n : (ch - C) * s + n;
        }
    } else if (p.ColorNo == 5 || p.ColorNo == 7) {
        *letter = ch < C ? ch : 6;
    } else if (p.ColorNo == 6 && p.GlassSixColor != 0) {
        *letter = ch < 4 ? ch : ch == 4 ? 8 : 6;
    } else if (p.ColorNo == 6) {
        if (ch >= C) {
            *letter = 6;
            const bool oilLayout = p.OilColorNo == 1 && G == 6 && p.WhiteColorNo == 2 &&
                                   p.WhiteHeadVerPos == 0 && p.WhiteHeadNoDummy == 0;
            // Here the digit stays n for both whites, so it does not tell one from the other.
            if (p.WhiteHeadNoDummy != 1 && !oilLayout) *digit = (ch - C) * s + n;
        }
    } else if (p.ColorNo == 12 && p.WhiteColorNo == 8 && p.PrintHeadRowWCVMode == 1) {
        // The eight whites count as two sets of four, and the digits start again at the second
        // set: with C = 4 and s = 2, number 1 gives digit 3 on channel 5 and on channel 9 alike.
        // The half letter marks the second set.
        if (ch >= C && ch < C + 4) {
            *letter = 6;
            *digit = (ch - C) * s + n;
        } else if (ch >= C + 4) {
            *letter = 6;
            *digit = (ch - C - 4) * s + n;
        }
    }
}

// Uses the glyph widths in force at the call, so inside a GlyphScope the answer holds for that
// scope's set. The same goes for LabelPitch.
bool CTestPrintBase::LabelsApart(int left, int right, bool rightTens) const {
    return glyph_layout::LabelsApart(left, right, rightTens, m_nLabelGlyphW, m_nDigitW);
}

int CTestPrintBase::LabelPitch(bool tens) const {
    return glyph_layout::LabelPitch(m_nLabelGlyphW, m_nDigitW, tens);
}

// Tests the digit the label will show, not the number passed in: where white digits run on, number
// 0 on channel 7 with C = 4 and a step of 4 becomes 12 and needs a tens box.
bool CTestPrintBase::LabelHasTens(int labelChannel, int number, int step) const {
    int letter = 0, digit = 0;
    LabelLetterAndDigit(labelChannel, number, step, &letter, &digit);
    return digit >= 10;
}

// Tries numbers 0 to numbers - 1 on each channel, with the default step of LabelHasTens; a count
// of zero gives false.
bool CTestPrintBase::AnyLabelHasTens(int numbers) const {
    for (int c = 0; c < m_pParam->ColorNo; ++c)
        for (int n = 0; n < numbers; ++n)
            if (LabelHasTens(c, n)) return true;
    return false;
}

// The layout tests here must stay in step with LabelLetterAndDigitOf. Where that gives two white
// channels the same letter and digit, the cut letter is the only difference between their labels.
bool CTestPrintBase::LabelKeepsHalfLetter(int ch) const {
    CGlobalParam& p = *m_pParam;
    const int C = m_nColourNum;
    const bool noVerOffset = p.GetMaxVerOffset() == 0;
    if (p.ColorNo == 12 && p.WhiteColorNo == 8 && p.PrintHeadRowWCVMode == 1) return ch >= C + 4;
    if (p.ColorNo == 8 && p.GroupNo == 4 && p.WhiteColorNo == 4 && p.WhiteHeadVerPos == 0 &&
        noVerOffset)
        return ch == 5;
    if (p.ColorNo == 6 && p.GroupNo == 4 && p.WhiteColorNo == 2 && p.WhiteHeadVerPos != 0 &&
        p.WhiteHeadNoDummy == 1)
        return ch == 5;
    if (p.ColorNo == 6 && p.GroupNo == 6 && p.WhiteColorNo == 2 && p.WhiteHeadVerPos == 0 &&
        p.WhiteHeadNoDummy == 0)
        return ch == 5;
    if (p.IsSixGroupWhiteLayout(false) && p.WhiteHeadNoDummy == 0) return ch == 7;
    return false;
}

// Each glyph row is m_nDigitW bytes of digit followed by m_nLetterW bytes of letter, so the two
// together must fit in m_nLabelGlyphW. The buffer starts zeroed, and a row the set does not have
// stays blank. Null comes back only when no loaded set or no size is there.
std::unique_ptr<unsigned char[]> CTestPrintBase::ReadColourLabelGlyph(int channel, int number,
                                                                      int numberStep) {
    const int W = m_nLabelGlyphW;
    const int H = m_nLabelGlyphH;
    if (m_pGlyphs == nullptr || !m_pGlyphs->Loaded() || W <= 0 || H <= 0) return nullptr;
    int letter = 0, digit = 0;
    LabelLetterAndDigit(channel, number, numberStep, &letter, &digit);
    const int D = m_nDigitW;
    const int L = m_nLetterW;
    auto glyph = std::make_unique<unsigned char[]>(static_cast<std::size_t>(W * H));
    const bool half = LabelKeepsHalfLetter(channel);
    for (int y = 0; y < H; ++y) {
        unsigned char* row = glyph.get() + static_cast<std::size_t>(y * W);
        if (const unsigned char* src = m_pGlyphs->LetterRow(letter, y)) {
            std::memcpy(row + D, src, static_cast<std::size_t>(L));
            if (half) {
                // Clears the bytes after the middle one, then the low four dots of the middle
                // byte. For L = 5, bytes 0 and 1 stay whole, byte 2 keeps its upper four dots and
                // bytes 3 and 4 go blank: 20 of 40 dots remain.
                for (int b = L / 2 + 1; b < L; ++b) row[D + b] = 0;
                row[D + L / 2] &= 0xF0;
            }
        }
        // The label files hold the digits 0 to 9: a larger number shows its
        // last digit here and its tens before the label (LabelTensGlyph).
        if (const unsigned char* src = m_pGlyphs->DigitRow(digit >= 10 ? digit % 10 : digit, y))
            std::memcpy(row, src, static_cast<std::size_t>(D));
    }
    return glyph;
}

// Null also means that the number has a single digit, which PlaceLabel takes as no tens box to
// draw. For 12 this gives the 1, while ReadColourLabelGlyph gives the 2.
std::unique_ptr<unsigned char[]> CTestPrintBase::LabelTensGlyph(int channel, int number,
                                                                int numberStep) {
    const int D = m_nDigitW;
    const int H = m_nLabelGlyphH;
    if (m_pGlyphs == nullptr || !m_pGlyphs->Loaded() || D <= 0 || H <= 0) return nullptr;
    int letter = 0, digit = 0;
    LabelLetterAndDigit(channel, number, numberStep, &letter, &digit);
    if (digit < 10) return nullptr;
    // Anything above nine tens is drawn as 9, so DigitRow is asked for a single digit.
    const int tens = std::min(digit / 10, 9);
    auto glyph = std::make_unique<unsigned char[]>(static_cast<std::size_t>(D * H));
    for (int y = 0; y < H; ++y)
        if (const unsigned char* src = m_pGlyphs->DigitRow(tens, y))
            std::memcpy(glyph.get() + static_cast<std::size_t>(y * D), src,
                        static_cast<std::size_t>(D));
    return glyph;
}

// Number glyphs are indexed around kNumberZero: magnitude 3 reads entry kNumberZero + 3 when
// positive and kNumberZero - 3 when not. An entry the set lacks gives a blank block rather than
// null.
std::unique_ptr<unsigned char[]> CTestPrintBase::ReadDigitGlyph(bool positive, int magnitude) {
    const int bytes = m_nNumberGlyphW * m_nNumberGlyphH;
    if (m_pGlyphs == nullptr || bytes <= 0) return nullptr;
    const unsigned char* src = m_pGlyphs->NumberGlyph(glyph_layout::kNumberZero +
                                                      (positive ? magnitude : -magnitude));
    auto glyph = std::make_unique<unsigned char[]>(static_cast<std::size_t>(bytes));
    if (src != nullptr) std::memcpy(glyph.get(), src, static_cast<std::size_t>(bytes));
    return glyph;
}

// The size comes from the layout constants, not from the members a GlyphScope swaps; only the
// source set changes with the scope.
std::unique_ptr<unsigned char[]> CTestPrintBase::ReadSmallDigitGlyph(int digit) {
    constexpr int kBytes = glyph_layout::kSmallDigitW * glyph_layout::kSmallDigitH;
    if (m_pGlyphs == nullptr) return nullptr;
    auto glyph = std::make_unique<unsigned char[]>(kBytes);
    if (const unsigned char* src = m_pGlyphs->SmallDigit(digit)) std::memcpy(glyph.get(), src, kBytes);
    return glyph;
}

void CTestPrintBase::DrawNumber(int channel, int group, int number, int x, int row,
                                bool lastDigitFirst) {
    const std::string text = std::to_string(number);
    std::string digits;
    // Keeps the digits only, so a minus sign is dropped and -7 is drawn as 7.
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits.push_back(ch);
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        const char ch = lastDigitFirst ? digits[static_cast<std::size_t>(count - 1 - i)]
                                       : digits[static_cast<std::size_t>(i)];
        // Both orders put the later digits at the smaller x; they differ in which end is anchored.
        // For 42, lastDigitFirst puts 2 at x and 4 at x + 16, while the other order puts 4 at x +
        // 32 and 2 at x + 16. With three digits both give the same places, and a fourth digit in
        // the second order lands at x - 16.
        const int at = lastDigitFirst ? x + 16 * i : x + 16 * (2 - i);
        auto glyph = ReadSmallDigitGlyph(ch - '0');
        Channel(channel).CopyBlockToRows(group, at, row, glyph.get(), glyph_layout::kSmallDigitW,
                                         glyph_layout::kSmallDigitH);
    }
}

void CTestPrintBase::DrawLabel(int c, int g, int x, int row, int labelChannel, int number,
                               int step) {
    PlaceLabel(c, g, x, row, labelChannel, number, step, false);
}

void CTestPrintBase::MergeLabel(int c, int g, int x, int row, int labelChannel, int number,
                                int step) {
    PlaceLabel(c, g, x, row, labelChannel, number, step, true);
}

// Saves the current set and its six sizes before switching. They must change together, because the
// readers size their buffers from the members and copy rows from m_pGlyphs. A null, unloaded or
// already current set leaves all as it was, and the destructor then writes back the same values.
// The scope keeps only a pointer, so the set must outlive it.
CTestPrintBase::GlyphScope::GlyphScope(CTestPrintBase& t, const GlyphSet* set)
    : m_t(t),
      m_set(t.m_pGlyphs),
      m_labelW(t.m_nLabelGlyphW),
      m_labelH(t.m_nLabelGlyphH),
      m_numberW(t.m_nNumberGlyphW),
      m_numberH(t.m_nNumberGlyphH),
      m_letterW(t.m_nLetterW),
      m_digitW(t.m_nDigitW) {
    if (set == nullptr || set == t.m_pGlyphs || !set->Loaded()) return;
    const glyph_layout::Band& b = set->Band();
    t.m_pGlyphs = set;
    t.m_nLabelGlyphW = b.labelW;
    t.m_nLabelGlyphH = b.labelH;
    t.m_nNumberGlyphW = b.numberW;
    t.m_nNumberGlyphH = b.numberH;
    t.m_nLetterW = b.letterW;
    t.m_nDigitW = b.digitW;
}

// Puts back what was in force when this scope began, so nested scopes must end in reverse order,
// as local objects do.
CTestPrintBase::GlyphScope::~GlyphScope() {
    m_t.m_pGlyphs = m_set;
    m_t.m_nLabelGlyphW = m_labelW;
    m_t.m_nLabelGlyphH = m_labelH;
    m_t.m_nNumberGlyphW = m_numberW;
    m_t.m_nNumberGlyphH = m_numberH;
    m_t.m_nLetterW = m_letterW;
    m_t.m_nDigitW = m_digitW;
}

// The bands are kept until the current set is a different object. A rebuild destroys the old
// bands, so a returned reference must not be held across a change of set followed by another call.
const GlyphBands& CTestPrintBase::LabelBands() const {
    // Of the set the labels are drawn from now (a GlyphScope's, while one
    // lives).
    if (m_pLabelBands == nullptr || m_pLabelBandsOf != m_pGlyphs) {
        m_pLabelBands = std::make_unique<GlyphBands>(m_pGlyphs);
        m_pLabelBandsOf = m_pGlyphs;
    }
    return *m_pLabelBands;
}

void CTestPrintBase::DrawLabelFrom(const GlyphSet& glyphs, int c, int g, int x, int row,
                                   int labelChannel, int number, int step) {
    // Needed before the scope: GlyphScope ignores an unloaded set, and the label would then be
    // drawn from the pattern's current glyphs.
    if (!glyphs.Loaded()) return;
    const GlyphScope scope(*this, &glyphs);
    PlaceLabel(c, g, x, row, labelChannel, number, step, false);
}

// Channel c receives the ink, while labelChannel picks the letter and digit, so one channel can
// carry another's label. A negative labelChannel draws nothing. Positions count dots and glyph
// widths count bytes, hence the factor 8 for the tens box: a digit 2 bytes wide puts it at x - 16,
// ending where the label begins.
void CTestPrintBase::PlaceLabel(int c, int g, int x, int row, int labelChannel, int number,
                                int step, bool merge) {
    if (labelChannel < 0) return;
    CDataTransfer& rows = Channel(c);
    // A label in a solid block shows knocked out; beside ticks, lines, bars
    // and dashes its box keeps their dots (one rule for every label, decided
    // on what stands under its whole box).
    const auto place = [&](int at, const unsigned char* glyph, int bytesPerRow) {
        if (merge)
            rows.MergeBlockToRows(g, at, row, glyph, bytesPerRow, m_nLabelGlyphH);
        else
            rows.LabelBlockToRows(g, at, row, glyph, bytesPerRow, m_nLabelGlyphH);
    };
    auto glyph = ReadColourLabelGlyph(labelChannel, number, step);
    place(x, glyph.get(), m_nLabelGlyphW);
    // A two-digit number keeps its last digit and letter in place and puts
    // the tens digit just before them, under the same rule in its own box:
    // it may stand where the pattern drew (a nozzle check's dash columns).
    if (auto tens = LabelTensGlyph(labelChannel, number, step))
        place(x - 8 * m_nDigitW, tens.get(), m_nDigitW);
}
