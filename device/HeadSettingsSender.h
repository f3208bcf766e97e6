#pragma once

// Hands the print-head settings of the store to the board: heater targets,
// drive voltages (with the ink corrections of KM1024i heads) and, on the
// older USB board, the flash settings. The main frame runs it after every
// connection of the board, before a print and before a test print. Each call
// takes what it sends as one copy of the store before its first command, so
// that a change the operator stores meanwhile never goes out half beside the
// state before it; no send is checked and no reply awaited.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGlobalParam;
class CVornDeviceInterface;

class HeadSettingsSender {
public:
    using HeaterTable = std::array<uint8_t, 32>;
    using VoltageTable = std::array<uint8_t, 32>;
    using VoltageArray = std::array<int, 32>;
    using PairBlock = std::array<uint8_t, 7>;

    // What the sends read of the store.
    struct Settings {
        std::string outputInterface;
        std::string headManufacturer;
        int printVer = 0;
        int usbChannelsMode = 0;
        int uvLampCtrl = 0;
        int ifTempCtrl = 0;
        int colorNo = 0;
        int groupNo = 0;
        int whiteColorNo = 0;
        int oilColorNo = 0;
        int inkType = 0;
        int flashFrequency = 0;
        int flashIntensity = 0;
        // Entry colour * groupNo + group: the head of the colour in the
        // group, -1 for none.
        std::vector<int> headOf;
        std::vector<std::string> headArrayOrder;
        std::vector<int> jetTemp;
        std::vector<int> temperature;
        std::vector<int> voltBit;
        std::vector<int> voltage;
        std::vector<int> voltageLowA;
        std::vector<int> voltageLowB;
        std::vector<double> voltCorrectionValue;
        // The ink correction row of inkType (empty for ink type 0 or none).
        std::vector<double> inkRow;

        // Taken under the store's read lock.
        static Settings Of(CGlobalParam& param);
        int HeadOf(int colour, int group) const;
    };

    // By the board type: per-channel commands on the V3 boards, colour
    // temperatures or tables and the flash settings on the older USB board,
    // nothing on any other. Always true.
    static bool SendHeadSettings(CVornDeviceInterface& device);

    // Byte c: the heater target of board heater channel c, 0 for none.
    static HeaterTable BuildHeaterTable(const Settings& s);
    // Byte c: the low byte of the voltage of the last head on voltage channel c.
    static VoltageTable BuildVoltageTable(const Settings& s);
    // Entry c: the voltage of the last head on voltage channel c.
    static VoltageArray BuildVoltageArray(const Settings& s);
    // The voltage block of the KM1024i head pair p; false when the pair is
    // skipped (no voltage channel, or a head without its settings). The
    // factors carry over from one pair to the next as the ink rows say.
    static bool BuildPairBlock(const Settings& s, int pair, double& factorA, double& factorB,
                               PairBlock& block);
};
