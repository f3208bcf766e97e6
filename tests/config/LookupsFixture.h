#pragma once

// A store loaded from an almost empty program folder, with its lists emptied:
// each lookup test fills in only the fields the lookup reads.

#include <string>
#include <vector>

#include "StoreHome.h"

class LookupsTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        home.Write("stelmar.ini", IniText({"[SYSTEM]"}));
        store = &Store();
        store->ClearLists();
    }

    // HeadArrayOrder of a full layout: group by group, channel by channel, so
    // head g * colours + c is channel c of group g.
    static std::vector<std::string> FullLayout(int colours, int groups) {
        std::vector<std::string> entries;
        for (int g = 0; g < groups; ++g) {
            for (int c = 0; c < colours; ++c) {
                entries.push_back(std::to_string(c) + "," + std::to_string(g));
            }
        }
        return entries;
    }

    CGlobalParam* store = nullptr;
};
