#pragma once

#include <string>
#include <vector>

// The program-wide settings of "stelmar.ini" and the name lists the store
// keeps beside them. Every number starts at 0; loading fills them.
struct SystemRecord {
    // "Test" beside the program: calibration-set files and the dated logs.
    std::string TestFolder;
    // Language codes by position ("CHS", "ENG", "TUR"), from [SYSTEM_LIST].
    std::vector<std::string> LanguageList;
    // Printer names of the model file in use, by position.
    std::vector<std::string> PrinterList;
    // Names of the model files ("*.ini") in the folder "cfg", sorted by name.
    std::vector<std::string> ModelFileNames;

    // [SYSTEM]
    int Language = 0;        // position in LanguageList of the user-interface language
    int Printer = 0;         // position of the selected printer in PrinterList
    std::string PrinterIni;  // model file in "cfg"; "0": the printers of "stelmar.ini"
    int IsDebug = 0;         // diagnostic lines in the dated logs
    int IsZoom = 0;          // handed to the RIP preview maker
    int IsAutoMaskGen = 0;
    int OfflineDebugMode = 0;  // operations allowed without a connected board
    int IsMakeLog = 0;         // band images of the pass loops
    int VersionSwitch = 0;     // command forms of the legacy USB board
    int IfShowMotinCtrl = 0;   // motion control page in the system settings
    int Turkey = 0;            // no Chinese language command in the System menu
    int PreviewDir = 0;
    int ShowWhitePreview = 0;  // previews show 0: the colour layer, 1: the white layer
    int FullCPUMode = 0;       // how the feather mask builder divides its work

    // Whole records compare equal when every field does (whether anything changed).
    bool operator==(const SystemRecord&) const = default;
};
