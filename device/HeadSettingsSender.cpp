/*
 * Turns the stored head settings into board commands. SendHeadSettings takes one Settings copy and
 * picks a path by board type, and every later step reads that copy alone, so the builders need
 * neither a lock nor a device. The builders map heads, numbered by colour and group, onto 32 board
 * channels, and the send functions pass the results on with short pauses between the per-channel
 * commands. Entries missing from a list are skipped, so short or empty lists shorten the sequence
 * instead of stopping it.
 */
#include "device/HeadSettingsSender.h"

#include <cmath>
#include <string_view>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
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

// The lists may be shorter than the configured head count, so indexes are tested here before use.
// A negative index fails too, which is how the -1 for "no head" or "no entry" gets dropped without
// a test of its own.
template <typename T>
bool Has(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A target of 0 means that no head set the channel, so it gets neither a command nor a pause. With
// all channels in use the pauses alone hold the calling thread for 32 * 10 = 320 ms.
void SendHeaterCommands(CVornDeviceInterface& device, const HeadSettingsSender::HeaterTable& t) {
    for (int c = 0; c < kChannels; ++c) {
        if (t[c] == 0) continue;
        device.SendCommand(CMD_SET_HEAD_TEMPERATURE, c, t[c]);
        platform::Clock::Sleep(kChannelPauseMs);
    }
}

// The colour temperatures of the older board, one command per colour.
void SendColourTemperatures(CVornDeviceInterface& device, const HeadSettingsSender::Settings& s,
                            int colours) {
    // The colour is part of the command code, so a skipped colour leaves its code unused and does
    // not shift the later ones.
    for (int i = 0; i < colours; ++i) {
        if (!Has(s.temperature, i)) continue;
        device.SendCommand(CMD_SET_COLOUR_TEMPERATURE + i, s.temperature[i], -1, -1, -1, 0);
    }
}

// Each head's voltage channel (0 to 31) and voltage, head by head, so that a
// later head on a channel wins.
template <typename Use>
void ForEachHeadVoltage(const HeadSettingsSender::Settings& s, Use use) {
    const int heads = s.colorNo * s.groupNo;
    for (int k = 0; k < heads; ++k) {
        if (!Has(s.voltBit, k) || !Has(s.voltage, k)) continue;
        const int channel = s.voltBit[k];
        if (channel >= 0 && channel < kChannels) use(channel, s.voltage[k]);
    }
}

// The offset is added before the scaling, and the 0.5 rounds a positive result to the nearest
// whole number: value 150, offset 10 and factor 1.02 give 163.2, then 163.7, cut to 163.
uint8_t Corrected(int value, double offset, double factor) {
    return static_cast<uint8_t>(static_cast<int>(std::trunc((value + offset) * factor + 0.5)));
}

void SendLegacyHeadSettings(CVornDeviceInterface& device, const HeadSettingsSender::Settings& s) {
    // Five colours are treated differently by the first two branches: six temperatures go out
    // here, but only four for Polaris512, which needs exactly six colours to get six.
    if (s.printVer < 3) {
        SendColourTemperatures(device, s, s.colorNo > 4 ? 6 : 4);
    } else if (s.headManufacturer == "Polaris512" && s.usbChannelsMode == 0) {
        SendColourTemperatures(device, s, s.colorNo == 6 ? 6 : 4);
    } else {
        HeadSettingsSender::HeaterTable heaters = HeadSettingsSender::BuildHeaterTable(s);
        if (s.uvLampCtrl == 1)
            device.SendDataCommand(CMD_SET_TEMPERATURE_TABLE, heaters.data(), kChannels);
        // Unlike the per-channel commands, the whole table goes out, so channels without a head
        // are sent as 0.
        HeadSettingsSender::VoltageTable volts = HeadSettingsSender::BuildVoltageTable(s);
        device.SendDataCommand(CMD_VOLTAGE_BLOCK, volts.data(), kChannels);
    }
    // Sent after each of the three branches. The second value falls as the intensity rises:
    // intensity 3 gives 100 - 30 = 70, and intensity 0 gives 100.
    device.SendCommand(CMD_SET_FLASH, s.flashFrequency, 100 - 10 * s.flashIntensity, -1, -1, 0);
}

void SendKM1024iHeadSettings(CVornDeviceInterface& device, const HeadSettingsSender::Settings& s) {
    if (s.uvLampCtrl == 1 || s.ifTempCtrl == 1)
        SendHeaterCommands(device, HeadSettingsSender::BuildHeaterTable(s));
    // Declared outside the loop because BuildPairBlock may leave them unchanged: a pair without a
    // factor of its own then uses the previous pair's, and 1.0 if none came before.
    double factorA = 1.0;
    double factorB = 1.0;
    const int pairs = s.colorNo * s.groupNo / 2;
    for (int p = 0; p < pairs; ++p) {
        HeadSettingsSender::PairBlock block{};
        if (!HeadSettingsSender::BuildPairBlock(s, p, factorA, factorB, block)) continue;
        device.SendDataCommand(CMD_SET_HEAD_VOLTAGE, block.data(), static_cast<int>(block.size()));
        platform::Clock::Sleep(kChannelPauseMs);
    }
    device.SendCommand(kBoardResolutionCommand);
}

void SendHeadSettingsByHead(CVornDeviceInterface& device, const HeadSettingsSender::Settings& s) {
    if (s.headManufacturer == "KM1024i") {
        SendKM1024iHeadSettings(device, s);
        return;
    }
    if (s.uvLampCtrl == 1) SendHeaterCommands(device, HeadSettingsSender::BuildHeaterTable(s));
    const HeadSettingsSender::VoltageArray volts = HeadSettingsSender::BuildVoltageArray(s);
    // Ricoh heads get no voltage commands here, only the heater targets above and the closing
    // command.
    if (!IsRicoh(s.headManufacturer)) {
        if (IsPaired(s.headManufacturer)) {
            for (int p = 0; p < kPairs; ++p) {
                if (volts[2 * p] == 0) continue;
                // The command names the pair, not the channel: pair 3 carries the voltages of
                // channels 6 and 7.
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
}

}  // namespace

HeadSettingsSender::Settings HeadSettingsSender::Settings::Of(CGlobalParam& param) {
    // Held until the return, so all fields and lists come from the same state of the store.
    const auto read = StoreLock::Read();
    Settings s;
    s.outputInterface = param.OutputInterface;
    s.headManufacturer = param.HeadManufacturer;
    s.printVer = param.PrintVer;
    s.usbChannelsMode = param.UsbChannelsMode;
    s.uvLampCtrl = param.UVLampCtrl;
    s.ifTempCtrl = param.IfTempCtrl;
    s.colorNo = param.ColorNo;
    s.groupNo = param.GroupNo;
    s.whiteColorNo = param.WhiteColorNo;
    s.oilColorNo = param.OilColorNo;
    s.inkType = param.InkType;
    s.flashFrequency = param.FlashFrequency;
    s.flashIntensity = param.FlashIntensity;
    // Guards the reserve as well: a negative count converted to an unsigned size would ask for a
    // huge block.
    if (s.colorNo > 0 && s.groupNo > 0) {
        s.headOf.reserve(static_cast<std::size_t>(s.colorNo) * s.groupNo);
        // Colour outside and group inside gives the order that HeadOf computes its index from;
        // change both together.
        for (int i = 0; i < s.colorNo; ++i)
            for (int g = 0; g < s.groupNo; ++g) s.headOf.push_back(param.FindHeadIndex(i, g));
    }
    s.headArrayOrder = param.HeadArrayOrder;
    s.jetTemp = param.JetTemp;
    s.temperature = param.Temperature;
    s.voltBit = param.VoltBit;
    s.voltage = param.Voltage;
    s.voltageLowA = param.VoltageLowA;
    s.voltageLowB = param.VoltageLowB;
    s.voltCorrectionValue = param.VoltCorrectionValue;
    // Ink types count from 1 and rows from 0, so type 1 takes row 0. Any type out of range leaves
    // inkRow empty.
    if (s.inkType >= 1 && s.inkType <= CGlobalParam::kInkTypeRows)
        s.inkRow = param.VCVForInkList[s.inkType - 1];
    return s;
}

int HeadSettingsSender::Settings::HeadOf(int colour, int group) const {
    // Both bounds are needed, as a group too large would land on the next colour: with 2 groups,
    // colour 0 group 2 would give entry 2, which is colour 1 group 0.
    if (colour < 0 || colour >= colorNo || group < 0 || group >= groupNo) return -1;
    const std::size_t at = static_cast<std::size_t>(colour) * groupNo + group;
    return at < headOf.size() ? headOf[at] : -1;
}

HeadSettingsSender::HeaterTable HeadSettingsSender::BuildHeaterTable(const Settings& s) {
    HeaterTable table{};
    // White targets do not apply to the six-colour layout with white and oil,
    // whose last channels are colours.
    int white = s.whiteColorNo;
    if (s.colorNo == 6 && s.whiteColorNo == 2 && s.oilColorNo == 1) white = 0;
    for (int i = 0; i < s.colorNo; ++i) {
        for (int g = 0; g < s.groupNo; ++g) {
            const int head = s.HeadOf(i, g);
            if (!Has(s.jetTemp, head)) continue;
            const int channel = s.jetTemp[head];
            if (channel < 0 || channel >= kChannels) continue;
            // The last white colours share entry 6 and the others up to colour 5 use their own.
            // With 6 colours and 1 white, colours 0 to 4 take entries 0 to 4 and colour 5 takes
            // entry 6. A colour above 5 that is not white has no entry and leaves the channel as
            // it was.
            int entry = -1;
            if (white > 0 && i >= s.colorNo - white)
                entry = kWhiteTemperature;
            else if (i <= 5)
                entry = i;
            if (Has(s.temperature, entry))
                table[channel] = static_cast<uint8_t>(s.temperature[entry]);
        }
    }
    return table;
}

HeadSettingsSender::VoltageTable HeadSettingsSender::BuildVoltageTable(const Settings& s) {
    VoltageTable table{};
    ForEachHeadVoltage(
        s, [&](int channel, int voltage) { table[channel] = static_cast<uint8_t>(voltage); });
    return table;
}

// Same walk over the heads as BuildVoltageTable, but the entries stay whole ints, since these
// voltages go out as command parameters and not as table bytes.
HeadSettingsSender::VoltageArray HeadSettingsSender::BuildVoltageArray(const Settings& s) {
    VoltageArray volts{};
    ForEachHeadVoltage(s, [&](int channel, int voltage) {
        if (Has(s.voltage, channel)) volts[channel] = voltage;
    });
    return volts;
}

bool HeadSettingsSender::BuildPairBlock(const Settings& s, int pair, double& factorA,
                                        double& factorB, PairBlock& block) {
    const int k = 2 * pair;
    // Returning before the factors are touched means that a skipped pair passes them on unchanged.
    if (!Has(s.voltBit, k) || s.voltBit[k] < 0) return false;
    const int channel = s.voltBit[k];
    // Bytes 1 to 3 always belong to the even board channel.
    const int a = channel % 2 == 0 ? k : k + 1;
    const int b = channel % 2 == 0 ? k + 1 : k;
    for (int head : {a, b})
        if (!Has(s.voltage, head) || !Has(s.voltageLowA, head) || !Has(s.voltageLowB, head))
            return false;

    double offsetMain = 0;
    double offsetLow = 0;
    // Ink type 0 takes a factor per head and no offsets. The other types take one factor per
    // colour for both heads, plus offsets common to all colours.
    if (s.inkType == 0) {
        if (!Has(s.voltCorrectionValue, a) || !Has(s.voltCorrectionValue, b)) return false;
        factorA = s.voltCorrectionValue[a];
        factorB = s.voltCorrectionValue[b];
    } else if (s.inkType >= 1 && s.inkType <= CGlobalParam::kInkTypeRows) {
        const std::vector<double>& row = s.inkRow;
        int colour = -1;
        int group = -1;
        // The colour of head k stands for the whole pair. Without an entry for it, colour stays -1
        // and the factors keep their earlier values.
        if (Has(s.headArrayOrder, k)) CGlobalParam::ParseIntPair(s.headArrayOrder[k], colour, group);
        if (Has(row, colour)) factorA = factorB = row[colour];
        // The row holds one factor per colour, then the two offsets: with 4 colours, entries 4 and
        // 5, where 0.5 becomes an offset of 5. The sign test matters because a negative colorNo
        // wraps in the unsigned sum and could pass the size test.
        if (row.size() >= static_cast<std::size_t>(s.colorNo) + 2 && s.colorNo >= 0) {
            offsetMain = 10.0 * row[s.colorNo];
            offsetLow = 10.0 * row[s.colorNo + 1];
        }
    }
    block[0] = static_cast<uint8_t>(channel / 2);
    block[1] = Corrected(s.voltage[a], offsetMain, factorA);
    block[2] = Corrected(s.voltageLowA[a], offsetLow, factorA);
    block[3] = Corrected(s.voltageLowB[a], offsetLow, factorA);
    block[4] = Corrected(s.voltage[b], offsetMain, factorB);
    block[5] = Corrected(s.voltageLowA[b], offsetLow, factorB);
    block[6] = Corrected(s.voltageLowB[b], offsetLow, factorB);
    return true;
}

bool HeadSettingsSender::SendHeadSettings(CVornDeviceInterface& device) {
    // One copy before the first command: the status thread sends these while
    // the operator may store a dialog or switch the model.
    const Settings s = Settings::Of(*CGlobalParam::GetInstance());
    if (s.outputInterface == kBoardUsbV3 || s.outputInterface == kBoardPcieV3)
        SendHeadSettingsByHead(device, s);
    else if (s.outputInterface == kBoardUsb)
        SendLegacyHeadSettings(device, s);
    // Runs for every board type, even when nothing was sent.
    platform::Clock::Sleep(kEndPauseMs);
    return true;
}
