#pragma once

// A store with one printer "P" and a model file of the test's own lines, read
// through the per-head, media, ink and calibration entry points alone. Each
// test sets the counts those keys depend on (heads, combinations, passes).

#include <memory>
#include <string>
#include <vector>

#include "StoreHome.h"
#include "config/CIniFile.h"
#include "platform/MessageBox.h"

class HeadCaliTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        home.Write("stelmar.ini",
                   IniText({"[SYSTEM]", "PrinterIni=0", "[SYSTEM_LIST]", "PrinterList=P"}));
        store = &Store();
        store->ClearHeadCaliLists();
        previousBox = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(previousBox);
        StoreHome::TearDown();
    }

    // The model file "cfg/m.ini" with the given lines of [P] and [P_LIST].
    CIniFile& Model(const std::vector<std::string>& printerLines,
                    const std::vector<std::string>& listLines) {
        std::string text = "[P]\r\n";
        for (const std::string& line : printerLines) text += line + "\r\n";
        text += "[P_LIST]\r\n";
        for (const std::string& line : listLines) text += line + "\r\n";
        home.Write("cfg/m.ini", text);
        file = std::make_unique<CIniFile>("cfg/m.ini");
        return *file;
    }

    // N = groups x colours heads, C = speeds x resolutions, P = passes.
    void SetCounts(int groups, int colours, int speeds = 1, int resolutions = 1, int passes = 1) {
        store->GroupNo = groups;
        store->ColorNo = colours;
        store->SpeedDisplayList.assign(static_cast<size_t>(speeds), "s");
        store->HoriPrintResolutionList.assign(static_cast<size_t>(resolutions), "720");
        store->ToTalPassList.assign(static_cast<size_t>(passes), "2");
    }

    std::string ModelValue(const std::string& section, const std::string& key) {
        return file->GetString(section, key);
    }

    CGlobalParam* store = nullptr;
    std::unique_ptr<CIniFile> file;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBox;
};
