#pragma once

// Hands the print-head settings of the store to the board: heater targets,
// drive voltages (with the ink corrections of KM1024i heads) and, on the
// older USB board, the flash settings. The main frame runs it after every
// connection of the board, before a print and before a test print. Every
// call reads the store anew; no send is checked and no reply awaited.

#include <array>
#include <cstdint>

class CGlobalParam;
class CVornDeviceInterface;

class HeadSettingsSender {
public:
    using HeaterTable = std::array<uint8_t, 32>;
    using VoltageTable = std::array<uint8_t, 32>;
    using VoltageArray = std::array<int, 32>;
    using PairBlock = std::array<uint8_t, 7>;

    // By the board type: per-channel commands on the V3 boards, colour
    // temperatures or tables and the flash settings on the older USB board,
    // nothing on any other. Always true.
    static bool SendHeadSettings(CVornDeviceInterface& device);
    static bool SendHeadSettingsByHead(CVornDeviceInterface& device);
    static bool SendKM1024iHeadSettings(CVornDeviceInterface& device);

    // Byte c: the heater target of board heater channel c, 0 for none.
    static HeaterTable BuildHeaterTable(CGlobalParam& param);
    // Byte c: the low byte of the voltage of the last head on voltage channel c.
    static VoltageTable BuildVoltageTable(const CGlobalParam& param);
    // Entry c: the voltage of the last head on voltage channel c.
    static VoltageArray BuildVoltageArray(const CGlobalParam& param);
    // The voltage block of the KM1024i head pair p; false when the pair is
    // skipped (no voltage channel, or a head without its settings). The
    // factors carry over from one pair to the next as the ink rows say.
    static bool BuildPairBlock(const CGlobalParam& param, int pair, double& factorA,
                               double& factorB, PairBlock& block);
};
