#pragma once

// The older USB board's frames, from before the 16-byte frame protocol: a
// one-byte opcode, alone (kind A), with the low byte of a parameter (kind B)
// or with its low three bytes, little-endian (kind C); the motion frames
// 0x4F/0x4E with a sub-code; data frames of a prefix byte and the data; and
// the frames that open a job and a pass. Nothing is sent here, and no frame
// carries a CRC.
//
// A few opcodes have an alternative form, used when the store's Language is
// 1 together with VersionSwitch 1.

#include <cstdint>
#include <vector>

#include "device/CommandEncoder.h"
#include "device/PassRecord.h"
#include "device/PrintSetupMembers.h"

class CGlobalParam;

using UsbFrame = std::vector<uint8_t>;

// The store settings the older frames read, taken at every call.
struct UsbLegacySettings {
    bool alternative = false;   // Language 1 with VersionSwitch 1
    bool reversePrint = false;  // IsReversePrint: feed frames use 0xE1 instead of 0x8C
    int rasterRes = 0;
    // 2 x (GroupNo x ColorNo x speeds x horizontal resolutions + pass counts),
    // in byte arithmetic: the size the board reserves for its tables.
    uint8_t tableSize = 0;

    static UsbLegacySettings FromStore(const CGlobalParam& param);
};

// The print members of the board object that the older job frames read:
// those of the frame protocol's set-up and the flash and purge frequencies.
struct UsbPrintMembers {
    PrintSetupMembers setup;
    uint8_t flashFrequency = 0;
    uint8_t purgeFrequency = 0;
};

// The command that carries the calibration packet (built by the store).
inline constexpr int kUsbCaliPacketCode = 3041;
// The most packet bytes that fit behind the opcode and the count byte.
inline constexpr int kUsbCaliPacketCapacity = 510;

class UsbLegacyEncoder {
public:
    // The frame of a command code; only p1 is used. Unknown for a code
    // without a frame (and for 3041, which needs the store's packer: see
    // CaliPacketFrame), Refused when the code needs p1 and p1 is -1.
    static EncodeResult EncodeCommand(const UsbLegacySettings& s, int code, int p1, UsbFrame& out);

    // 0xAF, the low byte of the packet length, then the packet.
    static UsbFrame CaliPacketFrame(const uint8_t* packet, int length);

    // The data frame of a data command: a prefix byte and the data (code
    // 1002: the data alone). False for a code without one, a negative size
    // or missing data.
    static bool DataFrame(int code, const uint8_t* data, int size, UsbFrame& out);

    // The six frames that open a job, in the order they are sent.
    static std::vector<UsbFrame> PrintSetupFrames(const UsbLegacySettings& s,
                                                  const UsbPrintMembers& m);

    // The five line commands of a pass, in the order they are sent.
    static std::vector<UsbFrame> PassFrames(const UsbLegacySettings& s, int printDirection,
                                            const PassRecord& pass);

    // The feed move by distance pulses.
    static UsbFrame FeedFrame(const UsbLegacySettings& s, int distance);
    // The carriage move of the record's second travel.
    static UsbFrame RecordMoveFrame(const UsbLegacySettings& s, const PassRecord& pass);

    // The motion frame of a code; false for a code without one.
    static bool MotionFrame(int code, int value, UsbFrame& out);

    // The two frames of a cylinder pass start, and the step frame.
    static std::vector<UsbFrame> LegacyPassStartFrames(const PassRecord& pass);
    static UsbFrame LegacyStepFrame(const PassRecord& pass);
};
