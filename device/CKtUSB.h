#pragma once

// The board variant for the board types "UV_USB" and "UV_USB_V3". On
// "UV_USB_V3" it speaks the 16-byte frame protocol over the USB transport
// (UsbFrameEncoder), on any other type the older one-byte-opcode protocol
// (UsbLegacyEncoder), including the calibration packet of command 3041.
//
// Both board types send their messages as 16-byte board messages on the
// message pipe, decoded by the one message decoder. On "UV_USB_V3" the
// decoder's own answers (the reset echoes, the pause and flash answers) go
// back as frames of the USB frame protocol, which has no second card and no
// CRC; the older board takes no frames, so there the decoder only reads.

#include "device/CDeviceUSB.h"
#include "device/FrameBatch.h"
#include "device/UsbLegacyEncoder.h"

class CKtUSB : public CDeviceUSB {
public:
    explicit CKtUSB(void* owner = nullptr);
    ~CKtUSB() override;

    int SendDataCommand(int code, const uint8_t* data, int size) override;
    int SendCommand(int code, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1,
                    int p5 = 0) override;
    int SendPrintSetup() override;
    int SendPassCommands(PassRecord* pass) override;
    int SendLegacyPassStart(PassRecord* pass) override;
    int MoveFeed(int distance = -1, int reverse = 0) override;
    int SendLegacyStep(PassRecord* pass) override;
    int SendXaarHeadCommand(int code, const uint8_t* data, int length,
                            DeviceProgressTarget* progressWindow) override;
    int SendMotionCommand(int code, int value, int p3) override;
    int SendPrintData(const uint8_t* data, int size, const uint8_t* secondCardData) override;
    int ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) override;
    int MoveFeedFromRecord(PassRecord* pass) override;
    int KtSendPrintSetup() override;
    int KtSendPassCommands(PassRecord* pass) override;
    int KtSendDataCommand(int code, const uint8_t* data, int size) override;
    int KtSendCommand(int code, int p1, int p2, int p3, int p4, int p5) override;
    int KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) override;
    int KtMoveFeedFromRecord(PassRecord* pass) override;
    int KtMoveFeed(int distance, int reverse) override;
    int KtSendMotionCommand(int code, int value, int p3) override;
    int SendWaveCommand(int code, const uint8_t* table, int selector1, int selector2) override;

protected:
    // The older protocol's senders (board types other than "UV_USB_V3").
    virtual int LegacySendCommand(int code, int p1, int p2, int p3, int p4, int p5);
    virtual int LegacySendDataCommand(int code, const uint8_t* data, int size);
    virtual int LegacySendPrintSetup();
    virtual int LegacySendPassCommands(PassRecord* pass);
    virtual int LegacyMoveFeed(int distance, int reverse);
    virtual int LegacyMoveFeedFromRecord(PassRecord* pass);
    virtual int LegacySendMotionCommand(int code, int value, int p3);

    // Hands a frame to the transport: its length when it was taken whole,
    // else -1.
    int SendWhole(const uint8_t* frame, int size);
    int SendWhole(const UsbFrame& frame);
    // Each frame in turn; 1 when every one was taken whole, -1 at the first
    // that was not (the rest are not sent).
    int SendAllWhole(const std::vector<UsbFrame>& frames);
    // Each frame of the batch, whatever the transport took; the result of
    // the last transfer.
    int SendBatch(const FrameBatch& batch);
    int SendCaliPacket();
    int DataTimeout() const;
    UsbPrintMembers LegacyPrintMembers() const;

private:
    class DecoderIo;
    static bool IsFrameBoard();
    // Reads and decodes one message; answers: whether the decoder's own
    // frames go to the board.
    int ReadAndDecode(DeviceReplyBlock* reply, uint8_t* raw, int* length, bool answers);
};
