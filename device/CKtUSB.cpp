/*
 * Carries board operations over USB, as encoded frames on the way out and as decoded messages on
 * the way back. Operations with two forms ask IsFrameBoard at each call, so a changed board type
 * takes effect at the next call. The Kt methods let UsbFrameEncoder fill a FrameBatch for
 * SendBatch, which presses on after a short transfer; most Legacy methods use UsbLegacyEncoder and
 * SendWhole, where a short transfer is a failure. Incoming messages pass through m_msgBuffer and a
 * CRC check before MessageDecoder sees them, with DecoderIo as its way back to the board.
 */
#include "device/CKtUSB.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/CGlobalParam.h"
#include "device/BoardSettings.h"
#include "device/CommandLog.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/MessageDecoder.h"
#include "device/UsbFrameEncoder.h"
#include "device/UsbXaarSender.h"
#include "platform/Clock.h"

namespace {

// The format must take exactly one int, as both pass lines below do. A line longer than 159
// characters is cut, not overrun.
void LogPassLine(const char* format, int passIndex) {
    if (!IsDebugLogging()) return;
    char line[160];
    std::snprintf(line, sizeof line, format, passIndex);
    LogCommandPlain(line);
}

constexpr char kPassStartLine[] =
    "----------------------- %d Pass, Line command start .-----------------------";
constexpr char kPassEndLine[] =
    "----------------------- %d Pass, Line command end !-----------------------";

// The feed and carriage moves report their frame length when it went whole.
constexpr int kLegacyMoveLength = 4;

// Signed, to compare directly with the int results of the transport.
constexpr int kMessageBytes = static_cast<int>(kFrameSize);

}  // namespace

// The decoder's view of the USB board: its answers go out on the command
// pipe as USB frames (card 0 only, no CRC), its follow-up reads come from
// the message pipe. With answers off (the older board) nothing is sent and
// nothing is waited for.
class CKtUSB::DecoderIo : public MessageIo {
public:
    // Keeps only a reference to the board, so it must not outlive it; ReadAndDecode makes one on
    // its stack for each message.
    DecoderIo(CKtUSB& board, bool answers) : m_board(board), m_answers(answers) {}
    void Send(const DeviceCommandFrame& frame, int card) override {
        if (!m_answers || card != 0) return;
        DeviceCommandFrame bytes = frame;
        // The last byte is the CRC place, which this protocol leaves at zero. The frame is const,
        // hence the copy.
        bytes[kFrameSize - 1] = 0;
        // The transfer result is dropped, so the decoder does not learn of an answer that failed
        // to go out.
        m_board.UsbTransfer(bytes.data(), kMessageBytes, m_board.CommandTimeout());
    }
    // A CRC taken over the data and its own checksum comes to zero, so the whole message is
    // checked in one go. The bytes land in the decoder's message, leaving the first message in
    // m_msgBuffer untouched. This read happens with answers off too.
    bool ReadFollowUp(DeviceMessage& message) override {
        return m_board.UsbReadMessage(message.data()) == kMessageBytes &&
               CalcFrameCrc(message.data(), message.size()) == 0;
    }
    void Wait(int ms) override {
        if (m_answers) platform::Clock::Sleep(ms);
    }

private:
    CKtUSB& m_board;
    bool m_answers;
};

CKtUSB::CKtUSB(void* owner) : CDeviceUSB(owner) {}

CKtUSB::~CKtUSB() = default;

bool CKtUSB::IsFrameBoard() { return BoardTypeIs(kBoardUsbV3); }

// Direction 0 is two-way printing and takes the Bidi time-out; any other value takes the Unbidi
// one.
int CKtUSB::DataTimeout() const {
    return m_nPrintDirection != 0 ? m_nDataTimeoutUnbidi : m_nDataTimeoutBidi;
}

int CKtUSB::SendWhole(const uint8_t* frame, int size) {
    // A partial transfer is no success: 10 bytes taken out of 16 give -1, not 10.
    return UsbTransfer(frame, size, m_nCommandTimeout) == size ? size : -1;
}

int CKtUSB::SendWhole(const UsbFrame& frame) {
    return SendWhole(frame.data(), static_cast<int>(frame.size()));
}

int CKtUSB::SendAllWhole(const std::vector<UsbFrame>& frames) {
    for (const UsbFrame& frame : frames)
        if (SendWhole(frame) < 0) return -1;
    // An empty list also ends here and counts as sent.
    return 1;
}

int CKtUSB::SendBatch(const FrameBatch& batch) {
    // An empty batch gives 0. Only the bytes of each entry are used, since there is a single
    // command pipe.
    int result = 0;
    for (const OutgoingFrame& f : batch)
        result = UsbTransfer(f.bytes.data(), static_cast<int>(f.bytes.size()), m_nCommandTimeout);
    return result;
}

// Adds the two frequencies, which PrintMembers() does not carry, for the older set-up frames.
UsbPrintMembers CKtUSB::LegacyPrintMembers() const {
    UsbPrintMembers m;
    m.setup = PrintMembers();
    m.flashFrequency = m_nFlashFrequency;
    m.purgeFrequency = m_nPurgeFrequency;
    return m;
}

// ---------------------------------------------------------------------------
// Public operations: the board type picks the protocol at every call.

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
    // Null is resolved before the protocol is chosen, so both senders get a real record. They
    // resolve it again because they can also be called directly.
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
    // A negative size never reaches the pipe and gives 0. Both board types share this path, and
    // the data for a second card is ignored.
    if (size < 0) return 0;
    return UsbTransfer(data, size, DataTimeout(), UsbPipe::Data);
}

int CKtUSB::ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    if (IsFrameBoard()) return KtReadDeviceMessage(reply, raw, length);
    return ReadAndDecode(reply, raw, length, false);
}

int CKtUSB::KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    return ReadAndDecode(reply, raw, length, true);
}

int CKtUSB::ReadAndDecode(DeviceReplyBlock* reply, uint8_t* raw, int* length, bool answers) {
    // Cleared before the first return, so that MessageBuffer() shows no bytes of an earlier
    // message when the board is not connected.
    m_msgBuffer.fill(0);
    if (GetConnectState() != kConnected) return kMsgNotConnected;
    // A short read is treated like no message at all.
    if (UsbReadMessage(m_msgBuffer.data()) != kMessageBytes) return 0;
    DeviceMessage message;
    std::memcpy(message.data(), m_msgBuffer.data(), message.size());
    // Checked before raw, length or the reply block is touched, so a damaged message changes none
    // of them. The caller sees 0, as when nothing waits; only the log tells the two apart.
    if (CalcFrameCrc(message.data(), message.size()) != 0) {
        LogCommand("LAST COMMAND CRC ERROR!");
        return 0;
    }
    // raw needs room for a whole message. length is written only together with raw, and both keep
    // their old contents on the earlier returns.
    if (raw) {
        std::memcpy(raw, message.data(), message.size());
        if (length) *length = kMessageBytes;
    }
    DecoderIo io(*this, answers);
    // Without a reply block from the caller, the decoder works on the global g_deviceReply.
    return MessageDecoder::Decode(BoardSettings::FromStore(Param()), io,
                                  reply ? *reply : g_deviceReply, message, false);
}
int CKtUSB::SendWaveCommand(int, const uint8_t*, int, int) { return 0; }

// Uses the older encoder whatever the board type, as SendLegacyStep does. The result is 1 or -1,
// while SendLegacyStep gives the frame length or -1.
int CKtUSB::SendLegacyPassStart(PassRecord* pass) {
    return SendAllWhole(UsbLegacyEncoder::LegacyPassStartFrames(*PassOrCurrent(pass)));
}

int CKtUSB::SendLegacyStep(PassRecord* pass) {
    return SendWhole(UsbLegacyEncoder::LegacyStepFrame(*PassOrCurrent(pass)));
}

int CKtUSB::SendXaarHeadCommand(int code, const uint8_t* data, int length,
                                DeviceProgressTarget* progressWindow) {
    // Hands the sender a plain callable, so it needs no knowledge of this class; its transfers run
    // under the command time-out.
    const auto transport = [this](const uint8_t* bytes, int size) {
        return UsbTransfer(bytes, size, m_nCommandTimeout);
    };
    return UsbXaarSender::Send(transport, code, data, length, progressWindow);
}

// ---------------------------------------------------------------------------
// The frame protocol ("UV_USB_V3"): the frames are handed on whatever the
// transport takes, as on the PCIe board.

int CKtUSB::KtSendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    FrameBatch batch;
    // Unknown and refused codes both give 0 here, whereas LegacySendCommand gives -1 for a refused
    // one.
    if (UsbFrameEncoder::EncodeCommand(BoardSettings::FromStore(Param()), code,
                                       {p1, p2, p3, p4, p5}, batch) != EncodeResult::Encoded)
        return 0;
    return SendBatch(batch);
}

int CKtUSB::KtSendDataCommand(int code, const uint8_t* data, int size) {
    FrameBatch batch;
    if (UsbFrameEncoder::EncodeData(code, data, size, batch) != EncodeResult::Encoded) return -1;
    return SendBatch(batch);
}

int CKtUSB::KtSendPrintSetup() {
    FrameBatch batch;
    UsbFrameEncoder::EncodePrintSetup(BoardSettings::FromStore(Param()), PrintMembers(), batch);
    // The transfer results are not looked at: the answer is 1 even when the transport took
    // nothing. KtSendPassCommands works the same way and logs its end line regardless.
    SendBatch(batch);
    return 1;
}

int CKtUSB::KtSendPassCommands(PassRecord* pass) {
    pass = PassOrCurrent(pass);
    LogPassLine(kPassStartLine, pass->passIndex);
    FrameBatch batch;
    UsbFrameEncoder::EncodePassCommands(BoardSettings::FromStore(Param()), m_nPrintDirection, *pass,
                                        batch);
    SendBatch(batch);
    LogPassLine(kPassEndLine, pass->passIndex);
    return 1;
}

int CKtUSB::KtMoveFeed(int distance, int) {
    // -1 stands for the feed of the current pass, so it cannot be used as a real distance. The
    // reverse argument has no effect.
    if (distance == -1) distance = m_curPass.feed;
    const DeviceCommandFrame f =
        UsbFrameEncoder::FeedFrame(BoardSettings::FromStore(Param()), distance);
    // A single move frame goes through SendWhole, so unlike the batches above it does report a
    // short transfer as -1.
    return SendWhole(f.data(), static_cast<int>(f.size()));
}

int CKtUSB::KtMoveFeedFromRecord(PassRecord* pass) {
    const DeviceCommandFrame f = UsbFrameEncoder::RecordMoveFrame(*PassOrCurrent(pass));
    return SendWhole(f.data(), static_cast<int>(f.size()));
}

int CKtUSB::KtSendMotionCommand(int code, int value, int) {
    FrameBatch batch;
    if (UsbFrameEncoder::EncodeMotion(BoardSettings::FromStore(Param()), code, value, batch) !=
        EncodeResult::Encoded)
        return 0;
    return SendBatch(batch);
}

// ---------------------------------------------------------------------------
// The older protocol (any other board type).

int CKtUSB::LegacySendCommand(int code, int p1, int, int, int, int) {
    // Caught before the encoder because this packet is built from the stored calibration data, not
    // from p1.
    if (code == kUsbCaliPacketCode) return SendCaliPacket();
    UsbFrame frame;
    const EncodeResult encoded =
        UsbLegacyEncoder::EncodeCommand(UsbLegacySettings::FromStore(Param()), code, p1, frame);
    // Refused gives -1 and an unknown code 0. A framed command that went also gives 0, so 0 alone
    // does not prove that anything was sent.
    if (encoded != EncodeResult::Encoded) return encoded == EncodeResult::Refused ? -1 : 0;
    const bool taken = SendWhole(frame) >= 0;
    // A lone opcode reports 1 when it went, a frame with parameters 0.
    if (frame.size() == 1) return taken ? 1 : -1;
    return taken ? 0 : -1;
}

int CKtUSB::SendCaliPacket() {
    uint8_t packet[kUsbCaliPacketCapacity];
    // Goes in as the buffer's capacity; the frame is then built with the value it holds after
    // packing.
    int length = kUsbCaliPacketCapacity;
    // The packer has told the operator when the packet does not fit.
    if (!Param().PackCaliData(packet, length)) return -1;
    return SendWhole(UsbLegacyEncoder::CaliPacketFrame(packet, length)) >= 0 ? 0 : -1;
}

int CKtUSB::LegacySendDataCommand(int code, const uint8_t* data, int size) {
    UsbFrame frame;
    if (!UsbLegacyEncoder::DataFrame(code, data, size, frame)) return -1;
    const int length = static_cast<int>(frame.size());
    const int taken = UsbTransfer(frame.data(), length, m_nCommandTimeout);
    // Success gives the length of the encoded frame, not the size of the caller's data.
    return taken < length ? -1 : taken;
}

int CKtUSB::LegacySendPrintSetup() {
    return SendAllWhole(UsbLegacyEncoder::PrintSetupFrames(UsbLegacySettings::FromStore(Param()),
                                                           LegacyPrintMembers()));
}

int CKtUSB::LegacySendPassCommands(PassRecord* pass) {
    pass = PassOrCurrent(pass);
    LogPassLine(kPassStartLine, pass->passIndex);
    const int result = SendAllWhole(UsbLegacyEncoder::PassFrames(
        UsbLegacySettings::FromStore(Param()), m_nPrintDirection, *pass));
    // Returns before the end line is logged, so a start line without its end line marks a pass
    // that was cut off.
    if (result < 0) return -1;
    LogPassLine(kPassEndLine, pass->passIndex);
    return 1;
}

int CKtUSB::LegacyMoveFeed(int distance, int) {
    if (distance == -1) distance = m_curPass.feed;
    const UsbFrame frame =
        UsbLegacyEncoder::FeedFrame(UsbLegacySettings::FromStore(Param()), distance);
    // Reports the fixed length 4 whatever the size of the encoded frame; callers can rely only on
    // that or -1.
    return SendWhole(frame) >= 0 ? kLegacyMoveLength : -1;
}

int CKtUSB::LegacyMoveFeedFromRecord(PassRecord* pass) {
    const UsbFrame frame = UsbLegacyEncoder::RecordMoveFrame(UsbLegacySettings::FromStore(Param()),
                                                             *PassOrCurrent(pass));
    return SendWhole(frame) >= 0 ? kLegacyMoveLength : -1;
}

int CKtUSB::LegacySendMotionCommand(int code, int value, int) {
    UsbFrame frame;
    if (!UsbLegacyEncoder::MotionFrame(code, value, frame)) return 0;
    // Gives the transport's own count, so a short transfer shows as a smaller number and not as
    // -1.
    return UsbTransfer(frame.data(), static_cast<int>(frame.size()), m_nCommandTimeout);
}
