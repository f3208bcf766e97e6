#pragma once

// A program folder with one printer "P" whose settings live in "stelmar.ini",
// a fresh store per test, and the message boxes recorded instead of shown.

#include <string>
#include <vector>

#include "config/CIniFile.h"
#include "config/StoreHome.h"
#include "platform/MessageBox.h"

class CaliDialogHome : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        home.Write("stelmar.ini",
                   IniText({"[SYSTEM]", "Language=0", "PrinterIni=0", "[SYSTEM_LIST]",
                            "PrinterList=P", "[P]", "ColorNo=4", "GroupNo=2", "HeadHoleNo=512"}));
        store = &Store();
        previousBoxes = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                return platform::DefaultAnswer(flags);
            });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(previousBoxes);
        StoreHome::TearDown();
    }

    // A value of printer P as the settings file holds it now ([P], or [P_LIST]
    // for the lists).
    std::string SavedValue(const std::string& key, const std::string& section = "P") {
        CIniFile file("stelmar.ini");
        return file.GetString(section, key);
    }
    std::string LastBox() const { return boxes.empty() ? std::string() : boxes.back(); }

    CGlobalParam* store = nullptr;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBoxes;
};
