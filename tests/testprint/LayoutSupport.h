#pragma once

// Layouts the sample models do not have, made from the sixteen heads of the
// eight-colour model: its head records renamed to more head groups.

#include <ostream>
#include <string>

#include "config/CGlobalParam.h"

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
