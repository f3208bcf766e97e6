#pragma once

// How a head voltage, in tenths of a volt, travels in the board's head
// voltage frames. Most heads take a byte of tenths: 0 to 25.5 V. A Kyocera
// head's byte holds the tenths plus 16, wrapped at 256, so its frame carries
// any 256 tenths in a row: the window that starts at the printer model's
// lowest jet voltage (MinJetVoltageVal), or the board's own window from
// 24.0 V when the model sets no range. The set check, the encoder and the
// decoder of the answer all read the window here, so that what is sent is
// what is read back.

#include <string_view>

#include "device/BoardSettings.h"

struct VoltageWindow {
    int low;   // tenths, both ends included
    int high;

    bool Holds(int tenths) const { return tenths >= low && tenths <= high; }
};

class HeadVoltageCodec {
public:
    static constexpr int kKyoceraOffset = 16;
    static constexpr int kBoardKyoceraLow = 240;

    // The head types whose voltage channels go in pairs (HeadManufacturer
    // compared exactly): a set or query frame names the pair and carries
    // both values. Every other type's frame names one channel.
    static bool PairHeadType(std::string_view headManufacturer);

    // Whether the head type's set and query frames name the channel. A Ricoh
    // Gen5 head board drives channels 2k and 2k + 1 with one voltage, set and
    // read through the odd one: an even channel has no frame of its own.
    static bool ChannelHasFrame(HeadKind head, int channel);

    // minVolts and maxVolts: the model's MinJetVoltageVal and MaxJetVoltageVal.
    static VoltageWindow Window(HeadKind head, int minVolts, int maxVolts);
    // The frame byte of a voltage (the low 8 bits).
    static int EncodeByte(HeadKind head, int tenths);
    // The voltage a frame byte stands for, within the window.
    static int DecodeByte(HeadKind head, int byte, const VoltageWindow& window);
};
