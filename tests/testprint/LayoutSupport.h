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
