#pragma once

// The controller board as the rest of the program sees it: one object, made
// by the main frame from the board type `OutputInterface` and kept for the
// life of the main window. Every operation is virtual; the transports
// (CDevicePCIE, CDeviceUSB) implement the connection and pipe operations,
// the board variants (CKtPCIE, CKtUSB) the frame senders, and each decides
// by the board type, read from the store at every call, what a call does.
//
// Results: frame senders give the bytes the transport took, -1 when it took
// fewer or a required parameter was -1, 0 for a code the encoder does not
// know; connection states are 2000 (connected) and 2002 (not connected);
// reading a message gives its code, 0 when none waits
// and 1001 when no board is connected.

#include <atomic>
#include <array>
#include <cstdint>
#include <string>

#include "device/DeviceProgressTarget.h"
#include "device/PassRecord.h"
#include "device/PrintSetupMembers.h"

struct DeviceReplyBlock;
class CGlobalParam;

inline constexpr int kConnected = 2000;
inline constexpr int kNotConnected = 2002;
inline constexpr int kMsgNotConnected = 1001;

// The board types that `OutputInterface` names.
inline constexpr char kBoardPcieV3[] = "UV_PCIE_V3";
inline constexpr char kBoardUsb[] = "UV_USB";
inline constexpr char kBoardUsbV3[] = "UV_USB_V3";

// The third-generation boards (USB or PCIe).
inline bool IsV3Board(const std::string& board) { return board == kBoardUsbV3 || board == kBoardPcieV3; }

class CVornDeviceInterface {
public:
    // owner: the window the board object belongs to (opaque here; null for
    // the PCIe variant).
    explicit CVornDeviceInterface(void* owner = nullptr);
    virtual ~CVornDeviceInterface();
    CVornDeviceInterface(const CVornDeviceInterface&) = delete;
    CVornDeviceInterface& operator=(const CVornDeviceInterface&) = delete;

    // The board object for the store's board type, or null when it names
    // none. Nothing is opened yet.
    static CVornDeviceInterface* Create(void* owner = nullptr);

    virtual void RescanDevices() = 0;
    virtual void ResetDevice() = 0;
    virtual void ReleaseDevice() = 0;
    virtual int OpenDevice() = 0;
    virtual int GetConnectState() = 0;
    virtual int SendDataCommand(int code, const uint8_t* data, int size) = 0;
    virtual int SendCommand(int code, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1,
                            int p5 = 0) = 0;
    virtual int SendPrintSetup() = 0;
    virtual int SendPassCommands(PassRecord* pass) = 0;
    virtual int SendLegacyPassStart(PassRecord* pass) = 0;
    virtual int MoveFeed(int distance = -1, int reverse = 0) = 0;
    virtual int SendLegacyStep(PassRecord* pass) = 0;
    virtual int SendXaarHeadCommand(int code, const uint8_t* data, int length,
                                    DeviceProgressTarget* progressWindow) = 0;
    virtual int SendMotionCommand(int code, int value, int p3) = 0;
    virtual int SendPrintData(const uint8_t* data, int size, const uint8_t* secondCardData) = 0;
    virtual int ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) = 0;
    virtual int MoveFeedFromRecord(PassRecord* pass) = 0;
    virtual int KtSendPrintSetup() = 0;
    virtual int KtSendPassCommands(PassRecord* pass) = 0;
    virtual int KtSendDataCommand(int code, const uint8_t* data, int size) = 0;
    virtual int KtSendCommand(int code, int p1, int p2, int p3, int p4, int p5) = 0;
    virtual int KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) = 0;
    virtual int KtMoveFeedFromRecord(PassRecord* pass) = 0;
    virtual int KtMoveFeed(int distance, int reverse) = 0;
    virtual int KtSendMotionCommand(int code, int value, int p3) = 0;
    virtual void ResetDevicePipe() = 0;
    virtual void ResetCardRegisters() = 0;
    virtual void StopSendingPrintData() = 0;
    virtual void SetHeadType(int bitsPerPixel = -1) = 0;
    virtual void SetReverseBitSel(int flag) = 0;
    virtual int SendWaveCommand(int code, const uint8_t* table, int selector1, int selector2) = 0;

    // Written by the print engine before a job; read by the set-up, pass
    // and feed encoders.
    uint8_t m_nFlashFrequency = 0;
    uint8_t m_nPurgeFrequency = 0;
    // 0 for two-way printing; the sender's data time-out reads it while the
    // job's start sets it.
    std::atomic<int32_t> m_nPrintDirection{0};
    uint8_t m_nPrintSpeed = 0;
    uint8_t m_nPrintSpeedY = 0;
    uint8_t m_nPrintSpeedS = 0;
    int32_t m_nPrintResX = 0;
    PassRecord m_curPass;  // the pass the engine is about to print

    // The print members the job set-up frames carry.
    PrintSetupMembers PrintMembers() const {
        return {m_nPrintDirection, m_nPrintSpeed, m_nPrintSpeedY, m_nPrintSpeedS, m_nPrintResX};
    }

    void* Owner() const { return m_pOwner; }
    const uint8_t* MessageBuffer() const { return m_msgBuffer.data(); }

protected:
    // Operations that take a pass record use the current one for null.
    PassRecord* PassOrCurrent(PassRecord* pass) { return pass ? pass : &m_curPass; }
    static CGlobalParam& Param();
    static bool BoardTypeIs(const char* type);
    // Keeps the three board time-outs of the store within their ranges (a
    // value outside takes the nearer bound) and gives them.
    static void ClampBoardTimeouts(int* command, int* dataUnbidi, int* dataBidi);

    void* m_pOwner = nullptr;
    std::array<uint8_t, 512> m_msgBuffer{};
};
