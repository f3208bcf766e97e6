#include "device/CKtPCIE.h"

#include <cstring>

#include "config/CGlobalParam.h"
#include "device/CommandLog.h"

CKtPCIE::CKtPCIE() = default;

CKtPCIE::~CKtPCIE() = default;

bool CKtPCIE::IsPcieBoard() { return BoardTypeIs(kBoardPcieV3); }

int CKtPCIE::SendDataCommand(int code, const uint8_t* data, int size) {
    if (IsPcieBoard()) return KtSendDataCommand(code, data, size);
    return 0;
}

int CKtPCIE::SendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    if (IsPcieBoard()) return KtSendCommand(code, p1, p2, p3, p4, p5);
    return 1;
}

int CKtPCIE::SendPrintSetup() { return IsPcieBoard() ? KtSendPrintSetup() : 1; }

int CKtPCIE::SendPassCommands(PassRecord* pass) {
    return IsPcieBoard() ? KtSendPassCommands(PassOrCurrent(pass)) : 1;
}

int CKtPCIE::MoveFeed(int distance, int reverse) {
    return IsPcieBoard() ? KtMoveFeed(distance, reverse) : 0;
}

int CKtPCIE::SendMotionCommand(int code, int value, int p3) {
    return IsPcieBoard() ? KtSendMotionCommand(code, value, p3) : 0;
}

int CKtPCIE::ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    if (IsPcieBoard()) return KtReadDeviceMessage(reply, raw, length);
    m_msgBuffer.fill(0);
    return 0;
}

int CKtPCIE::MoveFeedFromRecord(PassRecord* pass) {
    return IsPcieBoard() ? KtMoveFeedFromRecord(PassOrCurrent(pass)) : 0;
}

int CKtPCIE::KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    if (Card0() == nullptr) return 0;
    m_msgBuffer.fill(0);
    if (GetConnectState() != kConnected) return kMsgNotConnected;
    int size = 0;
    bool fromCard1 = false;
    if (!InCom(m_msgBuffer.data(), &size, Card0())) {
        PcieCard* second = Card1();
        if (Param().OutputCardNum != 2 || second == nullptr ||
            !InCom(m_msgBuffer.data(), &size, second))
            return 0;
        fromCard1 = true;
    }
    if (size != static_cast<int>(kFrameSize)) return 0;
    DeviceMessage message;
    std::memcpy(message.data(), m_msgBuffer.data(), message.size());
    if (CalcFrameCrc(message.data(), message.size()) != 0) {
        LogCommand("LAST COMMAND CRC ERROR!");
        return 0;
    }
    if (raw) {
        std::memcpy(raw, message.data(), message.size());
        if (length) *length = static_cast<int>(kFrameSize);
    }
    return DecodeDeviceMessage(reply, message, fromCard1);
}

// ---------------------------------------------------------------------------
// The command encoders, the message table, the pass, feed, motion, waveform
// and Xaar senders and the print-data writers build on the transports above;
// until they are in, each answers as for a code it does not know: nothing
// is sent.

int CKtPCIE::DecodeDeviceMessage(DeviceReplyBlock*, const DeviceMessage&, bool) { return 0; }
int CKtPCIE::SendLegacyPassStart(PassRecord*) { return 0; }
int CKtPCIE::SendLegacyStep(PassRecord*) { return 0; }
int CKtPCIE::SendXaarHeadCommand(int, const uint8_t*, int, void*) { return 0; }
int CKtPCIE::SendPrintData(const uint8_t*, int, const uint8_t*) { return 0; }
int CKtPCIE::KtSendPrintSetup() { return 0; }
int CKtPCIE::KtSendPassCommands(PassRecord*) { return 0; }
int CKtPCIE::KtSendDataCommand(int, const uint8_t*, int) { return 0; }
int CKtPCIE::KtSendCommand(int, int, int, int, int, int) { return 0; }
int CKtPCIE::KtMoveFeedFromRecord(PassRecord*) { return 0; }
int CKtPCIE::KtMoveFeed(int, int) { return 0; }
int CKtPCIE::KtSendMotionCommand(int, int, int) { return 0; }
int CKtPCIE::SendWaveCommand(int, const uint8_t*, int, int) { return 0; }
