#pragma once

// A program folder whose "stelmar.ini" selects printer "P" of the model file
// "cfg/m.ini"; each test gives the lines of [P] and [P_LIST] and loads the
// store through the whole load order.

#include <string>
#include <vector>

#include "StoreHome.h"
#include "config/CIniFile.h"

class ModelFileTest : public StoreHome {
protected:
    using Lines = std::vector<std::string>;

    // Writes the model file and loads a fresh store from it.
    CGlobalParam& Load(const Lines& printerLines, const Lines& listLines = {}) {
        WriteModel(printerLines, listLines);
        CGlobalParam::DestroyInstance();
        return Store();
    }

    void WriteModel(const Lines& printerLines, const Lines& listLines) {
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "PrinterIni=m.ini"}));
        std::string text = "[SYSTEM_LIST]\r\nPrinterList=P\r\n[P]\r\n";
        for (const std::string& line : printerLines) text += line + "\r\n";
        text += "[P_LIST]\r\n";
        for (const std::string& line : listLines) text += line + "\r\n";
        home.Write("cfg/m.ini", text);
    }

    // A value of the model file as it stands on disk.
    std::string FileValue(const std::string& section, const std::string& key) {
        CIniFile file("cfg/m.ini");
        return file.GetString(section, key);
    }
};
