// The data pipe of the PCIe transport: print data to one or both cards,
// stopping a transfer, resetting the pipe, and the registers set before a
// print.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/BoardSettings.h"
#include "device/CDevicePCIE.h"
#include "device/CommandLog.h"
#include "device/PcieCard.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kPieceSize = 0x1000000;  // 16 MiB
constexpr int kBusyWaitMs = 1200;
constexpr int kBusyWaitBothMs = 500;
constexpr uint32_t kBusyBit = 1u << 2;
constexpr uint32_t kEmptyBit = 1u << 1;
constexpr int kBusy = 2;
// Writes that fail one after the other before a two-card transfer gives up;
// the caller sends the rest again later.
constexpr int kMaxFailedWrites = 5;
// A transfer that does not come to its next piece within this many polls no
// longer holds up a pipe reset.
constexpr int kStopPolls = 500;
constexpr int kStopPollMs = 20;
constexpr int kReleaseWaitMs = 30;

constexpr uint32_t kResetPipe = 0x18;
constexpr uint32_t kResetRegisters = 7;

// Head-type codes of the head-type register.
int HeadTypeCode(HeadKind head) {
    switch (head) {
        case HeadKind::Kyocera:
            return 1;
        case HeadKind::RicohGen5:
        case HeadKind::RicohGen6:
            return 2;
        case HeadKind::KM512i:
            return 3;
        default:
            return 0;
    }
}

void LogSummary(int asked, int written) {
    char line[96];
    std::snprintf(line, sizeof line, "One Pass Date Output. ( Send:%d  Actually:%d )", asked,
                  written);
    LogCommand(line);
}

}  // namespace

int CDevicePCIE::ReadIntPending(PcieCard* card) {
    if (card == nullptr) card = m_pCard0;
    if (card == nullptr) return -1;
    uint32_t value = 0;
    // A failed read counts as not busy: the data write that follows shows
    // whether the card is there.
    if (!card->ReadRegister(VIRTEX5_INT_PENDING, &value)) {
        LogCommand("ReadRegister VIRTEX5_INT_PENDING error!");
        return 0;
    }
    if (value & kBusyBit) return kBusy;
    return (value & kEmptyBit) ? 1 : 0;
}

void CDevicePCIE::LogPipeRegisters(const char* what) {
    PcieCard* card = m_pCard0;
    if (card == nullptr) return;
    uint32_t wm = 0;
    uint32_t wr = 0;
    uint32_t rd = 0;
    card->ReadRegister(VIRTEX5_CUR_WM, &wm);
    card->ReadRegister(VIRTEX5_CUR_WR_PTR, &wr);
    card->ReadRegister(VIRTEX5_CUR_RD_PTR, &rd);
    char line[128];
    std::snprintf(line, sizeof line, "%s WritePipe0: CUR_WM = %X  CUR_WR_PTR = %X  CUR_RD_PTR = %X",
                  what, wm, wr, rd);
    LogCommand(line);
}

// Before each piece: a stop ends the transfer, a busy card is given time.
CDevicePCIE::PieceGate CDevicePCIE::NextPiece(PcieCard* card, int busyWaitMs, bool debug) {
    if (m_bStopSending) {
        if (debug) LogCommand("Stop Send Data");
        return PieceGate::Stop;
    }
    if (ReadIntPending(card) == kBusy) {
        platform::Clock::Sleep(busyWaitMs);
        return PieceGate::Busy;
    }
    return PieceGate::Go;
}

CDevicePCIE::PieceResult CDevicePCIE::WritePiece(PcieCard* card, const uint8_t* data,
                                                 uint32_t length) {
    const uint32_t unit = card->Units().writeUnit;
    if (unit == 0) return {false, 0};
    const uint32_t whole = length - length % unit;
    uint32_t taken = 0;
    if (whole > 0) {
        uint32_t done = whole;
        if (card->WriteData(data, &done) <= 0) return {false, done};
        taken = std::min(done, whole);
        if (taken < whole) return {true, taken};
    }
    const uint32_t tail = length - whole;
    if (tail == 0) return {true, taken};
    std::vector<uint8_t> padded(unit, 0);
    std::memcpy(padded.data(), data + whole, tail);
    uint32_t done = unit;
    if (card->WriteData(padded.data(), &done) <= 0) return {false, taken};
    return {true, taken + (done >= unit ? tail : 0)};
}

int CDevicePCIE::WritePipe0(const uint8_t* data, int size) {
    const std::shared_ptr<PcieCard> held = SharedCard(0);
    PcieCard* card = held.get();
    if (card == nullptr) return 0;
    m_bStopSending = 0;
    const bool debug = IsDebugLogging();
    if (debug) LogPipeRegisters("Start");
    const auto total = static_cast<uint32_t>(std::max(size, 0));
    uint32_t written = 0;
    while (written < total) {
        const PieceGate gate = NextPiece(card, kBusyWaitMs, debug);
        if (gate == PieceGate::Stop) return static_cast<int>(written);
        if (gate == PieceGate::Busy) continue;
        const uint32_t piece = std::min(total - written, kPieceSize);
        const PieceResult r = WritePiece(card, data + written, piece);
        written += r.taken;
        if (!r.ok) {
            LogCommand("DMA ERROR!");
            return static_cast<int>(written);
        }
        // A card that took nothing is full; it says so on the next test.
        if (r.taken == 0) platform::Clock::Sleep(kBusyWaitMs);
    }
    if (debug) {
        LogPipeRegisters("End");
        LogSummary(size, static_cast<int>(written));
    }
    return static_cast<int>(written);
}

bool CDevicePCIE::WriteSecondCard(const uint8_t* data, uint32_t length, int* failures) {
    PcieCard* card = m_pCard1;
    uint32_t done = 0;
    while (done < length) {
        if (m_bStopSending) return false;
        const PieceResult r = WritePiece(card, data + done, length - done);
        done += r.taken;
        if (!r.ok) {
            if (++*failures >= kMaxFailedWrites) return false;
        } else if (r.taken == 0) {
            platform::Clock::Sleep(kBusyWaitBothMs);
        }
    }
    return true;
}

// Card 1 gets what card 0 took of each piece, so the two planes stay in
// step; a piece card 0 took is never written to it again.
int CDevicePCIE::WritePipeBoth(const uint8_t* data0, const uint8_t* data1, int size) {
    const std::shared_ptr<PcieCard> held0 = SharedCard(0);
    const std::shared_ptr<PcieCard> held1 = SharedCard(1);
    PcieCard* card0 = held0.get();
    if (card0 == nullptr || m_pCard1 == nullptr) return 0;
    m_bStopSending = 0;
    const bool debug = IsDebugLogging();
    const auto total = static_cast<uint32_t>(std::max(size, 0));
    uint32_t written = 0;
    int failures = 0;
    while (written < total) {
        const PieceGate gate = NextPiece(card0, kBusyWaitBothMs, debug);
        if (gate == PieceGate::Stop) return static_cast<int>(written);
        if (gate == PieceGate::Busy) continue;
        const uint32_t piece = std::min(total - written, kPieceSize);
        const PieceResult r = WritePiece(card0, data0 + written, piece);
        if (!r.ok && r.taken == 0) {
            if (++failures >= kMaxFailedWrites) break;
            continue;
        }
        if (!WriteSecondCard(data1 + written, r.taken, &failures)) break;
        written += r.taken;
        failures = 0;
    }
    if (written < total && !m_bStopSending) LogCommand("DMA ERROR!");
    if (debug) LogSummary(size, static_cast<int>(written));
    return static_cast<int>(written);
}

int CDevicePCIE::TransferPrintData(const uint8_t* data, int size, const uint8_t* secondCardData) {
    m_bSending = 1;
    int written = 0;
    if (BoardSettings::FromStore(Param()).TwoOutputCards() && secondCardData != nullptr)
        written = WritePipeBoth(data, secondCardData, size);
    else
        written = WritePipe0(data, size);
    m_bSending = 0;
    return written;
}

void CDevicePCIE::StopSendingPrintData() {
    m_bStopSending = 1;
    if (IsDebugLogging()) LogCommand("StopSendingPrintData");
}

void CDevicePCIE::ResetDevicePipe() {
    // Shares of the cards for the whole reset: the status thread may rescan
    // meanwhile (a board that dropped and came back), which frees the cards
    // the pointers name.
    const std::shared_ptr<PcieCard> card0 = SharedCard(0);
    if (card0 == nullptr) return;
    m_bStopSending = 1;
    for (int poll = 0; m_bSending && poll < kStopPolls; ++poll) {
        m_bStopSending = 1;
        platform::Clock::Sleep(kStopPollMs);
    }
    if (IsDebugLogging()) LogCommand("ResetDevicePipe");
    const std::shared_ptr<PcieCard> card1 = SharedCard(1);
    card0->WriteRegister(VIRTEX5_PIPE_RESET, kResetPipe);
    if (card1) card1->WriteRegister(VIRTEX5_PIPE_RESET, kResetPipe);
    card0->WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
    if (card1) card1->WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
    platform::Clock::Sleep(kReleaseWaitMs);
    card0->WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
    if (card1) card1->WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
}

void CDevicePCIE::ResetCardRegisters() {
    if (const auto card = SharedCard(0)) card->WriteRegister(VIRTEX5_PIPE_RESET, kResetRegisters);
    if (const auto card = SharedCard(1)) card->WriteRegister(VIRTEX5_PIPE_RESET, kResetRegisters);
}

void CDevicePCIE::SetHeadType(int bitsPerPixel) {
    CGlobalParam& param = Param();
    const int code = HeadTypeCode(HeadKindOf(param.HeadManufacturer));
    const int bits = bitsPerPixel == -1 ? param.BitsPerPixel : bitsPerPixel;
    const int multiBit = bits != 0 && bits != 1 ? 1 : 0;
    if (const auto card = SharedCard(0))
        card->WriteRegister(VIRTEX5_HEAD_TYPE, static_cast<uint32_t>(code | multiBit << 4));
    KtSendCommand(266, multiBit + 1, -1, -1, -1, 0);
    if (const auto card = SharedCard(0))
        card->WriteRegister(VIRTEX5_OUTPUT_WORD_MODE, param.OutputBitWidth == 64 ? 3u : 1u);
}

void CDevicePCIE::SetReverseBitSel(int flag) {
    const uint32_t value = flag != 0 ? 1 : 0;
    if (const auto card = SharedCard(0)) card->WriteRegister(VIRTEX5_REVERSE_BIT_SEL, value);
    if (IsDebugLogging()) {
        char line[48];
        std::snprintf(line, sizeof line, "Set REVERSE_BIT_SEL 0x%02X", value);
        LogCommand(line);
    }
}
