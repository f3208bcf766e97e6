#pragma once

// The board variant for the board type "UV_PCIE_V3": the 16-byte frame
// protocol on the PCIe transport. With any other board type in the store
// the public senders give their fixed results and send nothing.

#include "device/BoardSettings.h"
#include "device/CDevicePCIE.h"
#include "device/DeviceFrame.h"
#include "device/FrameBatch.h"

class CKtPCIE : public CDevicePCIE {
public:
    CKtPCIE();
    ~CKtPCIE() override;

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
    // Reads one message (card 0 first, then card 1 on two-card machines),
    // checks its length and CRC, copies it to raw (16 bytes) when given and
    // decodes it.
    int KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) override;
    int KtMoveFeedFromRecord(PassRecord* pass) override;
    int KtMoveFeed(int distance, int reverse) override;
    int KtSendMotionCommand(int code, int value, int p3) override;
    int SendWaveCommand(int code, const uint8_t* table, int selector1, int selector2) override;

protected:
    // Turns a checked message into its message code and stores its values.
    virtual int DecodeDeviceMessage(DeviceReplyBlock* reply, const DeviceMessage& message,
                                    bool fromCard1);

private:
    class DecoderIo;

    static bool IsPcieBoard();
    static BoardSettings Settings();
    // Hands the frames to their cards; the transport's result for the last.
    int SendBatch(const FrameBatch& batch);
    // 16 when the frame was taken whole, else -1.
    int SendWhole(const DeviceCommandFrame& frame);
    int SendBytes(const uint8_t* bytes, int size);
};
