#pragma once

// A pattern class printed through its family's own road up to the print and
// drawn dry, pass by pass, without a board, judged as the media would show
// it: every channel the class says it prints has ink and no other has any,
// no dot lies outside the job's columns or off a head's nozzles, every feed
// is a whole move forward, every label and number reads on its own on the
// media with every channel as it lands together and stands apart from its
// neighbours (GlyphMedia), and every horizontal vernier's brackets stand
// over their references (VernierBrackets.h).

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
#include "LayoutSupport.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "VernierBrackets.h"
#include "WarmRows.h"
#include "engine/TaskItem.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintRequest.h"

namespace dry_look {

// What was found wrong with one pattern on one layout.
using Faults = std::vector<std::string>;

using MakeFamily = std::unique_ptr<CTestFactroryBase> (*)(DryLook);

// Notes which channels are inked inside the image; the rows inked
// outside the job (left of its left strip or right of its right one).
// Every dot is drawn in the columns the channel's draw extent notes, and
// every column asked is drawn unless it lies off the heads' nozzles or
// off the row (both faults of their own; the sweep prints without
// strips): a channel with no columns has no ink, one with columns
// inside the job has ink there and none outside it. Only the others'
// rows are read.
inline long InkOf(CTestPrintBase& t, int channels, std::vector<char>* inked) {
    long outside = 0;
    std::vector<unsigned char> zeros;
    for (int c = 0; c < channels; ++c) {
        CDataTransfer& ch = t.Channel(c);
        const DrawExtent& e = ch.GetDrawExtent();
        if (!e.Inked() || ch.m_ppRows == nullptr) continue;
        const int from = ch.m_nImageStart, to = ch.m_nImageStart + ch.m_nLineBytes;
        const int leftStrip = from - ch.m_nLeftStripBytes;
        const int rightStrip = to + ch.m_nRightStripBytes;
        const long base = 8L * ch.m_nImageStart + ch.DrawShift();
        const bool inside = e.firstBit + base >= 8L * from && e.lastBit + base < 8L * to;
        char& ink = (*inked)[static_cast<std::size_t>(c)];
        if (inside && e.offNozzleDots == 0 && ch.m_nLeftStripBytes == 0 &&
            ch.m_nRightStripBytes == 0) {
            ink = 1;
            continue;
        }
        if (zeros.size() < static_cast<std::size_t>(ch.m_nRowBytes))
            zeros.assign(static_cast<std::size_t>(ch.m_nRowBytes), 0);
        for (int r = 0; r < ch.m_nBandRows; ++r) {
            const unsigned char* row = ch.m_ppRows[r];
            const auto any = [&](int a, int b) {
                return a < b &&
                       std::memcmp(row + a, zeros.data(), static_cast<std::size_t>(b - a)) != 0;
            };
            if (ink == 0 && any(from, to)) ink = 1;
            if (!inside && (any(0, leftStrip) || any(rightStrip, ch.m_nRowBytes))) ++outside;
        }
    }
    return outside;
}

// Draws every pass of the sized object and notes what is wrong; false
// when the print refuses the layout (with its message) before it builds
// anything. The pattern is drawn twice: the first time its passes over
// one another into the same rows, which are then read once, and the
// glyphs of every pass noted; the second time as the pass loop draws it
// (each channel's rows cleared before its own call, of them the rows
// under a glyph's box), every pass's rows laid on the media under the
// glyphs (GlyphMedia).
inline bool Look(CTestPrintBase& t, int type, Faults* faults) {
    // The rows, as the print makes them.
    t.PreparePrint();
    t.InitTransfers(0.0);
    if (!t.LayoutError().empty()) return false;
    WarmRows warm(t);
    const TaskItem& task = *t.m_pTask;
    const int channels = std::min(task.m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
    GlyphMedia media(t);
    std::vector<PlacedGlyph> placed;
    std::vector<char> inked(static_cast<std::size_t>(channels), 0);
    long outside = 0;
    // The columns drawn into each channel's rows in both rounds: all the
    // brackets judge must clear of them.
    std::vector<DrawExtent> drawn(static_cast<std::size_t>(channels));
    for (int round = 0; round < 2; ++round) {
        long pulses = 0;
        for (int c = 0; c < channels; ++c)
            drawn[static_cast<std::size_t>(c)].Merge(t.Channel(c).GetDrawExtent());
        for (auto& ch : t.m_pTransfers) ch->ResetDrawExtent();
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            placed.clear();
            const long fed = media.RowsOfPulses(pulses);
            const bool draw = round == 0 || media.Meets(fed);
            for (int c = 0; c < channels && draw; ++c) {
                t.Channel(c).SetGlyphLog(round == 0 ? &placed : nullptr);
                // Of the rows the pass loop clears, those read.
                if (round == 1) media.ClearRowsRead(c, fed);
                t.DrawPassPattern(pass, c);
            }
            if (round == 0) {
                media.NoteGlyphs(placed, pass, fed);
            } else {
                media.LayPass(fed);
            }
            const int step = t.GetPassStep(pass);
            // Every feed is a whole move forward (or the Y motor's move).
            if (round == 0 && step < 0 && step != CTestPrintBase::kYMotorMoveStep)
                faults->push_back("pass " + std::to_string(pass) + " feeds " +
                                  std::to_string(step) + " rows");
            pulses += t.PassStepToDevice(step);
        }
        // The passes drawn over one another (drawing only adds dots), so
        // that the rows are read once whatever the pass count.
        if (round == 0) {
            outside = InkOf(t, channels, &inked);
            media.Seal();
        }
    }
    for (int c = 0; c < channels; ++c) {
        t.Channel(c).SetGlyphLog(nullptr);
        drawn[static_cast<std::size_t>(c)].Merge(t.Channel(c).GetDrawExtent());
        warm.Drew(t.Channel(c), drawn[static_cast<std::size_t>(c)]);
    }
    for (const std::string& f : media.Faults()) faults->push_back(f);

    // The channels the class's table says it prints have ink, the others
    // none.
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
    if (e.Inked() && (e.firstBit + t.DrawShiftBits() < 0 || e.lastBit + t.DrawShiftBits() >= columns))
        faults->push_back("columns " + std::to_string(e.firstBit + t.DrawShiftBits()) + " to " +
                          std::to_string(e.lastBit + t.DrawShiftBits()) + " of a job of " +
                          std::to_string(columns));
    // A vernier reads only where every tested head's brackets stand over
    // the reference ticks they are read against.
    if (type == kTestHorizontal)
        for (const std::string& f : VernierBracketFaults(t, nullptr, &drawn)) faults->push_back(f);
    return true;
}

using ::AsTestPrintThreadLeavesIt;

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
        Look(t, type, &out.faults);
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
