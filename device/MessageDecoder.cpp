/*
 * Looks a message's number up in a table and runs the row's handler, which copies payload bytes
 * into the shared reply record and returns the code the caller acts on. A number without a row, or
 * a message a handler rejects, ends as MSG_NONE. Some handlers also act on the board through
 * MessageIo: they send frames, or wait and read the rows that follow a read-back, so a decode can
 * block. The payload starts at byte 5, and values wider than a byte come low byte first.
 */
#include "device/MessageDecoder.h"

#include <cstdio>
#include <cstring>

#include "device/CommandEncoder.h"
#include "device/CommandLog.h"
#include "device/DeviceMessageCode.h"
#include "device/FrameBatch.h"
#include "device/HeadVoltageCodec.h"
#include "device/WaveTable.h"

namespace {

constexpr int kHeadsPerUnit = 16;
constexpr int kMediaSlots = DeviceReplyBlock::kMediaResults / 2;
constexpr int kWaveFileRows = 28;
constexpr int kXaarRows = 4;
constexpr int kXaarStatus = 1;
constexpr int kRowNumber = 272;
constexpr int kRowWaitMs = 10;
constexpr int kEchoWaitMs = 2000;

// Built on the stack for one Decode call and made of references, so a handler must not keep it.
// The reply record outlives it, and fields a handler does not write keep what an earlier message
// left there.
struct DecodeContext {
    const BoardSettings& settings;
    MessageIo& io;
    DeviceReplyBlock& reply;
    const DeviceMessage& m;
    bool fromCard1;

    uint8_t Byte(int n) const { return m[static_cast<std::size_t>(n)]; }
    int W16(int n) const { return Byte(n) | Byte(n + 1) << 8; }
    int U24(int n) const { return W16(n) | Byte(n + 2) << 16; }
    int32_t W32(int n) const {
        // Put together unsigned because a top byte of 0x80 or more would not fit a signed shift.
        // The cast then gives the sign back: four bytes of 0xFF read as -1, which positions left
        // of zero rely on.
        return static_cast<int32_t>(static_cast<uint32_t>(U24(n)) |
                                    static_cast<uint32_t>(Byte(n + 3)) << 24);
    }
    // Checks no lengths: from + count must stay inside the message and count inside the target
    // field.
    void CopyTo(uint8_t* to, int from, int count) const { std::memcpy(to, m.data() + from, count); }
    // The head index of a head message: heads of the second card or of the
    // second head unit count from 16.
    int Head() const {
        // Either sign of the second group adds 16 once, not twice: head 3 becomes 19 whether the
        // message came from card 1, from the second head unit or from both.
        const bool second = fromCard1 || Byte(4) == kUnitSecondHead;
        return Byte(5) + (second ? kHeadsPerUnit : 0);
    }
    void SendBare(uint8_t target, int number, int card) const {
        io.Send(NewFrame(target, Opcode(number, 0)), card);
    }
    void SendBareBothCards(uint8_t target, int number) const {
        SendBare(target, number, 0);
        if (settings.TwoOutputCards()) SendBare(target, number, 1);
    }
};

// The board sent an index that lies outside the record: the message is
// dropped whole rather than written past the field.
int Drop(const DecodeContext& c, int index) {
    char line[96];
    std::snprintf(line, sizeof line, "MESSAGE %d DROPPED: INDEX %d OUT OF RANGE!",
                  MessageNumber(c.m), index);
    // The log line is the one trace of a dropped message, since the caller gets the same MSG_NONE
    // as for an unknown number.
    LogCommand(line);
    return MSG_NONE;
}

// ---- handlers: each gives the code the caller sees -----------------------

// The main controller is up: the program repeats the reset to the other
// units, giving the head units time to come up first.
int BoardReady(DecodeContext& c, int code) {
    // Other units report with the same number; without this test their messages would start the
    // whole round of resets again.
    if (c.Byte(4) != kUnitMain) return MSG_NONE;
    c.SendBareBothCards(kUnitFire, 256);
    c.SendBare(kUnitRouter, 256, 0);
    // Blocks the decoding thread for two seconds. The head units must get their reset after this
    // wait, so the order of the sends matters.
    c.io.Wait(kEchoWaitMs);
    c.SendBareBothCards(kUnitHead, 256);
    c.SendBare(kUnitSecondHead, 256, 0);
    return code;
}

int SystemAlarms(DecodeContext& c, int code) {
    c.reply.reply261 = c.Byte(5);
    return code;
}

// The board's keys. A key the program does not know is no message at all.
int Key(DecodeContext& c, int) {
    // Two keys give MSG_START_KEY, and printRequestFlag tells them apart: 0 for 0x01, 1 for 0xC1.
    // The flag is set before the code is returned, so the caller can read it as soon as it sees
    // the code.
    switch (c.Byte(5)) {
        case 0x01:
            c.reply.printRequestFlag = 0;
            return MSG_START_KEY;
        case 0x02:
            return MSG_KEY_PAUSE;
        case 0x03:
            return MSG_KEY_CONTINUE;
        case 0x20:
        case 0xE0:
            return MSG_KEY_HEIGHT;
        case 0x21:
            return MSG_KEY_HEAD_CYCLE;
        case 0xC1:
            c.reply.printRequestFlag = 1;
            return MSG_START_KEY;
        default:
            return MSG_NONE;
    }
}

int Alarm(DecodeContext& c, int code) {
    c.CopyTo(c.reply.alarmBits1, 5, 8);
    return code;
}

int Reply268(DecodeContext& c, int code) {
    c.CopyTo(c.reply.reply268, 5, 2);
    return code;
}

int Inputs(DecodeContext& c, int code) {
    c.CopyTo(c.reply.alarmBits2, 5, 8);
    return code;
}

int Accessory(DecodeContext& c, int code) {
    DeviceReplyBlock& r = c.reply;
    const int group = c.Byte(5);
    const int item = c.Byte(6);
    // Groups 1 and 2 of item 22 share one code but fill separate fields, whose first byte repeats
    // the group. Group 4 becomes MSG_MOTION_PARAM when byte 9 is 0; with another value it falls
    // through to the general code and stores nothing.
    if (item == 22 && group == 1) {
        r.accessoryReply22[0] = c.Byte(5);
        r.accessoryReply22[1] = c.Byte(6);
        r.accessoryReply22[2] = c.Byte(9);
        return MSG_ACCESSORY_22;
    }
    if (item == 22 && group == 2) {
        r.accessoryReply22b[0] = c.Byte(5);
        r.accessoryReply22b[1] = 22;
        r.accessoryReply22b[2] = c.Byte(9);
        return MSG_ACCESSORY_22;
    }
    if (item == 22 && group == 4 && c.Byte(9) == 0) return MSG_MOTION_PARAM;
    if (item == 19) c.CopyTo(r.accessoryReply19, 9, 4);
    return code;
}

int Reply354(DecodeContext& c, int code) {
    c.CopyTo(c.reply.reply354, 5, 2);
    return code;
}

int WaveSet(DecodeContext& c, int code) {
    c.reply.waveReplySel1 = c.Byte(5);
    c.reply.waveReplySel2 = c.Byte(6);
    c.reply.waveReplyStatus = c.Byte(7);
    return code;
}

// Reads the rows that follow a read-back message; false when the table
// breaks off (no row, or a message that is not a row). Rows stored before
// the break stay.
template <typename StoreRow>
bool ReadRows(DecodeContext& c, int rows, StoreRow store) {
    // The wait comes before each read to give the board time to send the row, so a table of 28
    // rows takes at least 280 ms. The row index passed to store is the order of arrival, not a
    // number taken from the message.
    for (int i = 0; i < rows; ++i) {
        c.io.Wait(kRowWaitMs);
        DeviceMessage row;
        if (!c.io.ReadFollowUp(row) || MessageNumber(row) != kRowNumber) return false;
        store(i, row);
    }
    return true;
}

// The reverse of PassEncoder::EncodeWave: the two must agree on where a row's bytes lie in the
// record. The selectors are stored before the rows are read, so they change even when the table
// breaks off and the result is MSG_NONE.
int WaveQuery(DecodeContext& c, int code) {
    uint8_t* w = c.reply.waveReadback;
    c.reply.waveReplySel1 = c.Byte(5);
    c.reply.waveReplySel2 = c.Byte(6);
    const bool whole = ReadRows(c, kWaveRows, [w](int i, const DeviceMessage& row) {
        if (i == 0) {
            // The first row carries five bytes for places 0, 1, 2, 3 and 5; places 4 and 6 are not
            // in the frames and keep their old content.
            static constexpr int kFirstRow[] = {0, 1, 2, 3, 5};
            for (int k = 0; k < 5; ++k) w[kFirstRow[k]] = row[5 + k];
        } else if (i <= 32) {
            // Row 1 fills places 7 to 14 and row 32 places 255 to 262, right up to the inverted
            // row's 263 to 270.
            std::memcpy(w + 7 + 8 * (i - 1), row.data() + 5, 8);
        } else if (i == 33) {
            // These eight bytes travel inverted and are turned back here. Later rows are still
            // read, though nothing of them is stored, so that they are not left waiting to be
            // taken for new messages.
            for (int k = 0; k < 8; ++k) w[263 + k] = static_cast<uint8_t>(~row[5 + k]);
        }
    });
    return whole ? code : MSG_NONE;
}

int WaveFile(DecodeContext& c, int code) {
    c.CopyTo(c.reply.waveFileReply, 5, 3);
    return code;
}

int WaveFileRead(DecodeContext& c, int code) {
    uint8_t* w = c.reply.waveFileReadback;
    c.reply.waveFileHead = c.Byte(5);
    c.reply.waveFileChannel = c.Byte(6);
    // Rows are laid end to end, eight bytes apiece: 28 rows fill 224 bytes, the last one from
    // place 216.
    const bool whole = ReadRows(c, kWaveFileRows, [w](int i, const DeviceMessage& row) {
        std::memcpy(w + 8 * i, row.data() + 5, 8);
    });
    return whole ? code : MSG_NONE;
}

// A Xaar 382 head's answer: its status byte, or its 32 answer characters in
// the rows that follow.
int XaarAnswer(DecodeContext& c, int code) {
    if (c.Byte(5) == kXaarStatus) {
        c.reply.xaarStatus = c.Byte(6);
        return code;
    }
    char* a = c.reply.xaarAnswer;
    // Four rows of eight characters fill places 0 to 31. No terminator is written, so a reader
    // must go by the length.
    const bool whole = ReadRows(c, kXaarRows, [a](int i, const DeviceMessage& row) {
        std::memcpy(a + 8 * i, row.data() + 5, 8);
    });
    return whole ? code : MSG_NONE;
}

int Position(DecodeContext& c, int) {
    DeviceReplyBlock& r = c.reply;
    // Byte 5 names the axis and the signed position follows in bytes 6 to 9. The axis decides both
    // the field and the code, which is why the table's own code is ignored here.
    const int32_t value = c.W32(6);
    switch (c.Byte(5)) {
        case 0:
            r.axisPos0 = value;
            return MSG_X_POSITION;
        case 1:
            r.axisPos1 = value;
            return MSG_Y_POSITION;
        case 2:
            r.axisPos2 = value;
            return MSG_BEAM_POSITION;
        case 3:
            r.axisPos3 = value;
            return MSG_LIFT_POSITION;
        case 4:
            r.axisPos4 = value;
            return MSG_ROLLER_POSITION;
        default:
            return MSG_NONE;
    }
}

int TravelChecked(DecodeContext& c, int code) {
    c.reply.reply771 = c.Byte(6);
    return code;
}

int AxisValue(DecodeContext& c, int code) {
    const int axis = c.Byte(5);
    // The queries of the axes share the code: each takes its own axis's.
    c.reply.axisAnswered = axis;
    // An axis outside the array still sets axisAnswered and returns the code, but leaves the
    // values alone. Axis 3 is kept twice, so both fields must be written together.
    if (axis < DeviceReplyBlock::kAxes) {
        c.reply.axisValue[axis] = c.W32(6);
        if (axis == 3) c.reply.axisValue3Copy = c.W32(6);
    }
    return code;
}

int CompensationSet(DecodeContext& c, int code) {
    c.reply.reply777 = c.Byte(6);
    return code;
}

int Compensation(DecodeContext& c, int code) {
    c.reply.compensationA = c.W16(6);
    c.reply.compensationB = c.W16(8);
    return code;
}

int AxisReset(DecodeContext& c, int) {
    const int axis = c.Byte(5);
    // Relies on the reset codes following one another in axis order from MSG_AXIS_RESET_X; a code
    // put between them would shift the later axes.
    return axis < DeviceReplyBlock::kAxes ? MSG_AXIS_RESET_X + axis : MSG_NONE;
}

int MotorCounter(DecodeContext& c, int code) {
    c.reply.counter838 = c.W32(6);
    return code;
}

// The job end goes on to the head units of the second card; the second head
// unit is reached through card 0 unless the second card carries it.
int JobEnd(DecodeContext& c, int code) {
    if (c.settings.TwoOutputCards()) c.SendBare(kUnitHead, 915, 1);
    if (c.settings.SecondHeadUnit())
        c.SendBare(kUnitSecondHead, 915, c.settings.TwoOutputCards() ? 1 : 0);
    return code;
}

int PauseAck(DecodeContext& c, int code) {
    c.SendBareBothCards(kUnitFire, 1810);
    return code;
}

// Head voltages by the count of the message: which entries of the three
// rows of 64 it fills depends on the head model.
int HeadVoltage(DecodeContext& c, int code) {
    struct Entry {
        int index;
        int value;
    };
    // Six is what the largest layout, count 7, puts in. put does not check the room, so a longer
    // layout needs a larger array.
    Entry entries[6];
    int count = 0;
    const int h = c.Head();
    auto put = [&](int index, int value) { entries[count++] = {index, value}; };
    // The top four bits of byte 3 hold the payload count, which MessageNumber masks off. A count
    // without a case stores nothing yet still returns the message's code.
    switch (c.m[3] >> 4) {
        case 2:
            put(h, c.Byte(6));
            break;
        case 3:
            switch (c.settings.head) {
                case HeadKind::Kyocera: {
                    const VoltageWindow window = HeadVoltageCodec::Window(
                        HeadKind::Kyocera, c.settings.minJetVoltage, c.settings.maxJetVoltage);
                    put(2 * h, HeadVoltageCodec::DecodeByte(HeadKind::Kyocera, c.Byte(6), window));
                    put(2 * h + 1, HeadVoltageCodec::DecodeByte(HeadKind::Kyocera, c.Byte(7), window));
                    break;
                }
                case HeadKind::RicohGen5: {
                    // Byte 6 is the pair within the head, and one voltage serves both its
                    // channels: head 2 with pair 1 fills entries 10 and 11.
                    const int k = 4 * h + 2 * c.Byte(6);
                    put(k, c.Byte(7));
                    put(k + 1, c.Byte(7));
                    break;
                }
                case HeadKind::RicohGen6:
                    put(4 * h + c.Byte(6), c.Byte(7));
                    break;
                default:
                    // A single-channel head's answer names its channel; the
                    // second byte is the set frame's unused second value.
                    if (!c.settings.voltagePairs) {
                        put(h, c.Byte(6));
                        break;
                    }
                    put(2 * h, c.Byte(6));
                    put(2 * h + 1, c.Byte(7));
                    break;
            }
            break;
        case 5:
            // The bytes alternate between the first two rows of 64: for head 3, bytes 6 to 9 go to
            // entries 6, 70, 7 and 71.
            put(2 * h, c.Byte(6));
            put(2 * h + 64, c.Byte(7));
            put(2 * h + 1, c.Byte(8));
            put(2 * h + 65, c.Byte(9));
            break;
        case 7:
            // Here the odd channel comes first in the message: for head 1, bytes 6 to 8 go to
            // entries 3, 67 and 131, and bytes 9 to 11 to entries 2, 66 and 130.
            put(2 * h, c.Byte(9));
            put(2 * h + 64, c.Byte(10));
            put(2 * h + 128, c.Byte(11));
            put(2 * h + 1, c.Byte(6));
            put(2 * h + 65, c.Byte(7));
            put(2 * h + 129, c.Byte(8));
            break;
        default:
            break;
    }
    // The indexes are checked before the first one is written, so a dropped message leaves no
    // half-updated set of voltages. They are built from unsigned bytes and cannot be negative, so
    // the upper bound is enough.
    for (int i = 0; i < count; ++i)
        if (entries[i].index >= DeviceReplyBlock::kHeadVoltages) return Drop(c, entries[i].index);
    for (int i = 0; i < count; ++i) c.reply.g_headVoltageReply[entries[i].index] = entries[i].value;
    return code;
}

int HeadTemperature(DecodeContext& c, int code) {
    const int h = c.Head();
    if (h >= DeviceReplyBlock::kHeadTemps) return Drop(c, h);
    c.reply.headTemp[h] = c.Byte(6);
    return code;
}

int MainTank(DecodeContext& c, int code) {
    c.CopyTo(c.reply.inkBlock1349, 5, 8);
    return code;
}

int SubTank(DecodeContext& c, int code) {
    c.CopyTo(c.reply.inkBlock1351, 5, 8);
    return code;
}

int InkParam(DecodeContext& c, int code) {
    c.CopyTo(c.reply.inkParamReply, 5, 4);
    return code;
}

int LampStatus(DecodeContext& c, int code) {
    c.CopyTo(c.reply.lampStatus, 5, 3);
    return code;
}

int LampReply(DecodeContext& c, int code) {
    DeviceReplyBlock& r = c.reply;
    r.lampReplyState = c.Byte(5);
    // A non-zero state carries no values to keep, so both groups hold what the last zero-state
    // reply left. With state 0, byte 6 picks the group that is written.
    if (r.lampReplyState != 0) return code;
    if (c.Byte(6) == 0) {
        r.lampReplyA = c.W32(7);
        r.lampReplyA16 = c.W16(11);
    } else {
        r.lampReplyB = c.W32(7);
        r.lampReplyB16 = c.W16(11);
    }
    return code;
}

int AuxLampStatus(DecodeContext& c, int code) {
    // Entry 1 comes from byte 8, and entries 2 and 3 from bytes 6 and 7; a plain copy would mix up
    // the last three.
    static constexpr int kOrder[] = {5, 8, 6, 7};
    for (int i = 0; i < 4; ++i) c.reply.auxLampStatus[i] = c.Byte(kOrder[i]);
    return code;
}

// The board flashes by itself: the program tells the fire unit and the head
// units to go along.
int BoardFlash(DecodeContext& c, int code) {
    c.SendBareBothCards(kUnitFire, 1810);
    FrameBatch heads;
    // AddHeadBoards picks the head boards and their cards from the settings, so the batch must be
    // sent with the card stored in its frame.
    CommandEncoder::AddHeadBoards(c.settings, NewFrame(kUnitHead, Opcode(1810, 0)), heads);
    for (const OutgoingFrame& f : heads) c.io.Send(f.bytes, f.card);
    return code;
}

int PurgeReply(DecodeContext& c, int code) {
    c.reply.reply1908 = c.Byte(5);
    return code;
}

int HeightDetected(DecodeContext& c, int code) {
    // The flag is the reverse of the byte: 0 from the board gives 1, and other values give 0.
    c.reply.heightDetectZero = c.Byte(5) == 0 ? 1 : 0;
    return code;
}

int MediaCount(DecodeContext& c, int code) {
    c.reply.mediaCount = c.Byte(5);
    return code;
}

int MediaResult(DecodeContext& c, int code) {
    const int n = c.Byte(5);
    // The array is two halves of kMediaSlots: slot n takes bytes 9 to 11 in the first half and
    // bytes 6 to 8 in the second. A larger n would spill from the first half into the second, so
    // the bound is half the array; the logged index is the higher of the two places.
    if (n >= kMediaSlots) return Drop(c, n + kMediaSlots);
    c.reply.mediaResult[n] = c.U24(9);
    c.reply.mediaResult[n + kMediaSlots] = c.U24(6);
    return code;
}

// Parameter blocks of the older board. A read answers with the block id and
// its values: a compensation block its two 16-bit values, a speed table its
// index and the 16-bit speed. A write answers with the block id and a status.
int ParamBlock(DecodeContext& c, int code) {
    const int id = c.Byte(5);
    switch (id) {
        case 0x11:
        case 0x13:
        case 0x15:
        case 0x17: {
            // The odd ids 0x11 to 0x17 map to rows 0 to 3: 0x15 gives (0x15 - 0x11) / 2 = 2.
            int32_t* pair = c.reply.paramBlockPairs[(id - 0x11) / 2];
            pair[0] = c.W16(6);
            pair[1] = c.W16(8);
            return code;
        }
        case 0x30:
        case 0x31:
            // Byte 6, the table index, is skipped. paramBlockValue also takes the status of a
            // write in ParamBlockWritten, so a speed must be read out before the next block
            // message is decoded.
            c.reply.paramBlockValue = c.W16(7);
            return code;
        default:
            return Drop(c, id);
    }
}

int ParamBlockWritten(DecodeContext& c, int code) {
    c.reply.paramBlockValue = c.Byte(6);
    return code;
}

// ---- the message table -----------------------------------------------------

using Handler = int (*)(DecodeContext&, int code);

struct MessageRow {
    uint16_t number;
    uint16_t answers;  // the board command it answers; 0 none
    int code;          // the code, unless the handler decides
    Handler handler;   // null: nothing stored
};

// Numbers must be unique, as the first match wins, and below 2048, since MessageNumber yields 11
// bits. Rows with MSG_NONE have handlers that choose the code themselves; a handler shared by two
// rows, such as InkParam, tells them apart by the code it is passed.
const MessageRow kMessageTable[] = {
    {257, 256, MSG_BOARD_READY, BoardReady},
    {261, 0, MSG_SYSTEM_ALARMS, SystemAlarms},
    {262, 0, MSG_NONE, Key},
    {265, 0, MSG_ALARM, Alarm},
    {268, 0, MSG_REPLY_268, Reply268},
    {270, 0, MSG_INPUTS, Inputs},
    {352, 352, MSG_ACCESSORY, Accessory},
    {354, 0, MSG_REPLY_354, Reply354},
    {385, 384, MSG_WAVE_SET, WaveSet},
    {387, 386, MSG_WAVE_QUERY, WaveQuery},
    {393, 392, MSG_WAVE_FILE, WaveFile},
    {395, 394, MSG_WAVE_FILE_READ, WaveFileRead},
    {769, 768, MSG_NONE, Position},
    {771, 770, MSG_TRAVEL_CHECKED, TravelChecked},
    {774, 773, MSG_AXIS_VALUE, AxisValue},
    {777, 776, MSG_COMPENSATION_SET, CompensationSet},
    {779, 778, MSG_COMPENSATION, Compensation},
    {785, 784, MSG_NONE, AxisReset},
    {789, 788, MSG_MOVE_DONE, nullptr},
    {838, 837, MSG_MOTOR_COUNTER, MotorCounter},
    {915, 914, MSG_JOB_END_ACK, JobEnd},
    {917, 0, MSG_PASS_DONE, nullptr},
    {919, 918, MSG_PAUSE_ACK, PauseAck},
    {921, 920, MSG_PRINTING, nullptr},
    {923, 0, MSG_FEED_DONE, nullptr},
    {1011, 1010, MSG_PARAM_BLOCK, ParamBlock},
    {1013, 1012, MSG_BLOCK_WRITTEN, ParamBlockWritten},
    {1161, 0, MSG_XAAR_REPLY, XaarAnswer},
    {1282, 1281, MSG_HEAD_VOLTAGE, HeadVoltage},
    {1285, 1284, MSG_HEAD_TEMP, HeadTemperature},
    {1350, 1349, MSG_MAIN_TANK_LEVELS, MainTank},
    {1352, 1351, MSG_SUB_TANK_LEVELS, SubTank},
    {1362, 1361, MSG_INK_PARAM, InkParam},
    {1375, 1374, MSG_INK_CLEAR, InkParam},
    {1426, 1425, MSG_LAMP_STATUS, LampStatus},
    {1428, 1427, MSG_LAMP_REPLY, LampReply},
    {1431, 1430, MSG_AUX_LAMP_STATUS, AuxLampStatus},
    {1809, 0, MSG_FLASH_STARTED, BoardFlash},
    {1813, 1812, MSG_FLASH_STOPPED, nullptr},
    {1856, 0, MSG_MAINTENANCE_BEGIN, nullptr},
    {1857, 0, MSG_MAINTENANCE_END, nullptr},
    {1859, 1858, MSG_MOISTURIZE_STARTED, nullptr},
    {1861, 1860, MSG_MOISTURIZE_ENDED, nullptr},
    {1873, 1872, MSG_PURGE_STEP1_DONE, nullptr},
    {1875, 1874, MSG_PURGE_STEP2_DONE, nullptr},
    {1877, 1876, MSG_PURGE_STEP3_DONE, nullptr},
    {1908, 0, MSG_PURGE_REPLY, PurgeReply},
    {1922, 0, MSG_HEIGHT_DETECTED, HeightDetected},
    {1936, 0, MSG_PIN1_RAISED, nullptr},
    {1937, 0, MSG_PIN1_RELEASED, nullptr},
    {1939, 1938, MSG_MEDIA_COUNT, MediaCount},
    {1941, 1940, MSG_MEDIA_RESULT, MediaResult},
    {1968, 0, MSG_PIN2_RAISED, nullptr},
    {1969, 0, MSG_PIN2_RELEASED, nullptr},
};

}  // namespace

// The count in the top bits must go before the lookup: bytes 0x02 and 0x35 make 0x3502, which
// masks to 0x502 = 1282, while byte 3 >> 4 gives the count 3.
int MessageNumber(const DeviceMessage& message) { return (message[2] | message[3] << 8) & 0x7FF; }

int MessageDecoder::Decode(const BoardSettings& settings, MessageIo& io, DeviceReplyBlock& reply,
                           const DeviceMessage& message, bool fromCard1) {
    const int number = MessageNumber(message);
    for (const MessageRow& row : kMessageTable) {
        if (row.number != number) continue;
        // Must come before the call below, because rows that merely signal an event have no
        // handler.
        if (row.handler == nullptr) return row.code;
        DecodeContext context{settings, io, reply, message, fromCard1};
        return row.handler(context, row.code);
    }
    return MSG_NONE;
}
