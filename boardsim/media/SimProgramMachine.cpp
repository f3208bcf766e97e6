#include "boardsim/media/SimProgramMachine.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "boardsim/media/SimOlderBoardRows.h"
#include "config/CGlobalParam.h"
#include "engine/mask/MaskConfigSet.h"
#include "engine/transfer/HeadModelTables.h"
#include "platform/ProgramFolder.h"
#include "platform/Units.h"

namespace boardsim {

namespace {

// The board object narrows the program's data time-outs to these ranges
// before it waits; the longer of the two bounds every pass.
constexpr int kUnbidiMin = 100000, kUnbidiMax = 150000;
constexpr int kBidiMin = 80000, kBidiMax = 120000;
// The encoder reads RasterRes lines per inch, four counts a line.
constexpr double kCountsPerLine = 4.0;

}  // namespace

SimMachine SimProgramMachine::Of(const CGlobalParam& p) {
    SimMachine m;
    int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    // The older boards' 128-nozzle heads of most layouts take two slots a
    // nozzle.
    if (p.PrintVer < 3) slots *= SimOlderBoardRows::SlotsPerNozzle(p);
    if (slots > 0 && p.OutputBitWidth > 0 && p.OutputBitWidth % 8 == 0)
        m.columnBytes = static_cast<uint32_t>(
            SlotsPerPosition(p.HeadManufacturer, slots, p.OutputBitWidth) * (p.OutputBitWidth / 8));
    m.passTimeout = std::chrono::milliseconds(
        std::max(std::clamp(p.DataTimeoutUnbidi, kUnbidiMin, kUnbidiMax),
                 std::clamp(p.DataTimeoutBidi, kBidiMin, kBidiMax)));
    m.cards = p.OutputCardNum == 2 ? 2 : 1;
    m.usbBoard = p.OutputInterface == "UV_USB" ? 1 : p.OutputInterface == "UV_USB_V3" ? 2 : 0;
    m.model = p.ModelFileName() + "|" + p.CurrentPrinterName();
    m.mmPerPulseX = p.MmPerPulseX;
    m.mmPerPulseY = p.MmPerPulseY;
    // The flatbed's table moves on Y within its printable length.
    if (p.PrintVer == 5 && p.MmPerPulseY > 0.0 && p.MaxVerticalLength > 0)
        m.tableTravel = static_cast<int32_t>(std::min<double>(p.MaxVerticalLength / p.MmPerPulseY, INT32_MAX));
    if (p.MmPerPulseX > 0.0 && p.RasterRes > 0)
        m.encoderCountsPerPulse = p.MmPerPulseX * p.RasterRes * kCountsPerLine / kMmPerInch;
    return m;
}

std::optional<SimMachine> SimProgramMachine::Reload() {
    std::lock_guard lock(m_mutex);
    if (!std::filesystem::is_regular_file(platform::ProgramFolder() + "/stelmar.ini"))
        return std::nullopt;
    // The preset set holds the store it was made for: it goes first.
    MaskConfigSet::DestroyInstance();
    CGlobalParam::DestroyInstance();
    CGlobalParam& store = *CGlobalParam::GetInstance();
    // The program prints with its chosen mask preset laid over the model's
    // feather setting, and the feather lines set how far the media steps:
    // the media is rebuilt with the same.
    MaskConfigSet::GetInstance();
    m_hasModel = true;
    return Of(store);
}

}  // namespace boardsim
