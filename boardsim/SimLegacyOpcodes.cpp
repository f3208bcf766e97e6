#include "boardsim/SimLegacyOpcodes.h"

#include <array>

namespace boardsim {

namespace {

// Frame parameter patterns: a byte value, or the older frame's parameter.
constexpr int16_t P8 = -1;   // its parameter byte
constexpr int16_t P32 = -2;  // its 24-bit value, as four bytes
constexpr int16_t P16 = -3;  // its 16-bit value, as four bytes
constexpr int16_t END = -4;
constexpr int16_t kNoSub = -1;

struct LegacyRow {
    uint8_t opcode;
    int16_t sub;  // second byte of the motion family, kNoSub for the others
    uint8_t target;
    uint16_t frameOpcode;
    std::array<int16_t, 5> values;
};

// In the order of the older command tables (single opcodes, parameter
// bytes, 24-bit values, motion frames); an opcode that stands for several
// frames has one row per frame, in the order they go.
constexpr LegacyRow kRows[] = {
    {0x80, kNoSub, 0x20, 0x0100, {END}},  // reset
    {0x20, kNoSub, 0x20, 0x0100, {END}},
    {0x81, kNoSub, 0x20, 0x0396, {END}},  // pause
    {0x82, kNoSub, 0x11, 0x0713, {END}},  // stop
    {0x82, kNoSub, 0x20, 0x0391, {END}},
    {0x83, kNoSub, 0x20, 0x2312, {1, 1, END}},  // jogs
    {0x23, kNoSub, 0x20, 0x2312, {1, 1, END}},
    {0x84, kNoSub, 0x20, 0x2312, {1, 0, END}},
    {0x24, kNoSub, 0x20, 0x2312, {1, 0, END}},
    {0x85, kNoSub, 0x20, 0x2312, {0, 0, END}},
    {0x25, kNoSub, 0x20, 0x2312, {0, 0, END}},
    {0x86, kNoSub, 0x20, 0x2312, {0, 1, END}},
    {0x26, kNoSub, 0x20, 0x2312, {0, 1, END}},
    {0x87, kNoSub, 0x20, 0x2312, {0, 0x80, END}},
    {0x27, kNoSub, 0x20, 0x2312, {0, 0x80, END}},
    {0x8D, kNoSub, 0x20, 0x0710, {END}},  // flash
    {0x90, kNoSub, 0x20, 0x1300, {0, END}},
    {0x92, kNoSub, 0x11, 0x0390, {END}},  // print start
    {0x92, kNoSub, 0x20, 0x0390, {END}},
    {0x92, kNoSub, 0x30, 0x0390, {END}},
    {0x97, kNoSub, 0x11, 0x0713, {END}},  // continue
    {0x97, kNoSub, 0x20, 0x0398, {END}},
    {0x98, kNoSub, 0x11, 0x0713, {END}},  // flash return
    {0x98, kNoSub, 0x30, 0x0713, {END}},
    {0x98, kNoSub, 0x20, 0x0714, {END}},
    {0x99, kNoSub, 0x20, 0x0392, {END}},  // end of job
    // The flash between passes: the board stops at its flash position,
    // flashes and prints on, as after a pause and a continue.
    {0xB4, kNoSub, 0x20, 0x0396, {END}},
    {0xB4, kNoSub, 0x20, 0x0398, {END}},
    {0x50, kNoSub, 0x20, 0x1300, {1, END}},
    {0x36, kNoSub, 0x20, 0x2312, {2, 1, END}},
    {0x37, kNoSub, 0x20, 0x2312, {2, 0, END}},
    {0x38, kNoSub, 0x20, 0x2312, {2, 0x80, END}},
    {0x3A, kNoSub, 0x20, 0x1300, {2, END}},
    {0x3B, kNoSub, 0x20, 0x1310, {2, END}},
    {0xEF, kNoSub, 0x11, 0x1381, {P8, END}},
    // A job's print speeds: the carriage's (the heads' horizontal
    // calibration depends on it) and the feed's. The older opcodes carry
    // the print speed alone; the hand and fast speeds are the defaults.
    {0x88, kNoSub, 0x20, 0x4307, {0, 6, P8, 10, END}},
    {0x89, kNoSub, 0x20, 0x4307, {1, 6, P8, 8, END}},
    {0x91, kNoSub, 0x20, 0x5314, {0, P32, END}},
    {0xE1, kNoSub, 0x20, 0x6313, {1, 0, P32, END}},
    {0x8C, kNoSub, 0x20, 0x6313, {1, 1, P32, END}},
    {0x8A, kNoSub, 0x20, 0x6313, {0, 0, P32, END}},
    {0x2A, kNoSub, 0x20, 0x6313, {0, 0, P32, END}},
    {0x8B, kNoSub, 0x20, 0x6313, {0, 1, P32, END}},
    {0x2B, kNoSub, 0x20, 0x6313, {0, 1, P32, END}},
    {0x51, kNoSub, 0x20, 0x5314, {1, P32, END}},
    {0x34, kNoSub, 0x20, 0x6313, {2, 1, P32, END}},
    {0x35, kNoSub, 0x20, 0x6313, {2, 0, P32, END}},
    {0x39, kNoSub, 0x20, 0x5314, {2, P32, END}},
    {0x4F, 0x01, 0x20, 0x2312, {3, 1, END}},
    {0x4F, 0x02, 0x20, 0x2312, {3, 0, END}},
    {0x4F, 0x03, 0x20, 0x2312, {3, 0x80, END}},
    {0x4F, 0x04, 0x20, 0x6313, {3, 1, P32, END}},
    {0x4F, 0x05, 0x20, 0x6313, {3, 0, P32, END}},
    {0x4F, 0x08, 0x20, 0x1300, {3, END}},
    {0x4F, 0x09, 0x20, 0x1310, {3, END}},
    {0x4F, 0x0B, 0x20, 0x1302, {3, END}},
    {0x4F, 0x0D, 0x20, 0x1305, {3, END}},
    {0x4F, 0x0E, 0x20, 0x5314, {3, P32, END}},
    {0xB0, kNoSub, 0x11, 0x4340, {P16, END}},  // a pass's line: first column,
    {0x95, kNoSub, 0x11, 0x4341, {P32, END}},  // its columns,
    {0xB5, kNoSub, 0x11, 0x1343, {P8, END}},   // its pass code
    {0x4E, 0x01, 0x20, 0x0780, {END}},  // height detection
    {0x4E, 0x02, 0x20, 0x0781, {END}},
};

// Bytes of the older frame a row reads: opcode, sub-code, parameter.
std::size_t LegacyLength(const LegacyRow& row) {
    std::size_t length = row.sub == kNoSub ? 1 : 2;
    for (int16_t v : row.values) {
        if (v == END) break;
        if (v == P8) length += 1;
        if (v == P32) length += 3;
        if (v == P16) length += 2;
    }
    return length;
}

bool Matches(const LegacyRow& row, const uint8_t* bytes, std::size_t size) {
    if (size == 0 || bytes[0] != row.opcode || size != LegacyLength(row)) return false;
    return row.sub == kNoSub || bytes[1] == row.sub;
}

SimFrame BuildFrame(const LegacyRow& row, const uint8_t* bytes) {
    const uint8_t* param = bytes + (row.sub == kNoSub ? 1 : 2);
    SimFrame f{};
    f[0] = kFrameStart;
    f[1] = row.target;
    f[2] = static_cast<uint8_t>(row.frameOpcode);
    f[3] = static_cast<uint8_t>(row.frameOpcode >> 8);
    f[4] = 0xF0;
    std::size_t at = 5;
    for (int16_t v : row.values) {
        if (v == END) break;
        if (v == P8) {
            f[at++] = param[0];
        } else if (v == P32 || v == P16) {
            const int bytes = v == P32 ? 3 : 2;
            for (int i = 0; i < bytes; ++i) f[at++] = param[i];
            at = at - bytes + 4;
        } else {
            f[at++] = static_cast<uint8_t>(v);
        }
    }
    return f;
}

// Parameter blocks: the prefix byte, then the block (its id first), which
// the controller takes as command 1010 (read) or 1012 (write) with the block
// as its values.
struct BlockPrefix {
    uint8_t prefix;
    uint16_t number;
};
constexpr BlockPrefix kBlockPrefixes[] = {{0xFC, 1010}, {0xFD, 1012}};
constexpr std::size_t kMaxBlock = 10;

bool BlockFrame(const uint8_t* bytes, std::size_t size, SimFrame& f) {
    for (const BlockPrefix& b : kBlockPrefixes) {
        if (bytes[0] != b.prefix || size < 2 || size - 1 > kMaxBlock) continue;
        const std::size_t count = size - 1;
        f = SimFrame{};
        f[0] = kFrameStart;
        f[1] = 0x20;
        f[2] = static_cast<uint8_t>(b.number);
        f[3] = static_cast<uint8_t>(b.number >> 8 | count << 4);
        f[4] = 0xF0;
        for (std::size_t i = 0; i < count; ++i) f[5 + i] = bytes[1 + i];
        return true;
    }
    return false;
}

}  // namespace

std::vector<SimFrame> LegacyFramesFor(const uint8_t* bytes, std::size_t size) {
    std::vector<SimFrame> frames;
    if (bytes == nullptr || size == 0) return frames;
    if (SimFrame block; BlockFrame(bytes, size, block)) {
        frames.push_back(block);
        return frames;
    }
    for (const LegacyRow& row : kRows)
        if (Matches(row, bytes, size)) frames.push_back(BuildFrame(row, bytes));
    return frames;
}

}  // namespace boardsim
