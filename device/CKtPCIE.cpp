/*
 * Turns the board operations into frames for the PCIe cards and the cards' messages into message
 * codes. Operations such as SendCommand and MoveFeed test the board type in the store and pass on
 * to their Kt counterparts, where an encoder builds the frames and OutCom sends them. Messages
 * come back through InCom, pass a length and CRC check and reach the decoder, which can send
 * answers and read further rows through DecoderIo. Byte strings of the older protocol and the Xaar
 * console bypass the encoders' batches and go out through SendBytes. Settings are read from the
 * store afresh for a call, so a change there applies from the next command.
 */
#include "device/CKtPCIE.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/CommandLog.h"
#include "device/DataCommandEncoder.h"
#include "device/DeviceReplyBlock.h"
#include "device/MessageDecoder.h"
#include "device/PassEncoder.h"
#include "device/UsbLegacyEncoder.h"
#include "device/UsbXaarSender.h"
#include "device/XaarEncoder.h"
#include "platform/Clock.h"

namespace {

constexpr int kFrameBytes = static_cast<int>(kFrameSize);
constexpr int kRowWaitMs = 10;

}  // namespace

// The decoder's view of the board object: its answers go through the same
// transports as every other frame.
class CKtPCIE::DecoderIo : public MessageIo {
public:
    explicit DecoderIo(CKtPCIE& board) : m_board(board) {}
    void Send(const DeviceCommandFrame& frame, int card) override {
        // OutCom writes the CRC into byte 15 of the buffer it is given, so the decoder's const
        // frame is copied first.
        DeviceCommandFrame bytes = frame;
        m_board.OutCom(bytes.data(), kFrameBytes, m_board.CommandTimeout(), card == 1 ? 1 : 0);
    }
    bool ReadFollowUp(DeviceMessage& message) override {
        int size = 0;
        if (!m_board.InCom(message.data(), &size, m_board.Card0()) || size != kFrameBytes)
            return false;
        // A row that fails its check breaks the table like a missing one.
        return CalcFrameCrc(message.data(), message.size()) == 0;
    }
    void Wait(int ms) override { platform::Clock::Sleep(ms); }

private:
    CKtPCIE& m_board;
};

CKtPCIE::CKtPCIE() = default;

CKtPCIE::~CKtPCIE() = default;

bool CKtPCIE::IsPcieBoard() { return BoardTypeIs(kBoardPcieV3); }

BoardSettings CKtPCIE::Settings() { return BoardSettings::FromStore(Param()); }

// An empty batch gives 0. A frame that fails does not hold back those after it, and its result is
// overwritten, so a return of 16 speaks for the last frame alone. A card number other than 1 goes
// to card 0.
int CKtPCIE::SendBatch(const FrameBatch& batch) {
    int result = 0;
    for (const OutgoingFrame& f : batch) {
        DeviceCommandFrame bytes = f.bytes;
        result = OutCom(bytes.data(), kFrameBytes, m_nCommandTimeout, f.card == 1 ? 1 : 0);
    }
    return result;
}

int CKtPCIE::SendWhole(const DeviceCommandFrame& frame) {
    DeviceCommandFrame bytes = frame;
    return OutCom(bytes.data(), kFrameBytes, m_nCommandTimeout) == kFrameBytes ? kFrameBytes : -1;
}

// Byte strings other than command frames go out as they are, without a CRC.
int CKtPCIE::SendBytes(const uint8_t* bytes, int size) {
    return OutBytes(bytes, size, m_nCommandTimeout);
}

// ---- the public operations by board type ------------------------------------

int CKtPCIE::SendDataCommand(int code, const uint8_t* data, int size) {
    if (IsPcieBoard()) return KtSendDataCommand(code, data, size);
    // The other board types take the data block as the older protocol
    // frames it: a prefix byte and the data.
    UsbFrame packet;
    // A packet taken in part counts as failed. On success the count is that of the framed packet,
    // not of the caller's data.
    if (!UsbLegacyEncoder::DataFrame(code, data, size, packet)) return -1;
    const int want = static_cast<int>(packet.size());
    const int taken = SendBytes(packet.data(), want);
    return taken < want ? -1 : taken;
}

int CKtPCIE::SendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    if (IsPcieBoard()) return KtSendCommand(code, p1, p2, p3, p4, p5);
    return 1;
}

int CKtPCIE::SendPrintSetup() { return IsPcieBoard() ? KtSendPrintSetup() : 1; }

int CKtPCIE::SendPassCommands(PassRecord* pass) {
    return IsPcieBoard() ? KtSendPassCommands(PassOrCurrent(pass)) : 1;
}

// Another board type gives 0, while a frame the card did not take whole gives -1, so a caller can
// tell the two apart.
int CKtPCIE::MoveFeed(int distance, int reverse) {
    return IsPcieBoard() ? KtMoveFeed(distance, reverse) : 0;
}

int CKtPCIE::SendMotionCommand(int code, int value, int p3) {
    return IsPcieBoard() ? KtSendMotionCommand(code, value, p3) : 0;
}

int CKtPCIE::ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    if (IsPcieBoard()) return KtReadDeviceMessage(reply, raw, length);
    // The buffer is cleared so that no earlier message stays in it; reply, raw and length are left
    // untouched.
    m_msgBuffer.fill(0);
    return 0;
}

int CKtPCIE::MoveFeedFromRecord(PassRecord* pass) {
    return IsPcieBoard() ? KtMoveFeedFromRecord(PassOrCurrent(pass)) : 0;
}

int CKtPCIE::SendPrintData(const uint8_t* data, int size, const uint8_t* secondCardData) {
    // Missing or empty data still passes through the transport with size 0: nothing is written and
    // the result is 0, but an earlier stop request is cleared as at the start of a normal
    // transfer.
    if (data == nullptr || size <= 0) return TransferPrintData(data, 0, nullptr);
    return TransferPrintData(data, size, secondCardData);
}

// ---- the frame protocol -------------------------------------------------------

int CKtPCIE::KtSendCommand(int code, int p1, int p2, int p3, int p4, int p5) {
    FrameBatch batch;
    // Both failures return before a frame goes out: 0 for a code the encoder does not know, -1 for
    // one it refuses.
    switch (CommandEncoder::Encode(Settings(), code, {p1, p2, p3, p4, p5}, batch)) {
        case EncodeResult::Unknown:
            return 0;
        case EncodeResult::Refused:
            return -1;
        case EncodeResult::Encoded:
            break;
    }
    return SendBatch(batch);
}

int CKtPCIE::KtSendDataCommand(int code, const uint8_t* data, int size) {
    FrameBatch batch;
    // Unlike KtSendCommand, an unknown code and a refused one both give -1 here.
    if (DataCommandEncoder::Encode(Settings(), code, data, size, batch) != EncodeResult::Encoded)
        return -1;
    return SendBatch(batch);
}

int CKtPCIE::KtSendPrintSetup() {
    FrameBatch batch;
    DataCommandEncoder::EncodePrintSetup(Settings(), PrintMembers(), batch);
    SendBatch(batch);
    return 1;
}

int CKtPCIE::KtSendPassCommands(PassRecord* pass) {
    // Resolved here as well as in SendPassCommands, because this method can be called directly and
    // dereferences the record at once.
    pass = PassOrCurrent(pass);
    const bool debug = IsDebugLogging();
    if (debug)
        LogCommandPlain("----------------------- " + std::to_string(pass->passIndex) +
                        " Pass, Line command start .-----------------------");
    FrameBatch batch;
    // The print direction comes from the board object, not from the pass record.
    PassEncoder::EncodePassCommands(Settings(), m_nPrintDirection, *pass, batch);
    SendBatch(batch);
    if (debug)
        LogCommandPlain("----------------------- " + std::to_string(pass->passIndex) +
                        " Pass, Line command end !--------------Pixels " +
                        std::to_string(pass->columnCount));
    return 1;
}

int CKtPCIE::KtMoveFeed(int distance, int reverse) {
    // -1 stands for the current pass's feed: with m_curPass.feed at 120, KtMoveFeed(-1, 0) sends a
    // feed frame for 120. A literal distance of -1 therefore cannot be sent.
    if (distance == -1) distance = m_curPass.feed;
    return SendWhole(PassEncoder::FeedFrame(Settings(), distance, reverse));
}

int CKtPCIE::KtMoveFeedFromRecord(PassRecord* pass) {
    return SendWhole(PassEncoder::RecordMoveFrame(*PassOrCurrent(pass)));
}

int CKtPCIE::KtSendMotionCommand(int code, int value, int /*p3*/) {
    FrameBatch batch;
    // Unknown and refused codes both give 0 here, not -1 as in KtSendDataCommand.
    if (PassEncoder::EncodeMotion(Settings(), code, value, batch) != EncodeResult::Encoded)
        return 0;
    return SendBatch(batch);
}

// No board-type test stands on this path, and the encoder gets no settings: the frames depend on
// the arguments alone.
int CKtPCIE::SendWaveCommand(int code, const uint8_t* table, int selector1, int selector2) {
    FrameBatch batch;
    if (PassEncoder::EncodeWave(code, table, selector1, selector2, batch) != EncodeResult::Encoded)
        return 0;
    return SendBatch(batch);
}

int CKtPCIE::KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t* raw, int* length) {
    if (Card0() == nullptr) return 0;
    m_msgBuffer.fill(0);
    if (GetConnectState() != kConnected) return kMsgNotConnected;
    int size = 0;
    bool fromCard1 = false;
    // Card 1 is asked when card 0 yields no message, so while card 0 keeps delivering, messages on
    // card 1 wait. The flag tells the decoder which card spoke.
    if (!InCom(m_msgBuffer.data(), &size, Card0())) {
        PcieCard* second = Card1();
        if (!Settings().TwoOutputCards() || second == nullptr ||
            !InCom(m_msgBuffer.data(), &size, second))
            return 0;
        fromCard1 = true;
    }
    if (size != kFrameBytes) return 0;
    DeviceMessage message;
    std::memcpy(message.data(), m_msgBuffer.data(), message.size());
    // The CRC is run over all 16 bytes including the stored one in byte 15, which gives 0 for an
    // intact message. A damaged message has already been taken from the card, so it is dropped and
    // the caller sees 0, as when none waits.
    if (CalcFrameCrc(message.data(), message.size()) != 0) {
        LogCommand("LAST COMMAND CRC ERROR!");
        return 0;
    }
    // The raw copy is made before decoding, so it holds the message whatever the decoder returns;
    // length is set just when raw is given too.
    if (raw) {
        std::memcpy(raw, message.data(), message.size());
        if (length) *length = kFrameBytes;
    }
    // Without a reply block of the caller's, the values go to the shared g_deviceReply.
    return DecodeDeviceMessage(reply ? reply : &g_deviceReply, message, fromCard1);
}

int CKtPCIE::DecodeDeviceMessage(DeviceReplyBlock* reply, const DeviceMessage& message,
                                 bool fromCard1) {
    // The adapter lives for this one call. Decoding can take a while, since the decoder's waits
    // sleep on the calling thread and its follow-up reads use the card directly.
    DecoderIo io(*this);
    return MessageDecoder::Decode(Settings(), io, *reply, message, fromCard1);
}

// ---- byte strings of the Xaar console and the older protocol ----------------

int CKtPCIE::SendXaarHeadCommand(int code, const uint8_t* data, int length,
                                 DeviceProgressTarget* progressWindow) {
    // The sender gets SendBytes as its transport, so its strings go out without a CRC and under
    // the command time-out.
    return UsbXaarSender::Send(
        [this](const uint8_t* bytes, int size) { return SendBytes(bytes, size); }, code, data,
        length, progressWindow);
}

int CKtPCIE::SendLegacyPassStart(PassRecord* pass) {
    pass = PassOrCurrent(pass);
    const auto count = XaarEncoder::LegacyFrame(0x4F, pass->cylinderCount);
    // The cylinder count must be taken whole before the move is sent; otherwise the move is left
    // out and the result is -1.
    if (SendBytes(count.data(), 4) != 4) return -1;
    // The sign picks the opcode and the pulses go unsigned by it: cylinderSign 1 with 800 pulses
    // sends 0x35 with 800, cylinderSign 0 sends 0x34 with 800.
    const uint8_t direction = pass->cylinderSign != 0 ? 0x35 : 0x34;
    const auto move = XaarEncoder::LegacyFrame(direction, pass->cylinderPulses);
    return SendBytes(move.data(), 4) == 4 ? 1 : -1;
}

int CKtPCIE::SendLegacyStep(PassRecord* pass) {
    const auto step = XaarEncoder::LegacyFrame(0x8C, PassOrCurrent(pass)->feed);
    // Success is 4, the bytes sent, whereas SendLegacyPassStart reports 1.
    return SendBytes(step.data(), 4) == 4 ? 4 : -1;
}
