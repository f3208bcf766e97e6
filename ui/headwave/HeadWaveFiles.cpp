/*
 * Reads and writes the Kyocera text waveform and decodes the Ricoh binary one, whose table can
 * then be range-checked and turned into a packet. Both readers report a file that won't open apart
 * from one that is too short, and change the caller's data only once enough input has been read.
 */
#include "ui/headwave/HeadWaveFiles.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace headwave {

namespace {

constexpr int kDatHeaderFields = 6;
constexpr int kDatPointBytes = 20;
// The points follow the header directly: 6 fields of 4 bytes end at 24, and 64 points of 20 bytes
// bring the total to 1304.
constexpr int kDatPointsAt = 24;

int32_t Int32At(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t v = 0;
    // Takes the bytes from last to first, so the file is read as little-endian on any host: 01 02
    // 00 00 gives 513.
    for (int i = 3; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(v);
}

double DoubleAt(const std::vector<uint8_t>& b, std::size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    double d = 0;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

// The negated comparison also catches NaN, which a plain value < 0 would let through.
bool OutOfByte(double value) { return !(value >= 0) || PointTenths(value) > kWaveByteMax; }

}  // namespace

int32_t KyoceraLineValue(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (line[i] == '+' || line[i] == '-') negative = line[i++] == '-';
    uint32_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(line[i] - '0');
    // Negating in unsigned arithmetic keeps overlong numbers defined: they wrap modulo 2^32
    // instead of overflowing a signed int.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

KyoceraRead ReadKyoceraWaveFile(const std::string& path, KyoceraWave& values) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return KyoceraRead::CannotOpen;
    KyoceraWave read{};
    std::string line;
    for (int k = 0; k < kKyoceraWaveValues; ++k) {
        if (!std::getline(in, line)) return KyoceraRead::TooShort;
        // Keeps the low byte, so 300 becomes 44 and -1 becomes 255; a CR left by getline is
        // ignored like other text after the digits.
        read[static_cast<std::size_t>(k)] = static_cast<uint8_t>(KyoceraLineValue(line) & 0xFF);
    }
    values = read;
    return KyoceraRead::Ok;
}

bool WriteKyoceraWaveFile(const std::string& path, const KyoceraWave& values) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string text;
    for (uint8_t v : values) text += std::to_string(v) + "\r\n";
    out << text;
    // Pushes the buffered text out now, so that a failed write shows in the stream state returned
    // below.
    out.flush();
    return static_cast<bool>(out);
}

DatRead ReadRicohWaveDat(const std::string& path, RicohWaveDat& dat) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return DatRead::CannotOpen;
    std::vector<uint8_t> b(kRicohDatBytes);
    in.read(reinterpret_cast<char*>(b.data()), kRicohDatBytes);
    if (in.gcount() != kRicohDatBytes) return DatRead::TooShort;
    for (int f = 0; f < kDatHeaderFields; ++f) dat.header[f] = Int32At(b, 4 * static_cast<std::size_t>(f));
    for (int i = 0; i < kWaveEntries; ++i) {
        // Point 1 starts at 24 + 20 = 44, with its time at 44, voltage at 52 and NM flag at 60.
        const std::size_t at = kDatPointsAt + kDatPointBytes * static_cast<std::size_t>(i);
        dat.table.Time[i] = DoubleAt(b, at);
        dat.table.Voltage[i] = DoubleAt(b, at + 8);
        dat.table.NM[i] = Int32At(b, at + 16);
    }
    return DatRead::Ok;
}

WavePacket RicohDatPacket(const RicohWaveDat& dat) {
    WavePacketHeader h;
    h.waveFlag = 1;
    h.platformByte = dat.header[0];
    h.byte4 = dat.header[1];
    h.startByte = dat.header[2];
    h.greyLevel = dat.header[3];
    h.byte6 = dat.header[5];
    return BuildWavePacket(dat.table, h);
}

int RicohDatValuesOutOfRange(const RicohWaveDat& dat) {
    int count = 0;
    for (int i = 0; i < kWaveEntries; ++i) {
        // Time and voltage count separately, so one point can add 2; NM flags are not checked.
        if (OutOfByte(dat.table.Time[i])) ++count;
        if (OutOfByte(dat.table.Voltage[i])) ++count;
    }
    return count;
}

}  // namespace headwave
