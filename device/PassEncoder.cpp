/*
 * Builds board frames from settings, pass records and waveform records, and hands them back singly
 * or adds them to the caller's batch in the order the board is to get them. Moves share one
 * relative-move frame of axis, direction and distance. The class keeps no state, but encoding a
 * pass changes its record.
 */
#include "device/PassEncoder.h"

#include <iterator>

#include "device/WaveTable.h"
#include "platform/Units.h"

namespace {

constexpr uint16_t kRelativeMove = Opcode(787, 6);
constexpr uint16_t kRowOpcode = Opcode(272, 8);
constexpr int kWaveDataRows = 32;
constexpr int kWaveInvertedRow = 33;

DeviceCommandFrame Move(uint8_t axis, int direction, int distance) {
    DeviceCommandFrame f = NewFrame(kUnitMain, kRelativeMove);
    PutByte(f, 5, axis);
    PutByte(f, 6, direction);
    PutW32(f, 7, distance);
    return f;
}

DeviceCommandFrame Value32(uint8_t target, int number, int value) {
    DeviceCommandFrame f = NewFrame(target, Opcode(number, 4));
    PutW32(f, 5, value);
    return f;
}

// The fraction is cut off, not rounded: 10 mm at 720 dpi is 283.46 and gives 283.
int Dots(double mm, int dpi) { return static_cast<int>(mm / kMmPerInch * dpi); }

// The motion calls that share the frames of the command table, and the two
// of the height detection.
struct MotionRow {
    int code;
    int commandCode;
};

const MotionRow kMotionTable[] = {
    {3240, 3240}, {3241, 3241}, {3242, 3242}, {3243, 3243}, {3244, 3244}, {3245, 3245},
    {3247, 3247}, {3249, 3249}, {3251, 3251}, {3253, 3253}, {3320, 3560}, {3321, 3561},
};

}  // namespace

int PassEncoder::LineLength(const BoardSettings& s, const PassRecord& pass) {
    // Counts bits first: 100 bytes are 800 dots at one bit per dot and 400 at two. It reads
    // lineBytes and not columnCount, so the halving in EncodePassCommands does not affect it.
    int length = pass.lineBytes * 8;
    if (pass.bitsPerPixel >= 2) length /= 2;
    if (s.ifSpacePrint == 1) length += Dots(s.spaceBeforePic + s.spaceAfterPic, pass.xDpi);
    length += Dots(s.uvLampExtendDis, pass.xDpi);
    return length;
}

void PassEncoder::EncodePassCommands(const BoardSettings& s, int printDirection, PassRecord& pass,
                                     FrameBatch& out) {
    const bool twoCards = s.TwoOutputCards();
    out.AddBothCards(Value32(kUnitFire, 832, pass.startColumn), twoCards);
    // The halved count stays in the record, so a record must be encoded once: a second call would
    // turn 1000 columns into 250 instead of 500.
    if (pass.bitsPerPixel >= 2) pass.columnCount /= 2;
    out.AddBothCards(Value32(kUnitFire, 833, pass.columnCount), twoCards);
    out.Add(Value32(kUnitMain, 833, LineLength(s, pass)), 0);
    // Direction 1 needs both the print direction and the record's byte to be 0; a non-zero value
    // in either gives 0.
    const int direction = printDirection == 0 && pass.directionByte == 0 ? 1 : 0;
    out.Add(Move(kAxisX, direction, pass.travel), 0);
    DeviceCommandFrame code = NewFrame(kUnitFire, Opcode(835, 1));
    PutByte(code, 5, pass.passCode);
    out.AddBothCards(code, twoCards);
    out.Add(FeedFrame(s, pass.passFeed, 0), 0);
}

DeviceCommandFrame PassEncoder::FeedFrame(const BoardSettings& s, int distance, int reverse) {
    uint8_t axis = kAxisY;
    int direction = 0;
    if (s.FlatRollerInUse()) {
        axis = kAxisRoller;
        direction = s.isReversePrint == 1 ? 1 : 0;
    } else {
        // On the Y axis the two settings cancel out: with both or neither in force the direction
        // is 1, with just one it is 0. The roller looks at isReversePrint alone. The reverse
        // argument flips whichever result came out, so it must be applied last.
        const bool exactlyOne = (s.isReversePrint == 1) != (s.yMotorAutoMoveDir == 2);
        direction = exactlyOne ? 0 : 1;
    }
    if (reverse != 0) direction = direction == 0 ? 1 : 0;
    return Move(axis, direction, distance);
}

DeviceCommandFrame PassEncoder::RecordMoveFrame(const PassRecord& pass) {
    return Move(kAxisX, 1, pass.secondTravel);
}

EncodeResult PassEncoder::EncodeMotion(const BoardSettings& s, int code, int value,
                                       FrameBatch& out) {
    // The table translates the call's code into the command table's: 3320 is encoded as 3560,
    // while 3240 keeps its number.
    for (const MotionRow& row : kMotionTable)
        if (row.code == code)
            return CommandEncoder::Encode(s, row.commandCode, {value, -1, -1, -1, 0}, out);
    return EncodeResult::Unknown;
}

EncodeResult PassEncoder::EncodeWave(int code, const uint8_t* w, int selector1, int selector2,
                                     FrameBatch& out) {
    // The code is judged before the record, so a null record is Refused for 384 and 386 but
    // Unknown for other codes. A query needs just byte 2 of the record.
    if (code == 386) {
        if (w == nullptr) return EncodeResult::Refused;
        DeviceCommandFrame f = NewFrame(kUnitHead, Opcode(386, 3));
        PutByte(f, 5, selector1);
        PutByte(f, 6, selector2);
        PutByte(f, 7, w[2]);
        out.Add(f, 0);
        return EncodeResult::Encoded;
    }
    if (code != 384) return EncodeResult::Unknown;
    if (w == nullptr) return EncodeResult::Refused;
    DeviceCommandFrame head = NewFrame(kUnitHead, Opcode(384, 4));
    PutByte(head, 5, selector1);
    PutByte(head, 6, selector2);
    PutByte(head, 7, kWaveRows);
    // The header goes first because it announces how many rows follow.
    out.Add(head, 0);
    for (int row = 0; row < kWaveRows; ++row) {
        DeviceCommandFrame f = NewFrame(kUnitHead, kRowOpcode);
        if (row == 0) {
            static constexpr int kFirstRow[] = {0, 1, 2, 3, 5};
            for (std::size_t i = 0; i < std::size(kFirstRow); ++i) f[5 + i] = w[kFirstRow[i]];
        } else if (row <= kWaveDataRows) {
            for (int i = 0; i < 8; ++i) f[5 + i] = w[7 + 8 * (row - 1) + i];
        } else if (row == kWaveInvertedRow) {
            // Sent inverted; MessageDecoder's WaveQuery inverts these bytes again on the way back,
            // so both sides must change together.
            for (int i = 0; i < 8; ++i) f[5 + i] = static_cast<uint8_t>(~w[263 + i]);
        }
        // Rows after the inverted one get no record data, but still go out with their number to
        // make up the announced count.
        PutByte(f, 13, row);
        out.Add(f, 0);
    }
    return EncodeResult::Encoded;
}
