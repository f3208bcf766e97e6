/*
 * Builds command frames for the board's units and leaves sending to the caller. The batch methods
 * first clear the caller's batch, then add frames in a fixed order. EncodeCommand is driven by a
 * table: each row covering the code yields one frame, its fields written one after another from
 * byte 5. EncodeMotion passes most of its codes on to that table, while print setup, pass and
 * voltage data frames are put together by small builders from records and settings. Nothing is
 * remembered between calls; the result depends on the arguments alone.
 */
#include "device/UsbFrameEncoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// How one parameter byte (or run of bytes) of a frame is filled.
enum class Fill : uint8_t {
    // Writes nothing and leaves the position where it was, so a row may list fewer than four
    // fields.
    End,            // no more parameters
    Const,          // the constant value
    // In the row 3526 to 3529 the base is 1, so code 3527 gives 1 + (3527 - 3526) = 2.
    Axis,           // value + (code - first code of the row): the axis of a run of codes
    Byte,           // the low byte of parameter `value` (1..4)
    Word,           // its low 16 bits, little-endian
    Long,           // all 32 bits, little-endian
    SignMagnitude,  // 24 bits: low 24 bits of the magnitude, bit 23 also set for negative
    FastSpeedX,     // the low byte of the FastSpeedX setting
};

struct Field {
    // These defaults make each array entry that a row leaves out an End field.
    Fill fill = Fill::End;
    int value = 0;
};

constexpr Field K(int value) { return {Fill::Const, value}; }
// The base is the byte sent for the first code of the row, not a parameter number.
constexpr Field Ax(int base) { return {Fill::Axis, base}; }
// B, W, L and S take a parameter number counted from 1; 0 would index before the start of the
// parameters.
constexpr Field B(int param) { return {Fill::Byte, param}; }
constexpr Field W(int param) { return {Fill::Word, param}; }
constexpr Field L(int param) { return {Fill::Long, param}; }
constexpr Field S(int param) { return {Fill::SignMagnitude, param}; }
constexpr Field FX() { return {Fill::FastSpeedX, 0}; }

// Target byte 0 in a row: the frame goes to the unit named by p1.
constexpr uint8_t kTargetFromP1 = 0;

// One frame of a command: a code sends every row that covers it, in table
// order. A row may cover a run of codes that differ only in their axis.
struct Row {
    // Both bounds are inclusive; a row for a single code repeats it.
    int first;
    int last;
    uint8_t target;
    // The top hex digit equals the number of parameter bytes the fields write: 0x5314 has a
    // constant and a Long, 1 + 4 = 5. BuildRow does not check this, so a change to the fields must
    // keep the digit in step.
    uint16_t opcode;
    // Written in the order listed, which need not be parameter order: code 3525 sends parameter 2
    // before parameter 1, while 3526 to 3529 send 1 before 2.
    std::array<Field, 4> fields;
};

constexpr uint8_t M = kUnitMain;
constexpr uint8_t F = kUnitFire;
constexpr uint8_t H = kUnitHead;

// Row order is frame order where a code has several rows: 3002 goes to the fire unit before the
// main unit, and 3013 to fire, main and head in turn. Moving such rows changes what the units
// receive first.
constexpr Row kRows[] = {
    {2990, 2990, kTargetFromP1, 0x0100, {}},
    {3000, 3000, M, 0x0100, {}},
    {3001, 3001, M, 0x0396, {}},
    {3002, 3002, F, 0x0713, {}},
    {3002, 3002, M, 0x0391, {}},
    {3003, 3003, M, 0x2312, {K(1), K(1)}},
    {3004, 3004, M, 0x2312, {K(1), K(0)}},
    {3005, 3005, M, 0x2312, {K(0), K(0)}},
    {3006, 3006, M, 0x2312, {K(0), K(1)}},
    {3007, 3007, M, 0x2312, {K(0), K(0x80)}},
    {3008, 3008, M, 0x0710, {}},
    {3554, 3554, M, 0x0710, {}},
    {3011, 3011, M, 0x1300, {K(0)}},
    {3072, 3072, M, 0x1300, {K(1)}},
    {3080, 3080, M, 0x1300, {K(2)}},
    {3245, 3245, M, 0x1300, {K(3)}},
    {3400, 3400, M, 0x1300, {K(4)}},
    {3500, 3504, M, 0x1300, {Ax(0)}},
    {3505, 3509, M, 0x1302, {Ax(0)}},
    {3249, 3249, M, 0x1302, {K(3)}},
    {3510, 3514, M, 0x1304, {Ax(0)}},
    {3515, 3519, M, 0x1305, {Ax(0)}},
    {3251, 3251, M, 0x1305, {K(3)}},
    {3620, 3624, M, 0x130A, {Ax(0)}},
    {3081, 3081, M, 0x1310, {K(2)}},
    {3247, 3247, M, 0x1310, {K(3)}},
    {3630, 3634, M, 0x1310, {Ax(0)}},
    {3012, 3012, M, 0x5314, {K(0), L(1)}},
    {3073, 3073, M, 0x5314, {K(1), L(1)}},
    {3079, 3079, M, 0x5314, {K(2), L(1)}},
    {3253, 3253, M, 0x5314, {K(3), L(1)}},
    {3539, 3539, M, 0x5314, {K(4), L(1)}},
    {3013, 3013, F, 0x0390, {}},
    {3013, 3013, M, 0x0390, {}},
    {3013, 3013, H, 0x0390, {}},
    {3016, 3016, F, 0x0713, {}},
    {3016, 3016, M, 0x0398, {}},
    {3017, 3017, F, 0x0713, {}},
    {3017, 3017, H, 0x0713, {}},
    {3017, 3017, M, 0x0714, {}},
    {3018, 3018, M, 0x0392, {}},
    {3047, 3047, M, 0x6313, {K(1), K(0), L(1)}},
    {3050, 3050, M, 0x6313, {K(1), K(1), L(1)}},
    {3053, 3053, M, 0x6313, {K(0), K(0), L(1)}},
    {3054, 3054, M, 0x6313, {K(0), K(1), L(1)}},
    {3074, 3074, M, 0x6313, {K(2), K(1), L(1)}},
    {3075, 3075, M, 0x6313, {K(2), K(0), L(1)}},
    {3243, 3243, M, 0x6313, {K(3), K(1), L(1)}},
    {3244, 3244, M, 0x6313, {K(3), K(0), L(1)}},
    {3537, 3537, M, 0x6313, {K(4), K(0), L(1)}},
    {3538, 3538, M, 0x6313, {K(4), K(1), L(1)}},
    {3051, 3051, F, 0x1381, {B(1)}},
    {3076, 3076, M, 0x2312, {K(2), K(1)}},
    {3077, 3077, M, 0x2312, {K(2), K(0)}},
    {3078, 3078, M, 0x2312, {K(2), K(0x80)}},
    {3240, 3240, M, 0x2312, {K(3), K(1)}},
    {3241, 3241, M, 0x2312, {K(3), K(0)}},
    {3242, 3242, M, 0x2312, {K(3), K(0x80)}},
    {3530, 3534, M, 0x2312, {Ax(0), K(0x80)}},
    {3535, 3535, M, 0x2312, {K(4), K(1)}},
    {3536, 3536, M, 0x2312, {K(4), K(0)}},
    {3082, 3082, M, 0x4307, {K(1), K(6), B(1), K(8)}},
    {3521, 3521, M, 0x4307, {K(1), K(6), B(1), K(8)}},
    {3522, 3522, M, 0x4307, {K(2), K(6), B(1), K(8)}},
    {3523, 3523, M, 0x4307, {K(3), K(6), B(1), K(8)}},
    {3520, 3520, M, 0x4307, {K(0), K(6), B(1), FX()}},
    {3524, 3524, M, 0x4307, {K(4), K(2), B(1), K(2)}},
    {3525, 3525, M, 0x5308, {K(0), W(2), W(1)}},
    {3526, 3529, M, 0x5308, {Ax(1), W(1), W(2)}},
    {3540, 3540, M, 0x1382, {K(0)}},
    {3541, 3541, M, 0x1382, {K(1)}},
    {3542, 3542, H, 0x2503, {B(1), B(2)}},
    {3543, 3543, H, 0x1504, {B(1)}},
    {3545, 3545, H, 0x3500, {B(1), B(2), B(3)}},
    {3546, 3546, H, 0x1501, {B(1)}},
    {3548, 3548, M, 0x1580, {B(1)}},
    {3549, 3549, M, 0x1581, {B(1)}},
    {3550, 3550, M, 0x3590, {B(1), B(2), B(3)}},
    {3551, 3551, M, 0x0591, {}},
    {3553, 3553, F, 0x3700, {B(1), B(2), B(3)}},
    {3556, 3556, F, 0x0712, {}},
    {3556, 3556, H, 0x0712, {}},
    {3557, 3557, F, 0x0713, {}},
    {3557, 3557, H, 0x0713, {}},
    {3558, 3558, F, 0x0713, {}},
    {3558, 3558, H, 0x0713, {}},
    {3558, 3558, M, 0x0714, {}},
    {3560, 3560, M, 0x0780, {}},
    {3561, 3561, M, 0x0781, {}},
    {3563, 3563, M, 0x1792, {B(1)}},
    {3565, 3565, M, 0x1794, {B(1)}},
    {3567, 3567, kUnitInk, 0x1545, {B(1)}},
    {3660, 3660, M, 0x4582, {L(1)}},
    {3661, 3661, M, 0x4583, {L(1)}},
    {3662, 3662, M, 0x8584, {L(1), L(2)}},
    {3663, 3663, M, 0x8585, {B(1), B(2), S(3), S(4)}},
};

// The motion codes that give the frames of their command codes.
constexpr int kMotionCodes[] = {3240, 3241, 3242, 3243, 3244, 3245, 3247, 3249, 3251, 3253};
// These two codes have no table row; EncodeMotion builds their frames itself, with the same
// opcodes as rows 3560 and 3561.
constexpr int kDetectHeight = 3320;
constexpr int kDetectHeightEnd = 3321;
constexpr uint16_t kOpDetectHeight = 0x0780;
constexpr uint16_t kOpDetectHeightEnd = 0x0781;

// The table has a row for this code as well. That row serves EncodeCommand and goes to the head
// unit; EncodeData uses the constants here and addresses the main unit.
constexpr int kVoltageData = 3545;
constexpr int kVoltageDataNumber = 0x500;
constexpr int kMaxParamBytes = 10;

constexpr uint16_t kOpRatio = 0x1342;
constexpr uint16_t kOpDirection = 0x1380;
// This opcode and kOpMove also stand in table rows, so a change to either parameter layout has to
// be made in the builders and in the table.
constexpr uint16_t kOpSpeed = 0x4307;
constexpr uint16_t kOpStartColumn = 0x4340;
constexpr uint16_t kOpColumns = 0x4341;
constexpr uint16_t kOpPassCode = 0x1343;
constexpr uint16_t kOpMove = 0x6313;

// Sign and magnitude as this board takes it: the low 24 bits of the
// magnitude, little-endian, with bit 23 set besides for a negative value.
// Unlike the PCIe board's packing, bit 23 of the magnitude is not cleared.
int PutSignMagnitude24(DeviceCommandFrame& f, int at, int value) {
    // Widened before taking the magnitude, because the lowest 32-bit value has no positive
    // counterpart in an int.
    const auto magnitude = static_cast<uint32_t>(std::llabs(static_cast<long long>(value)));
    uint32_t v = magnitude & 0xFFFFFF;
    // For -5 the value becomes 0x800005, sent as the bytes 05 00 80.
    if (value < 0) v |= 0x800000;
    for (int i = 0; i < 3; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return at + 3;
}

// Writes one field at position at and returns the position after it, which is where the next field
// goes.
int Fill1(DeviceCommandFrame& f, int at, const Field& field, int code, int first,
          const CommandParams& p, const BoardSettings& s) {
    // Parameters are numbered from 1, as p1..p5 of the call.
    const auto param = [&] { return p[static_cast<std::size_t>(field.value - 1)]; };
    // The parameter is looked up only in the kinds whose value is a parameter number. A Const or
    // Axis value may be 0 and must not be used as an index.
    switch (field.fill) {
        case Fill::End:
            return at;
        case Fill::Const:
            return PutByte(f, at, field.value);
        case Fill::Axis:
            return PutByte(f, at, field.value + (code - first));
        case Fill::Byte:
            return PutByte(f, at, param());
        case Fill::Word:
            return PutW16(f, at, param());
        case Fill::Long:
            return PutW32(f, at, param());
        case Fill::SignMagnitude:
            return PutSignMagnitude24(f, at, param());
        case Fill::FastSpeedX:
            return PutByte(f, at, s.fastSpeedX);
    }
    return at;
}

DeviceCommandFrame BuildRow(const Row& row, int code, const CommandParams& p,
                            const BoardSettings& s) {
    // With a target taken from p1, only the low byte of that parameter names the unit.
    const uint8_t target = row.target == kTargetFromP1 ? static_cast<uint8_t>(p[0]) : row.target;
    DeviceCommandFrame f = NewFrame(target, row.opcode);
    // Parameters start at byte 5 in all the builders here. For code 3012 the constant 0 goes to
    // byte 5 and parameter 1 to bytes 6 to 9.
    int at = 5;
    for (const Field& field : row.fields) at = Fill1(f, at, field, code, row.first, p, s);
    return f;
}

// Axis in byte 5, direction in byte 6 and distance in bytes 7 to 10, the layout of the 0x6313
// table rows. The distance is sent as given, so the direction has to be settled by the caller.
DeviceCommandFrame MoveFrame(int axis, int direction, int distance) {
    DeviceCommandFrame f = NewFrame(kUnitMain, kOpMove);
    int at = PutByte(f, 5, axis);
    at = PutByte(f, at, direction);
    PutW32(f, at, distance);
    return f;
}

// For opcodes with a single parameter byte; only the low byte of the value is sent.
DeviceCommandFrame ByteFrame(uint8_t target, uint16_t opcode, int value) {
    DeviceCommandFrame f = NewFrame(target, opcode);
    PutByte(f, 5, value);
    return f;
}

// For opcodes with four parameter bytes, such as 0x4340 and 0x4341.
DeviceCommandFrame LongFrame(uint8_t target, uint16_t opcode, int value) {
    DeviceCommandFrame f = NewFrame(target, opcode);
    PutW32(f, 5, value);
    return f;
}

// Sends its four arguments as bytes 5 to 8 in the order given, the layout of rows 3520 to 3524.
DeviceCommandFrame SpeedFrame(int axis, int a, int speed, int b) {
    DeviceCommandFrame f = NewFrame(kUnitMain, kOpSpeed);
    int at = PutByte(f, 5, axis);
    at = PutByte(f, at, a);
    at = PutByte(f, at, speed);
    PutByte(f, at, b);
    return f;
}

}  // namespace

EncodeResult UsbFrameEncoder::EncodeCommand(const BoardSettings& s, int code,
                                            const CommandParams& p, FrameBatch& out) {
    out.Clear();
    // Runs through the whole table instead of stopping at the first match, since a code may need a
    // frame for several units.
    for (const Row& row : kRows)
        if (code >= row.first && code <= row.last) out.Add(BuildRow(row, code, p, s), 0);
    // An empty batch can only mean that no row covers the code, as each matching row adds a frame.
    return out.Empty() ? EncodeResult::Unknown : EncodeResult::Encoded;
}

EncodeResult UsbFrameEncoder::EncodeMotion(const BoardSettings& s, int code, int value,
                                           FrameBatch& out) {
    out.Clear();
    if (code == kDetectHeight || code == kDetectHeightEnd) {
        out.Add(NewFrame(kUnitMain, code == kDetectHeight ? kOpDetectHeight : kOpDetectHeightEnd),
                0);
        return EncodeResult::Encoded;
    }
    // Being in the table is not enough: code 3000 has a row but is not a motion code, so it gives
    // Unknown here.
    if (std::find(std::begin(kMotionCodes), std::end(kMotionCodes), code) == std::end(kMotionCodes))
        return EncodeResult::Unknown;
    // The value becomes parameter 1, which of the motion codes only 3243, 3244 and 3253 send. The
    // other entries fill up the parameter list and reach no frame.
    return EncodeCommand(s, code, {value, -1, -1, -1, 0}, out);
}

EncodeResult UsbFrameEncoder::EncodeData(int code, const uint8_t* data, int size, FrameBatch& out) {
    out.Clear();
    // Null data is accepted with a size of 0 and gives a frame without parameter bytes.
    if (code != kVoltageData || size < 0 || (data == nullptr && size > 0))
        return EncodeResult::Refused;
    // A frame has room for ten parameter bytes; its count says no more than
    // it carries.
    const int count = std::min(size, kMaxParamBytes);
    // The opcode is formed from the limited count, not from size: 14 bytes given are sent as the
    // first ten with a count of 10.
    DeviceCommandFrame f = NewFrame(kUnitMain, Opcode(kVoltageDataNumber, count));
    for (int i = 0; i < count; ++i) f[5 + i] = data[i];
    out.Add(f, 0);
    return EncodeResult::Encoded;
}

void UsbFrameEncoder::EncodePrintSetup(const BoardSettings& s, const PrintSetupMembers& m,
                                       FrameBatch& out) {
    out.Clear();
    // The engine sets the job's resolution before the job opens; a board
    // object asked before that sends 0 rather than divide by zero.
    const int ratio = m.printResX != 0 ? s.rasterRes * 4 / m.printResX : 0;
    // Only 1 means one-way; any other print direction is sent as two-way.
    const int twoWay = m.printDirection != 1 ? 1 : 0;
    // With a rasterRes of 720 and a printResX of 360 the ratio is 720 * 4 / 360 = 8. A fraction is
    // dropped, and the frame carries one byte of the result. The ratio and the direction each go
    // to the fire and the main unit.
    out.Add(ByteFrame(kUnitFire, kOpRatio, ratio), 0);
    out.Add(ByteFrame(kUnitMain, kOpRatio, ratio), 0);
    out.Add(ByteFrame(kUnitFire, kOpDirection, twoWay), 0);
    out.Add(ByteFrame(kUnitMain, kOpDirection, twoWay), 0);
    // The 6 and the FastSpeedX setting stand in the same places as in row 3520.
    out.Add(SpeedFrame(kAxisX, 6, m.printSpeed, s.fastSpeedX), 0);
    // The roller in use decides which of the two speeds set by the engine is sent.
    const int feedSpeed = s.FlatRollerInUse() ? m.printSpeedS : m.printSpeedY;
    out.Add(SpeedFrame(kAxisRoller, 2, feedSpeed, 2), 0);
}

void UsbFrameEncoder::EncodePassCommands(const BoardSettings& s, int printDirection,
                                         const PassRecord& pass, FrameBatch& out) {
    out.Clear();
    // A nonzero print direction gives 0 whatever the record says. With 0 the record's byte is
    // inverted: 0 gives 1, and any other value gives 0.
    const int direction = printDirection != 0 ? 0 : (pass.directionByte == 0 ? 1 : 0);
    out.Add(LongFrame(kUnitFire, kOpStartColumn, pass.startColumn), 0);
    out.Add(LongFrame(kUnitFire, kOpColumns, pass.columnCount), 0);
    // The main unit gets the line length in bits, not the pixel columns sent to the fire unit: 100
    // bytes per line give 800.
    out.Add(LongFrame(kUnitMain, kOpColumns, pass.lineBytes * 8), 0);
    out.Add(MoveFrame(kAxisX, direction, pass.travel), 0);
    out.Add(ByteFrame(kUnitFire, kOpPassCode, pass.passCode), 0);
    // Uses passFeed, the distance meant for the pass commands, not the record's feed.
    out.Add(FeedFrame(s, pass.passFeed), 0);
}

DeviceCommandFrame UsbFrameEncoder::FeedFrame(const BoardSettings& s, int distance) {
    // The two axes take opposite direction values: with isReversePrint at 1 the roller gets 1 and
    // the Y axis 0, otherwise the roller gets 0 and the Y axis 1.
    if (s.FlatRollerInUse()) return MoveFrame(kAxisRoller, s.isReversePrint == 1 ? 1 : 0, distance);
    return MoveFrame(kAxisY, s.isReversePrint != 1 ? 1 : 0, distance);
}

// The direction is fixed at 1 and the distance is secondTravel; the record's directionByte and
// travel play no part in this move.
DeviceCommandFrame UsbFrameEncoder::RecordMoveFrame(const PassRecord& pass) {
    return MoveFrame(kAxisX, 1, pass.secondTravel);
}
