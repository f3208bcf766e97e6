#pragma once

// A program folder for the "SYSTEM" sheet's tests: five sample model files of
// the project (a fixed set, so that new samples leave the lists alone) and a "stelmar.ini" that lists one printer of its own, a Ricoh
// Gen6 machine with 4 colours in 2 groups, before those of "cfg". The store
// is made afresh for each test and destroyed after it.

#include <filesystem>
#include <string>

#include "config/CGlobalParam.h"
#include "config/StoreHome.h"
#include "platform/MessageBox.h"
#include "TestPaths.h"

class MachineSheetHome : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(home.PathOf("cfg"));
        for (const char* name : {"KM1024i_8C.ini", "KM512_UVUSB.ini", "KyoceraKJ4A_CMYK.ini",
                                 "Polaris512_CMYKW.ini", "RicohGen5_CMYK2WV.ini"})
            fs::copy_file(fs::path(stelmar_test::SourceDir()) / "resources/cfg" / name,
                          fs::path(home.PathOf("cfg")) / name);
        home.Write("stelmar.ini", SystemIni("KM1024i_8C.ini", 0));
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

    static std::string SystemIni(const std::string& printerIni, int printer) {
        return IniText({"[SYSTEM]", "Language=0", "Printer=" + std::to_string(printer),
                        "PrinterIni=" + printerIni, "IfShowMotinCtrl=1", "[SYSTEM_LIST]",
                        "LanguageList=CHS&ENG&TUR", "PrinterList=LOCAL-G6", "[LOCAL-G6]",
                        "PrintVer=3", "OutputInterface=UV_PCIE_V3", "ColorNo=4", "GroupNo=2",
                        "OutputBitWidth=32", "HeadManufacturer=Ricoh Gen6", "OneDropVol=7pl",
                        "[LOCAL-G6_LIST]", "StripWidthList=10"});
    }

    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBoxes;
};
