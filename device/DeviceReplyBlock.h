#pragma once

// The values the board sends with its messages. The message decoder of the
// board object is the only writer (on the board status thread), and only
// that thread reads g_deviceReply: it hands each answer's copy to the
// queries waiting for the answer's code (ReplyWait::Post), and a query reads
// its copy (ReplyWait::Answer), for the next answer is decoded into this
// block while the query reads. Each field keeps its last value until a
// later message overwrites it.
//
// What the main frame and the print engine know under their own names:
//   door, media and tank inputs (code 2004)   alarmBits2, byte 3 the queried input
//   alarm record (code 2003)                  alarmBits1, byte 1 group, byte 2 code
//   X / Y position (codes 4005 / 4032)        axisPos0 / axisPos1, pulses
//   X travel (code 3610 for axis 0)           axisValue[0], pulses
//   lamp status (code 3552)                   lampStatus: mode, right, left
//   main / second ink tank levels (3568/3657) inkBlock1349 / inkBlock1351
//   start key station (code 5005)             printRequestFlag
//   system alarm answer (code 3703)           reply261
//   height detection end (code 3562)          heightDetectZero
//   Xaar 382 head answer (code 3209)          xaarAnswer (g_replyXaarAnswer),
//                                             xaarStatus (g_replyXaarStatus)

#include <array>
#include <cstdint>

struct DeviceReplyBlock {
    static constexpr int kHeadTemps = 32;
    static constexpr int kHeadVoltages = 192;  // three rows of 64
    static constexpr int kVoltageRow = 64;
    static constexpr int kMediaResults = 12;  // media 0-5, two values each
    static constexpr int kAxes = 5;
    static constexpr int kWaveRecord = 271;
    static constexpr int kWaveFileBytes = 224;
    static constexpr int kXaarAnswer = 32;

    int32_t axisPos0;
    int32_t axisPos1;
    int32_t axisPos2;
    int32_t axisPos4;
    int32_t headTemp[kHeadTemps];
    int32_t g_headVoltageReply[kHeadVoltages];
    int32_t axisPos3;
    int32_t axisValue3Copy;
    int32_t mediaCount;
    int32_t mediaResult[kMediaResults];
    int32_t heightDetectZero;  // 1 when the detection reported 0
    uint8_t reply771;
    int32_t axisValue[kAxes];
    uint8_t reply777;
    int32_t compensationB;
    int32_t compensationA;
    uint8_t inkBlock1349[8];
    uint8_t inkBlock1351[8];
    uint8_t lampStatus[3];
    uint8_t auxLampStatus[4];
    uint8_t lampReplyState;
    int32_t lampReplyA;
    int32_t lampReplyB;
    int32_t lampReplyA16;
    int32_t lampReplyB16;
    uint8_t reply1908;
    uint8_t reply261;
    uint8_t waveReplySel1;
    uint8_t waveReplySel2;
    uint8_t waveReplyStatus;
    uint8_t waveReadback[kWaveRecord];
    uint8_t alarmBits1[8];
    uint8_t alarmBits2[8];
    uint8_t waveFileReply[3];
    uint8_t waveFileHead;
    uint8_t waveFileChannel;
    uint8_t waveFileReadback[kWaveFileBytes];
    uint8_t printRequestFlag;
    int32_t counter838;
    uint8_t reply268[2];
    uint8_t accessoryReply22[3];
    uint8_t accessoryReply19[4];
    uint8_t reply354[2];
    uint8_t accessoryReply22b[3];
    uint8_t inkParamReply[4];
    // Parameter blocks of the older board (messages 1011 and 1013): the
    // speed entry of a read of block 0x30 or 0x31, or the status of a write
    // (0 written); and the pair of each compensation block 0x11, 0x13, 0x15,
    // 0x17 (X left/right, Y front/behind, beam up/down, carriage up/down).
    int32_t paramBlockValue;
    int32_t paramBlockPairs[4][2];
    char xaarAnswer[kXaarAnswer];  // the head's last answer, 32 characters
    uint8_t xaarStatus;            // the head's answer to a set value
    // The axis the latest axis-value answer (code 3610, message 774) named:
    // which entry of axisValue it set. Read with that code's answer only.
    int32_t axisAnswered;
};

// The axes of the axis-value answers the program asks for.
constexpr int kAxisXTravel = 0;
constexpr int kAxisLiftTravel = 3;

// Zero at program start.
extern DeviceReplyBlock g_deviceReply;
