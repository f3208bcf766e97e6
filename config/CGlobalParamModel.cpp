// Reading and saving the printer model file.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <string>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ModelKeyOrder.h"
#include "config/ModelKeys.h"
#include "config/ParamKey.h"
#include "config/ValueHelpers.h"

using model_keys::LoadRun;

namespace {

// Reads the keys of one run of the load order.
void ReadRun(CCfgFile& file, CGlobalParam& store, const std::string& printer, LoadRun run) {
    for (const char* name : model_keys::LoadRunKeys(run)) {
        if (const ParamKey* key = model_keys::Find(name)) ReadParamKey(file, *key, store, printer);
    }
}

// ---- derived values, in the order the loader computes them ----------------------

// The controller of a board of odd generation switches the UV lamps itself.
void LampControlByBoard(CGlobalParam& p) {
    if (p.PrintVer % 2 != 0) p.UVLampCtrl = 1;
}

// White channels in use never outnumber the white channels; without white
// channels nothing white is printed and the white heads sit in the colour row.
void FixWhiteChannels(CGlobalParam& p) {
    if (p.NumOfWhiteInUse > p.WhiteColorNo) p.NumOfWhiteInUse = p.WhiteColorNo;
    if (p.WhiteColorNo == 0) {
        p.IfPrintWhite = 0;
        p.WhiteHeadVerPos = 0;
    }
}

// Colour-white-colour rows exclude the white-colour-varnish rows and print
// white in style 4; white-colour-varnish rows with white style 1 print in
// reverse.
void FixHeadRowModes(CGlobalParam& p) {
    if (p.PrintHeadRowCWCMode == 1 && p.PrintHeadRowWCVMode == 1) p.PrintHeadRowWCVMode = 0;
    const bool reverse =
        p.PrintHeadRowWCVMode == 1 && p.IfPrintWhite == 1 && p.WhiteHeadPrintStyle == 1;
    p.IsReversePrint = reverse ? 1 : 0;
    p.WhiteRowMode = p.IsReversePrint;
    if (p.PrintHeadRowCWCMode == 1) p.WhiteHeadPrintStyle = 4;
}

// The smallest allowed X origin (the start of the printable travel,
// [MaxOrigin, MaxOrigin + MaxPrintWidth]) leaves room for the sensor distance
// and the acceleration; the X origin comes from the key its style names.
void ReadOrigin(CCfgFile& file, CGlobalParam& p, const std::string& printer) {
    const long long least = static_cast<long long>(p.HeadToSensorDist) + p.MaxAccDist;
    if (p.MaxOrigin < least) p.MaxOrigin = static_cast<int>(std::min<long long>(least, INT32_MAX));

    if (p.OriginPrintStyle == 0) {
        ReadParamKey(file, *model_keys::Find("OriginPos"), p, printer);
        if (p.RollerFlatIfInstall == 1) {
            p.OriginPos =
                p.RollerFlatMode == 1 ? p.RollerFlat_RollerOriginPosX : p.RollerFlat_FlatOriginPosX;
        }
    } else if (p.OriginPrintStyle == 1) {
        p.OriginPos = ClampDouble(file.GetDouble(printer, "MediaPos"), 0.0, 99999999.0, 0.0);
    }
}

// Without a board generation that knows them, the jet voltages are not read:
// the lists stay empty and the limits keep what they held.
void ReadJetVoltages(CCfgFile& file, CGlobalParam& p, const std::string& printer) {
    if (p.PrintVer >= 3) {
        ReadRun(file, p, printer, LoadRun::JetVoltages);
    } else {
        p.Voltage.clear();
        p.VoltageLowA.clear();
        p.VoltageLowB.clear();
    }
}

// Speed choices of the current print mode. A lookup that fails on a damaged
// model file leaves the choices as they are instead of ending the load.
void LoadSpeedChoices(CGlobalParam& p) {
    try {
        p.LoadSpeedListForPrintMode();
    } catch (const std::exception&) {
    }
}

// The six-group layouts with two white channels in one row print white in style 4.
void FixSixGroupWhite(CGlobalParam& p) {
    if (p.IsSixGroupWhiteLayout(true)) p.WhiteHeadPrintStyle = 4;
}

// ---- saving ------------------------------------------------------------------------

bool RunSaveSteps(CGlobalParam& p, CCfgFile& file, std::span<const model_keys::SaveStep> steps) {
    const std::string printer = p.CurrentPrinterName();
    if (printer.empty()) return false;
    using Kind = model_keys::SaveStep::Kind;
    for (const model_keys::SaveStep& step : steps) {
        switch (step.kind) {
            case Kind::ModelKey:
                if (const ParamKey* key = model_keys::Find(step.name)) {
                    ParamKey written = *key;
                    if (step.saveAs != nullptr) written.name = step.saveAs;
                    WriteParamKey(file, written, p, printer);
                }
                break;
            case Kind::HeadCaliKey:
                p.SaveHeadCaliKey(file, printer, step.name);
                break;
            case Kind::HeadCaliBlock:
                (p.*step.block)(file, printer);
                break;
            case Kind::StoreFix:
                step.fix(p);
                break;
        }
    }
    return true;
}

}  // namespace

bool CGlobalParam::LoadPrinterParam(CCfgFile& file) {
    const std::string printer = CurrentPrinterName();

    // Print-mode lists and the lists read with them; Resolution with
    // ResolutionX and ResolutionY.
    ReadRun(file, *this, printer, LoadRun::PrintModeLists);

    // Scalar keys of the printer's section. PurgeAlternation starts at 0, the
    // blank nozzles are bounded by HeadHoleNo and PrintTypeID by the print
    // modes as their keys are read.
    ReadRun(file, *this, printer, LoadRun::ScalarsToUvVersion);
    LampControlByBoard(*this);
    // PassCoverNum is read only while white is printed.
    ReadRun(file, *this, printer, LoadRun::ScalarsToHotFolder);
    FixWhiteChannels(*this);
    // The head texts take their defaults, AdjustHoleNo its bound.
    ReadRun(file, *this, printer, LoadRun::ScalarsToRowModes);
    FixHeadRowModes(*this);
    LoadCalibrationScalars(file, printer);
    ReadOrigin(file, *this, printer);

    // Lists of the list section, with the few keys of the printer's section
    // that belong to them.
    ReadRun(file, *this, printer, LoadRun::Temperature);
    ReadJetVoltages(file, *this, printer);
    ReadRun(file, *this, printer, LoadRun::VoltageChannels);
    LoadHeadLists(file, printer);
    LoadMediaLists(file, printer);
    LoadCalibrationLists(file, printer);
    LoadMergeBitAndFeather(file, printer);
    KeepFeatherLinesOnHeads(file, printer);
    LoadInkLists(file, printer);

    // Motion scale factors, motor and compensation keys.
    ReadRun(file, *this, printer, LoadRun::MotorScales);
    LoadSpeedChoices(*this);
    ReadRun(file, *this, printer, LoadRun::MotorCompensation);
    LoadTestPicSwitch(file, printer);

    FixSixGroupWhite(*this);
    return true;
}

bool CGlobalParam::SavePrinterParam(CCfgFile& file) {
    return RunSaveSteps(*this, file, model_keys::PrinterSaveSteps());
}

bool CGlobalParam::SaveHardwareParam(CCfgFile& file) {
    return RunSaveSteps(*this, file, model_keys::HardwareSaveSteps());
}

bool CGlobalParam::SaveListParam(CCfgFile& file) {
    return RunSaveSteps(*this, file, model_keys::ListSaveSteps());
}

bool CGlobalParam::LoadSpeedListForPrintMode() {
    if (PrintTypeID < 0 || static_cast<size_t>(PrintTypeID) >= PrintTypeParamList.size()) {
        return false;
    }
    if (PrintTypeParamList[static_cast<size_t>(PrintTypeID)].find_first_not_of(',') ==
        std::string::npos) {
        return false;
    }
    int resolutionIndex = -1;
    int passIndex = 0;
    int third = 0;
    ParsePrintModeEntry(PrintTypeID, resolutionIndex, passIndex, third);
    if (resolutionIndex < 0 || static_cast<size_t>(resolutionIndex) >= ResolutionList.size()) {
        return false;
    }
    int x = 0;
    int y = 0;
    model_keys::SplitResolutionItem(ResolutionList[static_cast<size_t>(resolutionIndex)], x, y);
    return LoadSpeedListForResolution(x, -1);
}

std::string CGlobalParam::ChannelEntryNameToIndex(std::string entry) {
    std::transform(entry.begin(), entry.end(), entry.begin(), [](unsigned char c) {
        return static_cast<char>(c < 0x80 ? std::toupper(c) : c);
    });
    std::string channel;
    std::string rest;
    SplitPair(entry, channel, rest);
    return std::to_string(GetChannelIndex(channel)) + "," + rest;
}

std::string CGlobalParam::ChannelEntryIndexToName(std::string entry) {
    int channel = 0;
    int number = 0;
    ParseIntPair(entry, channel, number);
    return GetChannelName(channel) + "," + std::to_string(number);
}
