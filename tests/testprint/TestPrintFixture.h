#pragma once

// Test prints without a main frame: a host over the engine's fake frame, a
// program folder with one sample printer model, and the test objects of a
// family built up to their transfer objects so that the rows a pattern draws
// can be read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineFakes.h"
#include "engine/transfer/TransferTestSupport.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintHost.h"
#include "TestPaths.h"

// The sample model whose white heads sit vertically offset from the colours.
inline constexpr const char* kVerOffsetModel = "KM1024i_6C2W_VerOffset.ini";

class FakeHost : public TestPrintHost {
public:
    explicit FakeHost(FakeFrame& f) : frame(f) {}
    PrintFrame& Frame() override { return frame; }
    void SendHeadSettings() override { ++headSettings; }
    void PrepareFans() override { ++fans; }
    void ResetPrinter() override { ++resets; }
    void SetReturnState(uint8_t state, uint16_t text) override {
        returnState = state;
        returnText = text;
    }
    RangeVerdict CheckPrintRange(int rows, const TaskItem&) override {
        rangeChecked.push_back(rows);
        if (tableUnanswered) return RangeVerdict::NoAnswer;
        return rows <= mediaRows ? RangeVerdict::Fits : RangeVerdict::OutOfRange;
    }
    void ShowMessage(const std::string& text, unsigned) override { messages.push_back(text); }
    void StatusText(const std::string& text) override { statusTexts.push_back(text); }

    FakeFrame& frame;
    int headSettings = 0, fans = 0, resets = 0;
    // The rows of each media-length check, and the rows the media has left.
    std::vector<int> rangeChecked;
    int mediaRows = 1 << 30;
    // The board did not tell where the table stands.
    bool tableUnanswered = false;
    uint8_t returnState = 0;
    uint16_t returnText = 0;
    std::vector<std::string> messages;
    std::vector<std::string> statusTexts;
};

// (group, nozzle, column) of an inked dot.
using Dot = std::tuple<int, int, int>;

// The dots of one channel's rows, by the head records' nozzle rows: every
// set bit of the row of nozzle n of group g, as a column from the image start.
// Rows are wide and mostly blank: blank words are stepped over whole, and the
// dots come in ascending order, so each goes in at the set's end.
inline std::set<Dot> InkedDots(CDataTransfer& t) {
    std::set<Dot> dots;
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(t.m_nRowBytes, 0));
    for (std::size_t g = 0; g < t.m_pHeads.size(); ++g) {
        const std::vector<int>& rows = t.m_pHeads[g].m_pNozzleRow;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const int r = rows[n];
            if (r < 0 || r >= t.m_nBandRows) continue;
            const unsigned char* row = t.m_ppRows[r];
            for (std::size_t b = 0; b < rowBytes; ++b) {
                if (b + 8 <= rowBytes) {
                    uint64_t word = 0;
                    std::memcpy(&word, row + b, sizeof word);
                    if (word == 0) {
                        b += 7;
                        continue;
                    }
                }
                for (int k = 0; k < 8; ++k)
                    if (row[b] & (0x80 >> k))
                        dots.emplace_hint(dots.end(), static_cast<int>(g), static_cast<int>(n),
                                          static_cast<int>(8 * b) + k - 8 * t.m_nImageStart);
            }
        }
    }
    return dots;
}

// The nozzle that row y of a glyph `rows` rows high prints with, its box
// placed at nozzles nFirst .. nFirst + rows - 1. Glyphs stand upright on the
// media: a glyph's first row is its box's top row, and a head's nozzles run
// up the media, so that is the box's last nozzle (the drawing tests check
// this on the band rows, which run down the media).
inline int GlyphRowNozzle(int nFirst, int rows, int y) { return nFirst + rows - 1 - y; }

// The dots of a glyph of wBytes x rows bytes (rows top to bottom, the high
// bit first) whose box is placed in group g at nozzle nFirst from column x,
// upright on the media.
inline std::set<Dot> UprightGlyphDots(int g, int x, int nFirst, const unsigned char* glyph,
                                      int wBytes, int rows) {
    std::set<Dot> dots;
    for (int y = 0; y < rows; ++y)
        for (int b = 0; b < 8 * wBytes; ++b)
            if (glyph[static_cast<std::size_t>(y * wBytes + b / 8)] & (0x80 >> (b % 8)))
                dots.emplace(g, GlyphRowNozzle(nFirst, rows, y), x + b);
    return dots;
}

inline bool Inked(CDataTransfer& t, int row, int x) {
    const long bit = x + 8L * t.m_nImageStart;
    return (t.m_ppRows[row][bit / 8] & (0x80 >> (bit % 8))) != 0;
}

class TestPrintTest : public TransferTest {
protected:
    ~TestPrintTest() override { objects.clear(); }

    // Loads the model, its task at the calibration resolution, and the glyphs.
    CGlobalParam& Model(const std::string& file) {
        CGlobalParam& p = Load(file);
        SetTask(p.CaliResolutionX, p.PrinterResolution);
        task.m_nPassIndex = 0;
        EXPECT_TRUE(glyphs.Load(stelmar_test::BinDir(), p.CaliResolutionX)) << glyphs.Error();
        return p;
    }

    // The test object of class T built up to its rows.
    template <class T>
    T& Build(double scale = 1.0) {
        auto object = std::make_unique<T>(&host, &task, scale, 0, &glyphs);
        T& t = *object;
        t.PreparePrint();
        t.InitTransfers(0.0);
        EXPECT_TRUE(t.LayoutError().empty()) << t.LayoutError();
        objects.push_back(std::move(object));
        return t;
    }

    // Draws pass p of every channel into fresh rows.
    static void DrawPass(CTestPrintBase& t, int pass) {
        for (int c = 0; c < static_cast<int>(t.m_pTransfers.size()); ++c) {
            t.Channel(c).ClearRows();
            t.DrawPassPattern(pass, c);
        }
    }

    FakeHost host{frame};
    GlyphSet glyphs;
    std::vector<std::unique_ptr<CTestPrintBase>> objects;
};
