#include "device/DataCommandEncoder.h"

namespace {

// Code 276: 32 rows of 8 bytes, then the target and the block number.
constexpr int kParamRows = 32;
constexpr int kParamTargetAt = 256;
constexpr int kParamBlockSize = 259;
// Code 392: two selector bytes, then 28 rows of 8 bytes.
constexpr int kWaveFileRows = 28;
constexpr int kWaveFileBlockSize = 2 + 8 * kWaveFileRows;

constexpr uint16_t kRowOpcode = Opcode(272, 8);

void CopyRow(DeviceCommandFrame& f, const uint8_t* from) {
    for (int i = 0; i < 8; ++i) f[5 + i] = from[i];
}

void EncodeParamBlock(const uint8_t* data, FrameBatch& out) {
    const uint8_t target = data[kParamTargetAt];
    const int block = data[kParamTargetAt + 1] | data[kParamTargetAt + 2] << 8;
    for (int i = 0; i < kParamRows; ++i) {
        DeviceCommandFrame f = NewFrame(target, kRowOpcode);
        CopyRow(f, data + 8 * i);
        PutW16(f, 13, block * kParamRows + 1 + i);
        out.Add(f, 0);
    }
}

void EncodeWaveFile(const uint8_t* data, FrameBatch& out) {
    DeviceCommandFrame head = NewFrame(kUnitHead, Opcode(392, 4));
    PutByte(head, 5, data[0]);
    PutByte(head, 6, data[1]);
    PutByte(head, 7, kWaveFileRows);
    out.Add(head, 0);
    for (int i = 0; i < kWaveFileRows; ++i) {
        DeviceCommandFrame f = NewFrame(kUnitHead, kRowOpcode);
        CopyRow(f, data + 2 + 8 * i);
        PutByte(f, 13, i);
        out.Add(f, 0);
    }
}

// The voltage block of a head: its index (head routed) and the values; a
// 7-byte block carries two heads, the second head's three values first.
void EncodeVoltageBlock(const BoardSettings& s, const uint8_t* data, int size, FrameBatch& out) {
    const HeadRoute route = CommandEncoder::RouteHead(s, data[0]);
    DeviceCommandFrame f =
        NewFrame(route.target, static_cast<uint16_t>((size * 0x1000 + 0x500) & 0xFFFF));
    static constexpr int kPairOrder[] = {4, 5, 6, 1, 2, 3};
    static constexpr int kSingleOrder[] = {1, 2, 3, 4};
    // A block of another size still goes to the head's unit, without values.
    if (size == 7) {
        int at = PutByte(f, 5, route.head);
        for (int i : kPairOrder) at = PutByte(f, at, data[i]);
    } else if (size == 5) {
        int at = PutByte(f, 5, route.head);
        for (int i : kSingleOrder) at = PutByte(f, at, data[i]);
    }
    out.Add(f, route.card);
}

}  // namespace

EncodeResult DataCommandEncoder::Encode(const BoardSettings& settings, int code,
                                        const uint8_t* data, int size, FrameBatch& out) {
    // Each block is read at the positions its frames name; one that ends
    // before them is refused rather than read past its end.
    if (data == nullptr) return EncodeResult::Refused;
    switch (code) {
        case 276:
            if (size < kParamBlockSize) return EncodeResult::Refused;
            EncodeParamBlock(data, out);
            return EncodeResult::Encoded;
        case 392:
            if (size < kWaveFileBlockSize) return EncodeResult::Refused;
            EncodeWaveFile(data, out);
            return EncodeResult::Encoded;
        case 394: {
            if (size < 2) return EncodeResult::Refused;
            DeviceCommandFrame f = NewFrame(kUnitHead, Opcode(394, 2));
            PutByte(f, 5, data[0]);
            PutByte(f, 6, data[1]);
            out.Add(f, 0);
            return EncodeResult::Encoded;
        }
        case 3545:
            if (size < 1) return EncodeResult::Refused;
            EncodeVoltageBlock(settings, data, size, out);
            return EncodeResult::Encoded;
        default:
            return EncodeResult::Refused;
    }
}

void DataCommandEncoder::EncodePrintSetup(const BoardSettings& s, const PrintSetupMembers& m,
                                          FrameBatch& out) {
    if (s.MultiOriginInUse()) {
        DeviceCommandFrame f = NewFrame(kUnitMain, Opcode(900, 1));
        PutByte(f, 5, s.multiOriginIndex + 1);
        out.Add(f, 0);
        f[1] = kUnitAccessory;
        out.Add(f, 0);
    }
    // A job without an X resolution would divide by zero; the engine always
    // sets one, and a missing one sends a ratio of 0 instead of failing.
    const int ratio = m.printResX != 0 ? s.rasterRes * 4 / m.printResX : 0;
    const int bidi = m.printDirection == 1 ? 0 : 1;
    const int setup[][2] = {{834, ratio}, {896, bidi}};
    for (const auto& [number, value] : setup) {
        DeviceCommandFrame f = NewFrame(kUnitFire, Opcode(number, 1));
        PutByte(f, 5, value);
        out.AddBothCards(f, s.TwoOutputCards());
        f[1] = kUnitMain;
        out.Add(f, 0);
    }
    DeviceCommandFrame x = NewFrame(kUnitMain, Opcode(775, 4));
    PutByte(x, 5, kAxisX);
    PutByte(x, 6, s.handSpeedX);
    PutByte(x, 7, m.printSpeed);
    PutByte(x, 8, s.fastSpeedX);
    out.Add(x, 0);
    DeviceCommandFrame feed = NewFrame(kUnitMain, Opcode(775, 4));
    if (s.FlatRollerInUse()) {
        PutByte(feed, 5, kAxisRoller);
        PutByte(feed, 6, 2);
        PutByte(feed, 7, m.printSpeedS);
        PutByte(feed, 8, 2);
    } else {
        PutByte(feed, 5, kAxisY);
        PutByte(feed, 6, s.handSpeedY);
        PutByte(feed, 7, m.printSpeedY);
        PutByte(feed, 8, 8);
    }
    out.Add(feed, 0);
}
