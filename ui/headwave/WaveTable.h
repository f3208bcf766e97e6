#pragma once

// A Ricoh head channel's drive waveform table and its 271-byte packet: eight
// waveforms of eight points (a duration in microseconds and a voltage each)
// with eight NM flags per waveform. The packet goes to the board with the
// waveform set command and comes back in the same layout from a query.

#include <array>
#include <cstdint>
#include <string>

namespace headwave {

constexpr int kWaveforms = 8;
constexpr int kWavePoints = 8;
constexpr int kWaveEntries = kWaveforms * kWavePoints;
constexpr int kWavePacketSize = 271;
// The largest value a packet byte holds, in tenths: 25.5.
constexpr int kWaveByteMax = 255;
// What a time, voltage, platform voltage or start time field takes: a value
// whose tenths fit the packet's byte.
constexpr double kWaveValueMax = kWaveByteMax / 10.0;

// Index 8 w + j: point j of waveform w; NM[8 w + j] is flag NMj of waveform w.
struct WaveTable {
    std::array<double, kWaveEntries> Time{};
    std::array<double, kWaveEntries> Voltage{};
    std::array<int, kWaveEntries> NM{};
};

using WavePacket = std::array<uint8_t, kWavePacketSize>;

// The packet's header bytes 0 to 6.
struct WavePacketHeader {
    int waveFlag = 1;  // 1 formal, 0 test
    int greyLevel = 2;  // 1 to 3
    int platformByte = 0;  // platform voltage x 10
    int byte4 = 0;
    int startByte = 0;  // start time x 10
    int byte6 = 0;
};

// Conversions of the values into packet bytes (before their low 8 bits).
int PlatformVoltageTenths(double volts);  // trunc(v x 10 + 0.0001)
int StartTimeTenths(double microseconds);  // trunc((t + 0.00001) x 10)
int PointTenths(double value);  // trunc((v + 0.001) x 10)
// A text read as a number the way the dialog reads it: a whole number as
// the one reader of typed numbers takes it (a decimal comma too), else
// leading blanks, a number, the rest ignored; no number gives 0.
double TextToDouble(const std::string& text);

// The packet of the whole table. Each point is a ramp from its start
// voltage (the previous point's voltage, or its own for a waveform's first
// point) to its own voltage.
WavePacket BuildWavePacket(const WaveTable& table, const WavePacketHeader& header);

// The text that tells why a table cannot go to the board (a voltage above
// 25.5 V would arrive as another voltage), or empty when it fits.
std::string WaveVoltagesOutOfRange(const WaveTable& table, int platformTenths);

// The same for the times: the start time (in tenths, as the header holds it)
// and every point's time must fit a packet byte, 0 to 25.5 us.
std::string WaveTimesOutOfRange(const WaveTable& table, int startTenths);

// A query's answer back into the table: voltages, times and every NM flag.
void ReadWavePacket(const WavePacket& packet, WaveTable& table);

}  // namespace headwave
