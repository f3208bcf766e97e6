#pragma once

// The sample printer models the program ships, and the board stand-in as it
// plays one of them: the board the model names (its cards, or its USB board
// of either protocol).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "TestPaths.h"

namespace sample_model_test {

// A model file's name as a test name may carry it.
inline std::string ModelName(const std::string& file) {
    std::string name = file.substr(0, file.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Every sample model file the program ships (from the sources, which the
// build copies beside the program), by name.
inline std::vector<std::string> SampleModelFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(stelmar_test::SourceDir() + "/resources/cfg", ec))
        if (entry.path().extension() == ".ini") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The model chosen as the system settings choose one: the program, started
// afterwards, starts with it.
inline void ChooseSampleModel(const std::string& file) {
    CGlobalParam& chosen = *CGlobalParam::GetInstance();
    chosen.PrinterIni = file;
    chosen.Printer = 0;
    chosen.SaveSystemParam();
    CGlobalParam::DestroyInstance();
}

// The stand-in's options for the board the model of the store names, in the
// device folder given: its USB board, or its cards.
inline boardsim::BoardSimOptions SampleStandInOptions(const CGlobalParam& p, const boardsim::SimMachine& machine,
                                                      const std::string& deviceFolder) {
    boardsim::BoardSimOptions options;
    options.deviceFolder = deviceFolder;
    if (p.OutputInterface == "UV_USB" || p.OutputInterface == "UV_USB_V3") {
        options.usb = p.OutputInterface == "UV_USB" ? boardsim::SimUsbProtocol::Legacy
                                                    : boardsim::SimUsbProtocol::Frames;
    } else {
        options.deviceNumbers = {0, 1};
        options.servedCards = machine.cards;
    }
    return options;
}

}  // namespace sample_model_test
