#pragma once

// The head waveform files the waveform file dialog sends: the Kyocera text
// file of 224 wave values (one decimal integer per line, low 8 bits used)
// and the Ricoh ".dat" file that holds a whole waveform table.

#include <array>
#include <cstdint>
#include <string>

#include "ui/headwave/WaveTable.h"

namespace headwave {

constexpr int kKyoceraWaveValues = 224;
constexpr int kRicohDatBytes = 1304;

using KyoceraWave = std::array<uint8_t, kKyoceraWaveValues>;

// A line's value: leading blanks, an optional sign and digits; the rest of
// the line is ignored and a line without digits gives 0.
int32_t KyoceraLineValue(const std::string& line);

enum class KyoceraRead { Ok, CannotOpen, TooShort };
// The first 224 lines of the file; lines after them are ignored.
KyoceraRead ReadKyoceraWaveFile(const std::string& path, KyoceraWave& values);
// 224 lines, each value in decimal and a line end (CR LF).
bool WriteKyoceraWaveFile(const std::string& path, const KyoceraWave& values);

// A Ricoh ".dat" file: six header fields, then 64 points of time, voltage
// and NM flag.
struct RicohWaveDat {
    int32_t header[6] = {};
    WaveTable table;
};
enum class DatRead { Ok, CannotOpen, TooShort };
DatRead ReadRicohWaveDat(const std::string& path, RicohWaveDat& dat);
// The packet of a ".dat" file: formal, its header bytes, its table.
WavePacket RicohDatPacket(const RicohWaveDat& dat);
// How many times and voltages of the file lie outside what a packet byte
// holds (below 0 or above 25.5).
int RicohDatValuesOutOfRange(const RicohWaveDat& dat);

}  // namespace headwave
