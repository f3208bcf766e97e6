#pragma once

// What the Konica family's tests share: a head layout by group count and
// largest head level, and readable differences of drawn dot sets.

#include <string>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"

// GroupNo g with levels 0 .. level: the heads of one level interleave by
// their print order, the levels follow each other.
inline void SetLayout(CGlobalParam& p, int groups, int level) {
    p.GroupNo = groups;
    const int perLevel = groups / (level + 1) > 0 ? groups / (level + 1) : 1;
    const auto heads = static_cast<std::size_t>(p.ColorNo * groups);
    p.HeadLevelList.assign(heads, 0);
    p.HeadPrintInkOrder.assign(heads, 0);
    p.HeadArrayOrder.assign(heads, "");
    p.HeadHoriPosList.assign(heads, 0.0);
    p.MergeBit.assign(2 * heads, -1);
    for (std::size_t h = 0; h < heads; ++h) {
        const int c = static_cast<int>(h) / groups;
        const int g = static_cast<int>(h) % groups;
        p.HeadLevelList[h] = std::min(g / perLevel, level);
        p.HeadPrintInkOrder[h] = g % perLevel;
        p.HeadArrayOrder[h] = std::to_string(c) + "," + std::to_string(g);
        p.HeadHoriPosList[h] = 22.5 * static_cast<double>(h);
        p.MergeBit[2 * h + 1] = static_cast<int>(h);
    }
    p.InvalidateLookupCaches();
}

// The dots one set has and the other has not, at most a few of each.
inline std::string DotDifference(const std::set<Dot>& got, const std::set<Dot>& want) {
    std::string out;
    const auto list = [&](const std::set<Dot>& a, const std::set<Dot>& b, const char* what) {
        int shown = 0;
        std::size_t count = 0;
        for (const Dot& d : a) {
            if (b.count(d)) continue;
            ++count;
            if (shown++ < 8)
                out += std::string(what) + " (" + std::to_string(std::get<0>(d)) + "," +
                       std::to_string(std::get<1>(d)) + "," + std::to_string(std::get<2>(d)) + ")\n";
        }
        out += std::string(what) + " total " + std::to_string(count) + "\n";
    };
    list(got, want, "extra");
    list(want, got, "missing");
    return out;
}
