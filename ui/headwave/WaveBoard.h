#pragma once

// A waveform table's trip to the board and back: the set command with its
// packet, and the query whose answer is the channel's packet. Each resets
// the command-reply event, sends, and waits for the answer up to 2 s.

#include <string>

#include "ui/headwave/WaveTable.h"

class CVornDeviceInterface;

namespace headwave {

constexpr int kWaveReplyWaitMs = 2000;
// The head index and the sub-channel each travel in one byte of the frame.
constexpr int kWaveSelectorMax = 255;

// Sends the packet to the head's sub-channel; the text to show (in the
// language in use): "Wave set success!", "Wave set timeout!", "Head index
// error!", "Sub index error!" or "Wave set error -- 0x%02X" in English.
std::string SendWaveTable(CVornDeviceInterface* device, const WavePacket& packet, int head,
                          int sub);

// Asks for the table of the head's sub-channel at the grey level. True with
// the answer in packet; false with the text to show otherwise (in English
// "Wave query timeout!", "Head index error!", "Sub index error!").
bool QueryWaveTable(CVornDeviceInterface* device, int greyLevel, int head, int sub,
                    WavePacket& packet, std::string& failure);

}  // namespace headwave
