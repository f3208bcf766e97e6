#pragma once

// Layouts the sample models do not have: the sixteen heads of the
// eight-colour model renamed to more head groups (GridLayout), or any sample
// model grown to another head layout of its kind (ModelLayout).

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"

// The store as the test-print thread leaves it, without a board
// (the sweeps draw their patterns dry).
inline void AsTestPrintThreadLeavesIt(CGlobalParam& p) {
    p.WhiteHeadPrintStyle = 0;
    p.WhiteRowMode = 0;
    p.OfflineDebugMode = 1;
    p.IsMakeLog = 0;
}

// `colours` channels of `groups` head groups (colours x groups <= 16); each
// head's print order is its group, so the groups take turns on the rows.
inline void RenameHeads(CGlobalParam& p, int colours, int groups) {
    const int heads = colours * groups;
    p.ColorNo = colours;
    p.GroupNo = groups;
    for (int h = 0; h < heads; ++h) {
        const auto u = static_cast<std::size_t>(h);
        p.HeadArrayOrder[u] = std::to_string(h / groups) + "," + std::to_string(h % groups);
        p.HeadPrintInkOrder[u] = h % groups;
        p.HeadLevelList[u] = 0;
    }
    p.HeadArrayOrder.resize(static_cast<std::size_t>(heads));
    p.HeadLevelList.resize(static_cast<std::size_t>(heads));
}

// `colours` channels of `groups` head groups for up to 32 heads: the head
// lists grow past the model's sixteen heads with the same pattern (merge
// pairs of neighbours, one data bit a head, every head printing).
inline void GrowHeads(CGlobalParam& p, int colours, int groups) {
    const int heads = colours * groups;
    const auto n = static_cast<std::size_t>(heads);
    p.HeadArrayOrder.resize(n);
    p.HeadPrintInkOrder.resize(n);
    p.HeadLevelList.resize(n);
    p.HeadHoriPosList.resize(n);
    p.HeadVerPosList.resize(n);
    p.IsPrinted.resize(n);
    p.JetTemp.resize(n);
    p.MergeBit.resize(2 * n);
    RenameHeads(p, colours, groups);
    for (int h = 0; h < heads; ++h) {
        const auto u = static_cast<std::size_t>(h);
        p.HeadHoriPosList[u] = 18.0 * h;
        p.HeadVerPosList[u] = 0;
        p.IsPrinted[u] = 1;
        p.MergeBit[2 * u] = h ^ 1;
        p.MergeBit[2 * u + 1] = h;
    }
    p.InvalidateLookupCaches();
}

// Puts the groups of every channel on `levels` head levels (GroupNo a
// multiple of it), as the levelled models stand: the first GroupNo / levels
// groups at level 0, the next ones at level 1, and so on, each level's
// groups taking the print orders 0 .. GroupNo / levels - 1 on its rows.
inline void SetHeadLevels(CGlobalParam& p, int levels) {
    const int perLevel = p.GroupNo / levels;
    const int heads = p.ColorNo * p.GroupNo;
    p.HeadLevelList.resize(static_cast<std::size_t>(heads));
    p.HeadPrintInkOrder.resize(static_cast<std::size_t>(heads));
    for (int h = 0; h < heads; ++h) {
        const int g = h % p.GroupNo;
        p.HeadLevelList[static_cast<std::size_t>(h)] = g / perLevel;
        p.HeadPrintInkOrder[static_cast<std::size_t>(h)] = g % perLevel;
    }
    p.InvalidateLookupCaches();
}

// A grid layout the model's heads are renamed to, as the pattern sweep makes
// it (no colours: the model's own layout). Every white and varnish channel
// is in use: the model's own count of whites in use (two) would leave the
// conversion skipping the varnish channels above them, and the media
// without their lines.
struct GridLayout {
    int colours = 0, groups = 0, levels = 1, whites = 0, whitePos = 0, nozzles = 0;
    void ApplyTo(CGlobalParam& p) const {
        if (colours == 0) return;
        GrowHeads(p, colours, groups);
        if (levels > 1) SetHeadLevels(p, levels);
        p.WhiteColorNo = whites;
        p.NumOfWhiteInUse = whites;
        p.WhiteHeadVerPos = whitePos;
        p.HeadHoleNo = nozzles;
        p.InvalidateLookupCaches();
    }

    std::string Name() const {
        return std::to_string(colours) + "x" + std::to_string(groups) + "on" +
               std::to_string(levels) + "_" + std::to_string(whites) + "W" +
               std::to_string(whitePos) + "_" + std::to_string(nozzles);
    }
};

inline void PrintTo(const GridLayout& l, std::ostream* os) { *os << l.Name(); }

// A head layout a printer model file can hold, made from a sample model as
// its base: the base's heads, board, resolution and dot depth, with
// `colours` channels (the last `whites` of them white) of `groups` head
// groups on `levels` head levels, heads of `nozzles` nozzles, and the white
// heads in the colour heads' row (whitePos 0), a head behind them (1) or a
// head in front of them (-1), and `whiteRows` rows (of the calibration)
// further behind (a white row set a little off the colours', as a model
// file may hold it: WhiteHeadVerPos 1). The base's head positions carry over as the
// base has them: its distance between neighbouring groups and between
// channels (wider when more groups stand between two channels than the base
// has room for); each head takes the vertical offset, vertical error and
// horizontal calibration of the base's head of the same role (channel of its
// kind, group). Data bits follow the base's board: one a head (two for a
// Kyocera head, whose second nozzle half takes the next one; merge pairs of
// neighbours where the base merges). A layout whose heads the base's board
// cannot carry is refused by the print, with its message.
struct ModelLayout {
    std::string model;  // the base model's file
    int colours = 0;    // 0: the base as it stands
    int groups = 0, levels = 1, whites = 0, whitePos = 0, nozzles = 0;
    int whiteRows = 0;

    bool Grown() const { return colours > 0; }

    void ApplyTo(CGlobalParam& p) const {
        if (!Grown()) return;
        const int baseColours = std::max(p.ColorNo, 1), baseGroups = std::max(p.GroupNo, 1);
        const int baseWhites = std::clamp(p.WhiteColorNo, 0, baseColours - 1);
        const int baseInks = baseColours - baseWhites, inks = colours - whites;
        const auto pos = [&](int c, int g) {
            const int h = p.FindHeadIndex(c, g);
            return h >= 0 && h < static_cast<int>(p.HeadHoriPosList.size())
                       ? p.HeadHoriPosList[static_cast<std::size_t>(h)]
                       : 0.0;
        };
        const double groupPitch = baseGroups > 1 ? pos(0, 1) - pos(0, 0) : 0.0;
        double channelPitch = baseColours > 1 ? pos(1, 0) - pos(0, 0) : groupPitch * baseGroups;
        channelPitch = std::max(channelPitch, groupPitch * groups);
        bool merges = false;
        for (std::size_t i = 0; i < p.MergeBit.size(); i += 2)
            merges = merges || p.MergeBit[i] >= 0;
        const bool kyocera = p.HeadManufacturer == "Kyocera-KJ4A";

        // The base's head of the same role as (c, g).
        const auto baseHead = [&](int c, int g) {
            int cb = c % baseInks;
            if (c >= inks)
                cb = baseWhites > 0 ? baseInks + (c - inks) % baseWhites : c % baseColours;
            return p.FindHeadIndex(cb, g % baseGroups);
        };
        const int heads = colours * groups;
        const auto n = static_cast<std::size_t>(heads);
        std::vector<int> from(n);
        for (int h = 0; h < heads; ++h)
            from[static_cast<std::size_t>(h)] = baseHead(h / groups, h % groups);
        const auto carried = [&](const auto& list, auto blank) {
            std::vector<decltype(blank)> out(n, blank);
            for (std::size_t h = 0; h < n; ++h)
                if (from[h] >= 0 && static_cast<std::size_t>(from[h]) < list.size())
                    out[h] = list[static_cast<std::size_t>(from[h])];
            return out;
        };
        auto verPos = carried(p.HeadVerPosList, 0.0);
        auto jetTemp = carried(p.JetTemp, 0);
        p.VerOffset = carried(p.VerOffset, 0);
        p.VerErr = carried(p.VerErr, 0);
        for (auto& table : p.HoriPositiveErr) table = carried(table, int32_t{0});
        for (auto& table : p.HoriNagetiveErr) table = carried(table, int32_t{0});

        GrowHeads(p, colours, groups);
        p.HeadVerPosList = std::move(verPos);
        p.JetTemp = std::move(jetTemp);
        for (int h = 0; h < heads; ++h) {
            const auto u = static_cast<std::size_t>(h);
            p.HeadHoriPosList[u] = (h / groups) * channelPitch + (h % groups) * groupPitch;
            p.MergeBit[2 * u] = merges ? h ^ 1 : -1;
            p.MergeBit[2 * u + 1] = kyocera ? 2 * h : h;
        }
        p.VoltCorrectionValue.assign(n, 1.0);
        if (levels > 1) SetHeadLevels(p, levels);
        p.WhiteColorNo = whites;
        p.NumOfWhiteInUse = whites;
        p.WhiteHeadVerPos = whitePos * nozzles + whiteRows;
        p.HeadHoleNo = nozzles;
        p.PreBlankHoleNo = p.PostBlankHoleNo = 0;
        p.InvalidateLookupCaches();
    }

    std::string Name() const {
        std::string base = model.substr(0, model.rfind(".ini"));
        if (!Grown()) return base;
        return base + " as " + std::to_string(colours) + "ch x " + std::to_string(groups) +
               "g on " + std::to_string(levels) + " level(s), " + std::to_string(whites) +
               "W pos " + std::to_string(whitePos) +
               (whiteRows != 0 ? " + " + std::to_string(whiteRows) + " row(s)" : "") + ", " +
               std::to_string(nozzles) + " nozzles";
    }
};

inline void PrintTo(const ModelLayout& l, std::ostream* os) { *os << l.Name(); }
