/*
 * Builds the byte strings for a USB board from command codes, job members and pass records. A
 * caller takes a UsbLegacySettings copy from the store and passes it to the functions that depend
 * on settings; the encoders themselves do not read the store and keep no state between calls.
 * Codes are looked up in constant tables, and small helpers pack the values low byte first.
 * Functions with an out parameter clear it before any check, so a failed call leaves no bytes of
 * an earlier frame behind.
 */
#include "device/UsbLegacyEncoder.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/XaarEncoder.h"

namespace {

enum class Kind : uint8_t {
    A,  // opcode alone
    B,  // opcode, low byte of p1
    C,  // opcode, low three bytes of p1
};

// One row of the command tables. A row may cover a run of codes whose
// opcodes follow each other; `alternative` is 0 where there is none.
struct CommandRow {
    // Both ends belong to the row, and opcode is that of first. In the run 3055 to 3060 from 0x72,
    // code 3057 gets 0x74.
    int first;
    int last;
    Kind kind;
    uint8_t opcode;
    uint8_t alternative;
    // When set, a p1 of -1 counts as missing and the command is refused. Kind A rows leave it
    // false because they send no parameter.
    bool needsP1;
};

constexpr CommandRow A(int code, uint8_t opcode, uint8_t alternative = 0) {
    return {code, code, Kind::A, opcode, alternative, false};
}
constexpr CommandRow ARun(int first, int last, uint8_t opcode) {
    return {first, last, Kind::A, opcode, 0, false};
}
constexpr CommandRow B(int code, uint8_t opcode, bool needsP1 = true) {
    return {code, code, Kind::B, opcode, 0, needsP1};
}
constexpr CommandRow BRun(int first, int last, uint8_t opcode) {
    return {first, last, Kind::B, opcode, 0, true};
}
constexpr CommandRow C(int code, uint8_t opcode, uint8_t alternative = 0, bool needsP1 = true) {
    return {code, code, Kind::C, opcode, alternative, needsP1};
}

// With this, -1 is sent like any other value: code 3048 gives 96 FF and code 3050 gives 8C FF FF
// FF.
constexpr bool kOptionalP1 = false;

// The three tables of the older protocol, row by row as they are laid out
// side by side (left entry, then right entry).
// clang-format off
constexpr CommandRow kCommands[] = {
    // Kind A.
    A(3000, 0x80, 0x20),      A(3046, 0xE0),
    A(3001, 0x81),            A(3049, 0xE9),
    A(3002, 0x82),            ARun(3055, 3060, 0x72),
    A(3003, 0x83, 0x23),      A(3063, 0xF1),
    A(3004, 0x84, 0x24),      A(3072, 0x50),
    A(3005, 0x85, 0x25),      A(3076, 0x36),
    A(3006, 0x86, 0x26),      A(3077, 0x37),
    A(3007, 0x87, 0x27),      A(3078, 0x38),
    A(3008, 0x8D),            A(3080, 0x3A),
    A(3011, 0x90),            A(3081, 0x3B),
    A(3013, 0x92),            A(3085, 0x8E),
    A(3016, 0x97),            A(3086, 0x8F),
    A(3017, 0x98),            A(3092, 0x63),
    A(3018, 0x99),            A(3093, 0x64),
    A(3019, 0xC5),            A(3094, 0x61),
    ARun(3022, 3033, 0x9C),   A(3095, 0x62),
    A(3042, 0xB1),            A(3096, 0x60),
    A(3044, 0xB3),            A(3097, 0x68),
    A(3045, 0xB4),            A(3098, 0x66),
    A(3099, 0x80),            A(3105, 0x6E),
    A(3125, 0x46),            A(3126, 0x47),
    A(3127, 0x48),            A(3129, 0x4A),
    A(3130, 0x4B),            A(5001, 0x71),
    // Kind B.
    B(3020, 0x9A),            B(3048, 0x96, kOptionalP1),
    B(3021, 0x9B),            B(3051, 0xEF),
    BRun(3034, 3039, 0xA8),   B(3082, 0x89),
    BRun(3064, 3069, 0xA8),   B(3087, 0xE4),
    B(3070, 0x40),            B(3102, 0x6B),
    B(3071, 0x41),            B(3103, 0x6C),
    B(3104, 0x6A),            B(3106, 0x6F),
    B(5000, 0x70),
    // Kind C.
    C(3012, 0x91),            C(3061, 0x78),
    C(3040, 0xAE),            C(3073, 0x51),
    C(3047, 0xE1),            C(3074, 0x34),
    C(3050, 0x8C, 0, kOptionalP1), C(3075, 0x35),
    C(3052, 0x7F),            C(3079, 0x39),
    C(3053, 0x8A, 0x2A),      C(3123, 0x4F),
    C(3054, 0x8B, 0x2B),      C(3124, 0x45),
    C(3128, 0x49),
};
// clang-format on

// Data commands: the prefix byte before the data; code 1002 has none.
struct DataRow {
    int code;
    // This flag alone decides whether a prefix goes out; the 0 in the row of 1002 is filler and is
    // not sent.
    bool prefixed;
    uint8_t prefix;
};

constexpr DataRow kDataFrames[] = {
    {1002, false, 0},   {2005, true, 0x5C}, {2006, true, 0x5D}, {3062, true, 0xF0},
    {3084, true, 0xA8}, {5008, true, 0x4D}, {5010, true, 0xFC}, {5012, true, 0xFD},
};

// Motion commands: prefix, sub-code, and whether the value follows.
struct LegacyMotionRow {
    int code;
    uint8_t prefix;
    uint8_t sub;
    bool withValue;
};

constexpr LegacyMotionRow kMotions[] = {
    {3240, 0x4F, 0x01, false}, {3241, 0x4F, 0x02, false}, {3242, 0x4F, 0x03, false},
    {3243, 0x4F, 0x04, true},  {3244, 0x4F, 0x05, true},  {3245, 0x4F, 0x08, false},
    {3247, 0x4F, 0x09, false}, {3249, 0x4F, 0x0B, false}, {3251, 0x4F, 0x0D, false},
    {3253, 0x4F, 0x0E, true},  {3255, 0x4F, 0x10, false}, {3256, 0x4F, 0x11, false},
    {3257, 0x4F, 0x12, true},  {3320, 0x4E, 0x01, false}, {3321, 0x4E, 0x02, false},
};

// These two codes are answered ahead of the table: one frame takes its byte from the settings, the
// other is constant.
constexpr int kTableSizeCode = 3043;
constexpr int kMotorCounterCode = 3222;

// Opcodes of the job, pass and feed frames.
constexpr uint8_t kOpResolution = 0xE8;
constexpr uint8_t kOpFlash = 0x96;
constexpr uint8_t kOpPurge = 0xE4;
constexpr uint8_t kOpOneWay = 0x94;
constexpr uint8_t kOpTwoWay = 0x93;
constexpr uint8_t kOpSpeedX = 0x88;
constexpr uint8_t kOpSpeedY = 0x89;
constexpr uint8_t kLegacyOpStartColumn = 0xB0;
constexpr uint8_t kLegacyOpColumns = 0x95;
constexpr uint8_t kOpTravelOut = 0x8A;
constexpr uint8_t kOpTravelOutAlt = 0x2A;
constexpr uint8_t kOpTravelBack = 0x8B;
constexpr uint8_t kOpTravelBackAlt = 0x2B;
constexpr uint8_t kLegacyOpPassCode = 0xB5;
constexpr uint8_t kOpFeed = 0x8C;
constexpr uint8_t kOpFeedReverse = 0xE1;
constexpr uint8_t kOpCaliPacket = 0xAF;
constexpr uint8_t kOpTableSize = 0xB2;
constexpr uint8_t kOpMotorCounter = 0xE3;
constexpr uint8_t kOpCylinderCount = 0x4F;
constexpr uint8_t kOpCylinderForward = 0x34;
constexpr uint8_t kOpCylinderBackward = 0x35;

// Linear search in which the first matching row wins, so a new row that overlaps an earlier one
// would be hidden for the shared codes. Gaps between the rows give null.
const CommandRow* FindCommand(int code) {
    for (const CommandRow& row : kCommands)
        if (code >= row.first && code <= row.last) return &row;
    return nullptr;
}

UsbFrame Byte1(uint8_t opcode, int value) { return {opcode, static_cast<uint8_t>(value)}; }

UsbFrame Byte2(uint8_t opcode, int value) {
    return {opcode, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// Keeps the low 24 bits: 0x012345 becomes 45 23 01 after the opcode, and -1 becomes FF FF FF.
// Higher bits are dropped without notice.
UsbFrame Byte3(uint8_t opcode, int value) {
    return {opcode, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16)};
}

// Iterators do not convert to uint8_t, so these braces pick the range constructor and copy the
// four bytes, unlike the byte lists above.
UsbFrame FromArray(const std::array<uint8_t, 4>& bytes) { return {bytes.begin(), bytes.end()}; }

// Used by the pass and feed frames only. EncodeCommand sends 0x8C for code 3050 and 0xE1 for 3047
// whatever reversePrint says.
uint8_t FeedOpcode(const UsbLegacySettings& s) { return s.reversePrint ? kOpFeedReverse : kOpFeed; }

}  // namespace

UsbLegacySettings UsbLegacySettings::FromStore(const CGlobalParam& param) {
    // One copy under the read lock: a frame goes out on a print's or the
    // status thread while a model switch may be refilling the store.
    const auto read = StoreLock::Read();
    UsbLegacySettings s;
    s.alternative = param.Language == 1 && param.VersionSwitch == 1;
    s.reversePrint = param.IsReversePrint == 1;
    s.rasterRes = param.RasterRes;
    const auto count = [](const auto& list) { return static_cast<uint32_t>(list.size()); };
    // Unsigned arithmetic wraps instead of overflowing, and the wrap does not disturb the low byte
    // that is kept in the end.
    const uint32_t combos = static_cast<uint32_t>(param.GroupNo) *
                            static_cast<uint32_t>(param.ColorNo) * count(param.SpeedDisplayList) *
                            count(param.HoriPrintResolutionList);
    // For example 2 x 4 x 3 x 5 = 120 combinations and 10 pass counts give 2 x 130 = 260, which is
    // stored as 4.
    s.tableSize = static_cast<uint8_t>(2u * (combos + count(param.ToTalPassList)));
    return s;
}

EncodeResult UsbLegacyEncoder::EncodeCommand(const UsbLegacySettings& s, int code, int p1,
                                             UsbFrame& out) {
    out.clear();
    if (code == kTableSizeCode) {
        out = {kOpTableSize, s.tableSize};
        return EncodeResult::Encoded;
    }
    if (code == kMotorCounterCode) {
        out = {kOpMotorCounter, 0x01};
        return EncodeResult::Encoded;
    }
    const CommandRow* row = FindCommand(code);
    if (row == nullptr) return EncodeResult::Unknown;
    // Tested after the lookup, so a code without a row is Unknown even when p1 is -1. Other
    // negative values pass and are cut to their low bytes.
    if (row->needsP1 && p1 == -1) return EncodeResult::Refused;
    // The offset within a run moves the opcode along: code 3024 in the run from 3022 gives 0x9C +
    // 2 = 0x9E.
    uint8_t opcode = static_cast<uint8_t>(row->opcode + (code - row->first));
    // Replaces the opcode without adding the offset, which holds because the rows with an
    // alternative cover a single code. A run would need the offset here too.
    if (s.alternative && row->alternative != 0) opcode = row->alternative;
    switch (row->kind) {
        case Kind::A:
            out = {opcode};
            break;
        case Kind::B:
            out = Byte1(opcode, p1);
            break;
        case Kind::C:
            out = Byte3(opcode, p1);
            break;
    }
    return EncodeResult::Encoded;
}

UsbFrame UsbLegacyEncoder::CaliPacketFrame(const uint8_t* packet, int length) {
    // Sized at once: GCC 12 at -O3 warns wrongly (-Warray-bounds) about an
    // insert behind a two-byte vector.
    const size_t body = packet != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
    UsbFrame frame(2 + body);
    frame[0] = kOpCaliPacket;
    // Only the count wraps, not the body: a length of 300 is announced as 0x2C and 300 bytes
    // follow.
    frame[1] = static_cast<uint8_t>(length);
    std::copy_n(packet, body, frame.begin() + 2);
    return frame;
}

bool UsbLegacyEncoder::DataFrame(int code, const uint8_t* data, int size, UsbFrame& out) {
    out.clear();
    // Null data with size 0 is accepted. The frame is then the prefix alone, or empty for code
    // 1002, so success shows in the return value and not in the frame's size.
    if (size < 0 || (data == nullptr && size > 0)) return false;
    for (const DataRow& row : kDataFrames) {
        if (row.code != code) continue;
        if (row.prefixed) out.push_back(row.prefix);
        if (size > 0) out.insert(out.end(), data, data + size);
        return true;
    }
    return false;
}

std::vector<UsbFrame> UsbLegacyEncoder::PrintSetupFrames(const UsbLegacySettings& s,
                                                         const UsbPrintMembers& m) {
    // The engine sets the job's resolution before the job opens; a board
    // object asked before that gets 0 rather than a division by zero.
    const PrintSetupMembers& job = m.setup;
    // Integer division drops the remainder: 600 x 4 / 720 gives 3. The frame carries the low two
    // bytes.
    const int ratio = job.printResX != 0 ? s.rasterRes * 4 / job.printResX : 0;
    // The fourth frame is an opcode alone, 0x94 for a printDirection of 1 and 0x93 for any other
    // value. Its braces make a list of one byte, not a vector of that size.
    return {
        Byte2(kOpResolution, ratio),       Byte1(kOpFlash, m.flashFrequency),
        Byte1(kOpPurge, m.purgeFrequency), {job.printDirection == 1 ? kOpOneWay : kOpTwoWay},
        Byte1(kOpSpeedX, job.printSpeed),  Byte1(kOpSpeedY, job.printSpeedY),
    };
}

std::vector<UsbFrame> UsbLegacyEncoder::PassFrames(const UsbLegacySettings& s, int printDirection,
                                                   const PassRecord& pass) {
    // Either value being nonzero selects the outward travel; the return opcode needs both to be 0.
    const bool out = printDirection != 0 || pass.directionByte != 0;
    uint8_t travel = out ? kOpTravelOut : kOpTravelBack;
    if (s.alternative) travel = out ? kOpTravelOutAlt : kOpTravelBackAlt;
    // Field widths differ: two bytes for the start column, three for the column count, travel and
    // feed, one for the pass code. The last frame equals FeedFrame with pass.passFeed.
    return {
        Byte2(kLegacyOpStartColumn, pass.startColumn),
        Byte3(kLegacyOpColumns, pass.columnCount),
        Byte3(travel, pass.travel),
        Byte1(kLegacyOpPassCode, pass.passCode),
        Byte3(FeedOpcode(s), pass.passFeed),
    };
}

UsbFrame UsbLegacyEncoder::FeedFrame(const UsbLegacySettings& s, int distance) {
    return Byte3(FeedOpcode(s), distance);
}

// Uses the return opcode whatever the record's directionByte says, unlike the travel frame in
// PassFrames.
UsbFrame UsbLegacyEncoder::RecordMoveFrame(const UsbLegacySettings& s, const PassRecord& pass) {
    return Byte3(s.alternative ? kOpTravelBackAlt : kOpTravelBack, pass.secondTravel);
}

bool UsbLegacyEncoder::MotionFrame(int code, int value, UsbFrame& out) {
    out.clear();
    for (const LegacyMotionRow& row : kMotions) {
        if (row.code != code) continue;
        out = {row.prefix, row.sub};
        if (row.withValue) {
            // Byte3 is borrowed for its byte order; its first byte is a dummy opcode and is
            // skipped. Code 3243 with 0x012345 gives 4F 04 45 23 01.
            const UsbFrame v = Byte3(0, value);
            out.insert(out.end(), v.begin() + 1, v.end());
        }
        return true;
    }
    return false;
}

// The count frame comes first, then the pulses, whose opcode carries the direction: 0x35 for any
// nonzero cylinderSign, 0x34 for 0.
std::vector<UsbFrame> UsbLegacyEncoder::LegacyPassStartFrames(const PassRecord& pass) {
    const uint8_t direction = pass.cylinderSign != 0 ? kOpCylinderBackward : kOpCylinderForward;
    return {FromArray(XaarEncoder::LegacyFrame(kOpCylinderCount, pass.cylinderCount)),
            FromArray(XaarEncoder::LegacyFrame(direction, pass.cylinderPulses))};
}

// Sends pass.feed, not the passFeed of PassFrames, and keeps 0x8C even when reversePrint is set.
UsbFrame UsbLegacyEncoder::LegacyStepFrame(const PassRecord& pass) {
    return FromArray(XaarEncoder::LegacyFrame(kOpFeed, pass.feed));
}
