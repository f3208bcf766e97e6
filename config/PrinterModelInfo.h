#pragma once

#include <string>

// One printer as the printer choice shows it.
struct PrinterModelInfo {
    std::string PrinterName;
    // PrinterSeries of the printer's section; when empty, the name cut before
    // its first digit, "-" or "_".
    std::string PrinterSeries;
    std::string HeadManufacturer;  // "N/A" when empty
    std::string OneDropVol;        // "N/A" when empty
    int ColorCount = 0;            // colours, white counted once
    int HeadCount = 0;             // GroupNo x ColorNo
    int WhiteHeadNo = 0;
    std::string ModelFile;  // model file in "cfg", or "0" for "stelmar.ini"
    int Position = 0;       // position in that file's PrinterList
};
