#include "device/HeadSettingsSender.h"

#include <cmath>
#include <string_view>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "platform/Clock.h"

namespace {

constexpr int kChannels = 32;
constexpr int kPairs = kChannels / 2;
constexpr int kWhiteTemperature = 6;
constexpr int kChannelPauseMs = 10;
constexpr int kEndPauseMs = 50;
constexpr int kBoardResolutionCommand = 836;

// Head models whose board channels come in pairs.
constexpr std::string_view kPairedHeads[] = {"KM512",     "KM512i",    "KM1024",      "KM512-2C",
                                             "SG1024-2C", "SG1024-1C", "Kyocera-KJ4A"};

bool IsPaired(const std::string& head) {
    for (std::string_view name : kPairedHeads)
        if (head == name) return true;
    return false;
}

bool IsRicoh(const std::string& head) { return head == "Ricoh Gen5" || head == "Ricoh Gen6"; }

template <typename T>
bool Has(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void SendHeaterCommands(CVornDeviceInterface& device, const HeadSettingsSender::HeaterTable& t) {
    for (int c = 0; c < kChannels; ++c) {
        if (t[c] == 0) continue;
        device.SendCommand(CMD_SET_HEAD_TEMPERATURE, c, t[c]);
        platform::Clock::Sleep(kChannelPauseMs);
    }
}

// The colour temperatures of the older board, one command per colour.
void SendColourTemperatures(CVornDeviceInterface& device, const CGlobalParam& param, int colours) {
    for (int i = 0; i < colours; ++i) {
        if (!Has(param.Temperature, i)) continue;
        device.SendCommand(CMD_SET_COLOUR_TEMPERATURE + i, param.Temperature[i], -1, -1, -1, 0);
    }
}

// Each head's voltage channel (0 to 31) and voltage, head by head, so that a
// later head on a channel wins.
template <typename Use>
void ForEachHeadVoltage(const CGlobalParam& param, Use use) {
    const int heads = param.ColorNo * param.GroupNo;
    for (int k = 0; k < heads; ++k) {
        if (!Has(param.VoltBit, k) || !Has(param.Voltage, k)) continue;
        const int channel = param.VoltBit[k];
        if (channel >= 0 && channel < kChannels) use(channel, param.Voltage[k]);
    }
}

uint8_t Corrected(int value, double offset, double factor) {
    return static_cast<uint8_t>(static_cast<int>(std::trunc((value + offset) * factor + 0.5)));
}

void SendLegacyHeadSettings(CVornDeviceInterface& device, CGlobalParam& param) {
    if (param.PrintVer < 3) {
        SendColourTemperatures(device, param, param.ColorNo > 4 ? 6 : 4);
    } else if (param.HeadManufacturer == "Polaris512" && param.UsbChannelsMode == 0) {
        SendColourTemperatures(device, param, param.ColorNo == 6 ? 6 : 4);
    } else {
        HeadSettingsSender::HeaterTable heaters = HeadSettingsSender::BuildHeaterTable(param);
        if (param.UVLampCtrl == 1)
            device.SendDataCommand(CMD_SET_TEMPERATURE_TABLE, heaters.data(), kChannels);
        HeadSettingsSender::VoltageTable volts = HeadSettingsSender::BuildVoltageTable(param);
        device.SendDataCommand(CMD_VOLTAGE_BLOCK, volts.data(), kChannels);
    }
    device.SendCommand(CMD_SET_FLASH, param.FlashFrequency, 100 - 10 * param.FlashIntensity, -1, -1,
                       0);
}

}  // namespace

HeadSettingsSender::HeaterTable HeadSettingsSender::BuildHeaterTable(CGlobalParam& param) {
    HeaterTable table{};
    // White targets do not apply to the six-colour layout with white and oil,
    // whose last channels are colours.
    int white = param.WhiteColorNo;
    if (param.ColorNo == 6 && param.WhiteColorNo == 2 && param.OilColorNo == 1) white = 0;
    for (int i = 0; i < param.ColorNo; ++i) {
        for (int g = 0; g < param.GroupNo; ++g) {
            const int head = param.FindHeadIndex(i, g);
            if (!Has(param.JetTemp, head)) continue;
            const int channel = param.JetTemp[head];
            if (channel < 0 || channel >= kChannels) continue;
            int entry = -1;
            if (white > 0 && i >= param.ColorNo - white)
                entry = kWhiteTemperature;
            else if (i <= 5)
                entry = i;
            if (Has(param.Temperature, entry))
                table[channel] = static_cast<uint8_t>(param.Temperature[entry]);
        }
    }
    return table;
}

HeadSettingsSender::VoltageTable HeadSettingsSender::BuildVoltageTable(const CGlobalParam& param) {
    VoltageTable table{};
    ForEachHeadVoltage(
        param, [&](int channel, int voltage) { table[channel] = static_cast<uint8_t>(voltage); });
    return table;
}

HeadSettingsSender::VoltageArray HeadSettingsSender::BuildVoltageArray(const CGlobalParam& param) {
    VoltageArray volts{};
    ForEachHeadVoltage(param, [&](int channel, int voltage) {
        if (Has(param.Voltage, channel)) volts[channel] = voltage;
    });
    return volts;
}

bool HeadSettingsSender::BuildPairBlock(const CGlobalParam& param, int pair, double& factorA,
                                        double& factorB, PairBlock& block) {
    const int k = 2 * pair;
    if (!Has(param.VoltBit, k) || param.VoltBit[k] < 0) return false;
    const int channel = param.VoltBit[k];
    // Bytes 1 to 3 always belong to the even board channel.
    const int a = channel % 2 == 0 ? k : k + 1;
    const int b = channel % 2 == 0 ? k + 1 : k;
    for (int head : {a, b})
        if (!Has(param.Voltage, head) || !Has(param.VoltageLowA, head) ||
            !Has(param.VoltageLowB, head))
            return false;

    const int inkType = param.InkType;
    double offsetMain = 0;
    double offsetLow = 0;
    if (inkType == 0) {
        if (!Has(param.VoltCorrectionValue, a) || !Has(param.VoltCorrectionValue, b)) return false;
        factorA = param.VoltCorrectionValue[a];
        factorB = param.VoltCorrectionValue[b];
    } else if (inkType >= 1 && inkType <= CGlobalParam::kInkTypeRows) {
        const std::vector<double>& row = param.VCVForInkList[inkType - 1];
        int colour = -1;
        int group = -1;
        if (Has(param.HeadArrayOrder, k))
            CGlobalParam::ParseIntPair(param.HeadArrayOrder[k], colour, group);
        if (Has(row, colour)) factorA = factorB = row[colour];
        if (row.size() >= static_cast<std::size_t>(param.ColorNo) + 2 && param.ColorNo >= 0) {
            offsetMain = 10.0 * row[param.ColorNo];
            offsetLow = 10.0 * row[param.ColorNo + 1];
        }
    }
    block[0] = static_cast<uint8_t>(channel / 2);
    block[1] = Corrected(param.Voltage[a], offsetMain, factorA);
    block[2] = Corrected(param.VoltageLowA[a], offsetLow, factorA);
    block[3] = Corrected(param.VoltageLowB[a], offsetLow, factorA);
    block[4] = Corrected(param.Voltage[b], offsetMain, factorB);
    block[5] = Corrected(param.VoltageLowA[b], offsetLow, factorB);
    block[6] = Corrected(param.VoltageLowB[b], offsetLow, factorB);
    return true;
}

bool HeadSettingsSender::SendKM1024iHeadSettings(CVornDeviceInterface& device) {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    if (param.UVLampCtrl == 1 || param.IfTempCtrl == 1)
        SendHeaterCommands(device, BuildHeaterTable(param));
    double factorA = 1.0;
    double factorB = 1.0;
    const int pairs = param.ColorNo * param.GroupNo / 2;
    for (int p = 0; p < pairs; ++p) {
        PairBlock block{};
        if (!BuildPairBlock(param, p, factorA, factorB, block)) continue;
        device.SendDataCommand(CMD_SET_HEAD_VOLTAGE, block.data(), static_cast<int>(block.size()));
        platform::Clock::Sleep(kChannelPauseMs);
    }
    device.SendCommand(kBoardResolutionCommand);
    return true;
}

bool HeadSettingsSender::SendHeadSettingsByHead(CVornDeviceInterface& device) {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    if (param.HeadManufacturer == "KM1024i") return SendKM1024iHeadSettings(device);
    if (param.UVLampCtrl == 1) SendHeaterCommands(device, BuildHeaterTable(param));
    const VoltageArray volts = BuildVoltageArray(param);
    if (!IsRicoh(param.HeadManufacturer)) {
        if (IsPaired(param.HeadManufacturer)) {
            for (int p = 0; p < kPairs; ++p) {
                if (volts[2 * p] == 0) continue;
                device.SendCommand(CMD_SET_HEAD_VOLTAGE, p, volts[2 * p], volts[2 * p + 1]);
                platform::Clock::Sleep(kChannelPauseMs);
            }
        } else {
            for (int c = 0; c < kChannels; ++c) {
                if (volts[c] == 0) continue;
                device.SendCommand(CMD_SET_HEAD_VOLTAGE, c, volts[c]);
                platform::Clock::Sleep(kChannelPauseMs);
            }
        }
    }
    device.SendCommand(kBoardResolutionCommand);
    return true;
}

bool HeadSettingsSender::SendHeadSettings(CVornDeviceInterface& device) {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    const std::string& board = param.OutputInterface;
    if (board == kBoardUsbV3 || board == kBoardPcieV3)
        SendHeadSettingsByHead(device);
    else if (board == kBoardUsb)
        SendLegacyHeadSettings(device, param);
    platform::Clock::Sleep(kEndPauseMs);
    return true;
}
