#pragma once

// A pattern class printed through its family's own road up to the print and
// drawn dry, pass by pass, without a board, judged as the media would show
// it: every channel the class says it prints has ink and no other has any,
// no dot lies outside the job's columns or off a head's nozzles, every feed
// is a whole move forward, and every label and number reads on its own on
// the media with every channel as it lands together and stands apart from
// its neighbours (GlyphMedia).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DryFactory.h"
#include "GlyphMedia.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "engine/TaskItem.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintRequest.h"

namespace dry_look {

// What was found wrong with one pattern on one layout.
using Faults = std::vector<std::string>;

using MakeFamily = std::unique_ptr<CTestFactroryBase> (*)(DryLook);

// Notes which channels are inked inside the image; the rows inked outside
// the job (left of its left strip or right of its right one).
inline long InkOf(CTestPrintBase& t, int channels, std::vector<char>* inked) {
    long outside = 0;
    std::vector<unsigned char> zeros;
    for (int c = 0; c < channels; ++c) {
        CDataTransfer& ch = t.Channel(c);
        const int from = ch.m_nImageStart, to = ch.m_nImageStart + ch.m_nLineBytes;
        const int leftStrip = from - ch.m_nLeftStripBytes;
        const int rightStrip = to + ch.m_nRightStripBytes;
        if (zeros.size() < static_cast<std::size_t>(ch.m_nRowBytes))
            zeros.assign(static_cast<std::size_t>(ch.m_nRowBytes), 0);
        for (int r = 0; r < ch.m_nBandRows; ++r) {
            const unsigned char* row = ch.m_ppRows[r];
            const auto any = [&](int a, int b) {
                return a < b &&
                       std::memcmp(row + a, zeros.data(), static_cast<std::size_t>(b - a)) != 0;
            };
            char& ink = (*inked)[static_cast<std::size_t>(c)];
            if (ink == 0 && any(from, to)) ink = 1;
            if (any(0, leftStrip) || any(rightStrip, ch.m_nRowBytes)) ++outside;
        }
    }
    return outside;
}

// Draws every pass of the sized object and notes what is wrong. The pattern
// is drawn twice: the first time its passes over one another into the same
// rows, which are then read once, and the glyphs of every pass noted; the
// second time as the pass loop draws it (each channel's rows cleared before
// its own call, of them the rows under a glyph's box), every pass's rows
// laid on the media under the glyphs.
inline void Look(CTestPrintBase& t, Faults* faults) {
    t.PreparePrint();
    t.InitTransfers(0.0);
    if (!t.LayoutError().empty()) return;  // the engine refuses it with its message
    const TaskItem& task = *t.m_pTask;
    const int channels = std::min(task.m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
    GlyphMedia media(t);
    std::vector<PlacedGlyph> placed;
    std::vector<char> inked(static_cast<std::size_t>(channels), 0);
    long outside = 0;
    for (int round = 0; round < 2; ++round) {
        long pulses = 0;
        for (auto& ch : t.m_pTransfers) ch->ResetDrawExtent();
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            placed.clear();
            const long fed = media.RowsOfPulses(pulses);
            const bool draw = round == 0 || media.Meets(fed);
            for (int c = 0; c < channels && draw; ++c) {
                t.Channel(c).SetGlyphLog(round == 0 ? &placed : nullptr);
                if (round == 1) media.ClearRowsRead(c, fed);
                t.DrawPassPattern(pass, c);
            }
            if (round == 0)
                media.NoteGlyphs(placed, pass, fed);
            else
                media.LayPass(fed);
            const int step = t.GetPassStep(pass);
            if (round == 0 && step < 0 && step != CTestPrintBase::kYMotorMoveStep)
                faults->push_back("pass " + std::to_string(pass) + " feeds " +
                                  std::to_string(step) + " rows");
            pulses += t.PassStepToDevice(step);
        }
        if (round == 0) {
            outside = InkOf(t, channels, &inked);
            media.Seal();
        }
    }
    for (int c = 0; c < channels; ++c) t.Channel(c).SetGlyphLog(nullptr);
    for (const std::string& f : media.Faults()) faults->push_back(f);
    for (int c = 0; c < channels; ++c) {
        const bool prints = t.PrintsChannel(c);
        if (prints && !inked[static_cast<std::size_t>(c)])
            faults->push_back("channel " + std::to_string(c) + " has no ink");
        if (!prints && inked[static_cast<std::size_t>(c)])
            faults->push_back("channel " + std::to_string(c) + " inked, though said blank");
    }
    if (outside > 0) faults->push_back(std::to_string(outside) + " rows inked outside the job");
    DrawExtent e;
    for (auto& ch : t.m_pTransfers) e.Merge(ch->GetDrawExtent());
    const long columns = 8L * task.m_nBytesPerRow;
    if (e.offNozzleDots > 0)
        faults->push_back(std::to_string(e.offNozzleDots) + " dots off the heads' nozzles");
    if (e.Inked() &&
        (e.firstBit + t.DrawShiftBits() < 0 || e.lastBit + t.DrawShiftBits() >= columns))
        faults->push_back("columns " + std::to_string(e.firstBit + t.DrawShiftBits()) + " to " +
                          std::to_string(e.lastBit + t.DrawShiftBits()) + " of a job of " +
                          std::to_string(columns));
}

// The outcome of one class on the layout in the store.
struct Outcome {
    bool served = false, printed = false;
    Faults faults;
};

// Prints the type through the family's own road, drawn dry (the store as
// the test-print thread leaves it, without a board).
inline Outcome PrintDry(MakeFamily make, int type, FakeHost& host) {
    Outcome out;
    auto factory = make([&](CTestPrintBase& t) {
        out.printed = true;
        Look(t, &out.faults);
    });
    if (!factory->Serves(type)) return out;
    out.served = true;
    factory->m_strGlyphFolder = stelmar_test::BinDir();
    host.messages.clear();
    factory->PrintTest(&host, type, -1, -1, -1, -1);
    if (!out.printed && host.messages.empty()) out.faults.push_back("refused without a message");
    return out;
}

}  // namespace dry_look
