/*
 * Converts a waveform table to and from the board's packet, and says which value would not fit.
 * Values travel as tenths in single bytes, so the PointTenths conversion is shared by the range
 * checks and the packet builder, and both judge a point by the same number. BuildWavePacket checks
 * nothing itself: the two range texts have to be empty beforehand for the values to arrive intact.
 */
#include "ui/headwave/WaveTable.h"

#include <QCoreApplication>
#include <QString>
#include <charconv>
#include <cstdio>

#include "platform/qt/FieldBinder.h"

namespace headwave {

namespace {

constexpr int kPointOffset = 7;
// The 64 points of 4 bytes end at 7 + 256 = 263; the 8 flag bytes after them complete the 271.
constexpr int kNmOffset = 263;

// Keeps the low 8 bits only, so 256 (25.6 V) would become 0.
uint8_t Low8(int value) { return static_cast<uint8_t>(value & 0xFF); }

// Truncation toward zero; a value no int holds (or not a number) becomes the
// nearer of +-1e6, which no packet byte takes either.
int Trunc(double value) {
    constexpr double kLimit = 1e6;
    // Written as a negation so that not a number, which fails every comparison, is caught here;
    // casting it to int would be undefined.
    if (!(value > -kLimit)) return -static_cast<int>(kLimit);
    if (value > kLimit) return static_cast<int>(kLimit);
    return static_cast<int>(value);
}

}  // namespace

// The small addition keeps a value stored just under its tenth from dropping one: 2.299999 gives
// 23, not 22. Further decimals are cut, not rounded.
int PlatformVoltageTenths(double volts) { return Trunc(volts * 10 + 0.0001); }

int StartTimeTenths(double microseconds) { return Trunc((microseconds + 0.00001) * 10); }

// A wider margin than the two above: 12.3995 gives 124 here but 123 as a platform voltage.
int PointTenths(double value) { return Trunc((value + 0.001) * 10); }

// A text that is a number whole is read by the one reader of typed numbers,
// as the operator means it in any language ("12,5" is 12.5, never 12);
// otherwise its leading number, in the C locale, as before.
double TextToDouble(const std::string& text) {
    double whole = 0;
    if (platform::qt::FieldBinder::ParseDouble(QString::fromStdString(text), &whole)) return whole;
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0;
    // from_chars takes neither leading blanks nor a plus sign, so both are skipped first.
    if (text[i] == '+') ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // A number too large for a double also gives 0.
    return result.ec == std::errc() ? value : 0;
}

WavePacket BuildWavePacket(const WaveTable& t, const WavePacketHeader& h) {
    WavePacket p{};
    p[0] = Low8(h.waveFlag);
    p[1] = 0;
    p[2] = Low8(h.greyLevel);
    p[3] = Low8(h.platformByte);
    p[4] = Low8(h.byte4);
    p[5] = Low8(h.startByte);
    p[6] = Low8(h.byte6);
    for (int i = 0; i < kWaveEntries; ++i) {
        const int j = i % kWavePoints;
        // The start voltage is derived, not stored: with 5 V then 12 V, point 1 is sent as 50 to
        // 120.
        const double start = j == 0 ? t.Voltage[i] : t.Voltage[i - 1];
        uint8_t* point = p.data() + kPointOffset + 4 * i;
        point[0] = Low8(i);
        point[1] = Low8(PointTenths(start));
        point[2] = Low8(PointTenths(t.Voltage[i]));
        point[3] = Low8(PointTenths(t.Time[i]));
    }
    for (int w = 0; w < kWaveforms; ++w) {
        int flags = 0;
        // Flag j goes to bit j: NM0 and NM2 set give 5.
        for (int j = 0; j < kWavePoints; ++j) flags |= (t.NM[kWavePoints * w + j] & 1) << j;
        p[kNmOffset + w] = Low8(flags);
    }
    return p;
}

std::string WaveVoltagesOutOfRange(const WaveTable& t, int platformTenths) {
    if (platformTenths > kWaveByteMax || platformTenths < 0)
        return QCoreApplication::translate("WaveTable", "平台电压 %1V 超出范围 0-25.5V！")
            .arg(platformTenths / 10.0, 0, 'f', 1)
            .toStdString();
    // Stops at the first misfit and names it counting from 1: entry 19 is waveform 3, point 4.
    for (int i = 0; i < kWaveEntries; ++i) {
        const int tenths = PointTenths(t.Voltage[i]);
        if (tenths > kWaveByteMax || tenths < 0)
            return QCoreApplication::translate("WaveTable",
                                               "波形 %1 点 %2：电压 %3V 超出范围 0-25.5V！")
                .arg(i / kWavePoints + 1)
                .arg(i % kWavePoints + 1)
                .arg(t.Voltage[i], 0, 'f', 2)
                .toStdString();
    }
    return {};
}

std::string WaveTimesOutOfRange(const WaveTable& t, int startTenths) {
    if (startTenths > kWaveByteMax || startTenths < 0)
        return QCoreApplication::translate("WaveTable", "起始时间 %1us 超出范围 0-25.5us！")
            .arg(startTenths / 10.0, 0, 'f', 1)
            .toStdString();
    for (int i = 0; i < kWaveEntries; ++i) {
        const int tenths = PointTenths(t.Time[i]);
        if (tenths > kWaveByteMax || tenths < 0)
            return QCoreApplication::translate("WaveTable",
                                               "波形 %1 点 %2：时间 %3us 超出范围 0-25.5us！")
                .arg(i / kWavePoints + 1)
                .arg(i % kWavePoints + 1)
                .arg(t.Time[i], 0, 'f', 2)
                .toStdString();
    }
    return {};
}

// Overwrites the whole table but ignores the header and each point's index and start voltage,
// which BuildWavePacket derives again.
void ReadWavePacket(const WavePacket& p, WaveTable& t) {
    for (int i = 0; i < kWaveEntries; ++i) {
        t.Voltage[i] = p[kPointOffset + 4 * i + 2] / 10.0;
        t.Time[i] = p[kPointOffset + 4 * i + 3] / 10.0;
    }
    for (int w = 0; w < kWaveforms; ++w)
        for (int j = 0; j < kWavePoints; ++j)
            t.NM[kWavePoints * w + j] = (p[kNmOffset + w] >> j) & 1;
}

}  // namespace headwave
