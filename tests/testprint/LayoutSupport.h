#pragma once

// Layouts the sample models do not have, made from the sixteen heads of the
// eight-colour model: its head records renamed to more head groups.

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
