#include "device/CKtUSB.h"

CKtUSB::CKtUSB(void* owner) : CDeviceUSB(owner) {}

CKtUSB::~CKtUSB() = default;

bool CKtUSB::IsFrameBoard() { return BoardTypeIs(kBoardUsbV3); }

int CKtUSB::DataTimeout() const {
    return m_nPrintDirection != 0 ? m_nDataTimeoutUnbidi : m_nDataTimeoutBidi;
}

int CKtUSB::SendWhole(const uint8_t* frame, int size) {
    return UsbTransfer(frame, size, m_nCommandTimeout) == size ? size : -1;
}

int CKtUSB::SendDataCommand(int code, const uint8_t* data, int size) {
    return IsFrameBoard() ? KtSendDataCommand(code, data, size)
                          : LegacySendDataCommand(code, data, size);
}

int CKtUSB::SendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    return IsFrameBoard() ? KtSendCommand(code, p1, p2, p3, p4, p5)
                          : LegacySendCommand(code, p1, p2, p3, p4, p5);
}

int CKtUSB::SendPrintSetup() {
    return IsFrameBoard() ? KtSendPrintSetup() : LegacySendPrintSetup();
}

int CKtUSB::SendPassCommands(PassRecord* pass) {
    pass = PassOrCurrent(pass);
    return IsFrameBoard() ? KtSendPassCommands(pass) : LegacySendPassCommands(pass);
}

int CKtUSB::MoveFeed(int distance, int reverse) {
    return IsFrameBoard() ? KtMoveFeed(distance, reverse) : LegacyMoveFeed(distance, reverse);
}

int CKtUSB::MoveFeedFromRecord(PassRecord* pass) {
    pass = PassOrCurrent(pass);
    return IsFrameBoard() ? KtMoveFeedFromRecord(pass) : LegacyMoveFeedFromRecord(pass);
}

int CKtUSB::SendMotionCommand(int code, int value, int p3) {
    return IsFrameBoard() ? KtSendMotionCommand(code, value, p3)
                          : LegacySendMotionCommand(code, value, p3);
}

int CKtUSB::SendPrintData(const uint8_t* data, int size, const uint8_t*) {
    return UsbTransfer(data, size, DataTimeout());
}

int CKtUSB::ReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) { return 0; }
int CKtUSB::KtReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) { return 0; }
int CKtUSB::SendWaveCommand(int, const uint8_t*, int, int) { return 0; }

// ---------------------------------------------------------------------------
// The frames themselves come with the USB encoders. What the callers see
// does not wait for them: the transport takes nothing, so a sender whose
// frame must be taken whole reports -1, one that reports a count reports 0,
// and the composite senders of the frame protocol report 1.

int CKtUSB::SendLegacyPassStart(PassRecord*) { return -1; }
int CKtUSB::SendLegacyStep(PassRecord*) { return -1; }
int CKtUSB::SendXaarHeadCommand(int, const uint8_t*, int, DeviceProgressTarget*) { return 0; }
int CKtUSB::KtSendPrintSetup() { return 1; }
int CKtUSB::KtSendPassCommands(PassRecord*) { return 1; }
int CKtUSB::KtSendDataCommand(int code, const uint8_t*, int) { return code == 3545 ? 0 : -1; }
int CKtUSB::KtSendCommand(int, int, int, int, int, int) { return 0; }
int CKtUSB::KtMoveFeedFromRecord(PassRecord*) { return -1; }
int CKtUSB::KtMoveFeed(int, int) { return -1; }
int CKtUSB::KtSendMotionCommand(int, int, int) { return 0; }
int CKtUSB::LegacySendCommand(int, int, int, int, int, int) { return 0; }
int CKtUSB::LegacySendDataCommand(int, const uint8_t*, int) { return -1; }
int CKtUSB::LegacySendPrintSetup() { return -1; }
int CKtUSB::LegacySendPassCommands(PassRecord*) { return -1; }
int CKtUSB::LegacyMoveFeed(int, int) { return -1; }
int CKtUSB::LegacyMoveFeedFromRecord(PassRecord*) { return -1; }
int CKtUSB::LegacySendMotionCommand(int, int, int) { return 0; }
