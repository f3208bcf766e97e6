#pragma once

// The PCIe transport of the board object: the cards of the device list
// (card 0, and card 1 on machines with two output cards), connection state,
// the frame transports on the cards' FIFOs and the data pipe.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "device/CVornDeviceInterface.h"

class PcieCard;

class CDevicePCIE : public CVornDeviceInterface {
public:
    CDevicePCIE();
    ~CDevicePCIE() override;

    // Clears the card pointers, rebuilds the device list and opens the cards.
    void RescanDevices() override;
    void ResetDevice() override;
    void ReleaseDevice() override;
    // Takes card 0 (and card 1 on two-card machines) from the device list:
    // 1 when the cards were taken, 0 when the list holds too few.
    int OpenDevice() override;
    int GetConnectState() override;

    void ResetDevicePipe() override;
    void ResetCardRegisters() override;
    void StopSendingPrintData() override;
    void SetHeadType(int bitsPerPixel = -1) override;
    void SetReverseBitSel(int flag) override;

    // Sends a command frame to card 0 (to card 1 when toSecondCard is 1)
    // under the command lock: a 16-byte frame gets its CRC in byte 15 of the
    // caller's buffer; every frame goes out as whole FIFO words, at least
    // four, the last zero-padded. Gives the bytes that reached the card, 0
    // when the card is not set.
    int OutCom(uint8_t* frame, int size, int timeout, int toSecondCard = 0);
    int WritePipe1(uint8_t* frame, int size, int timeout);
    // The same for a byte string of its own (the Xaar console's frames, the
    // older protocol's frames and data blocks) to card 0: it goes out as it
    // is, without a CRC whatever its length, and the caller's bytes are left
    // alone.
    int OutBytes(const uint8_t* bytes, int size, int timeout);
    // Reads one message from the card (card 0 for null) into 16 bytes:
    // 1 with *size 16, else 0 (*size 0 when the card held fewer than four
    // words; untouched when there is no card or a register read failed).
    int InCom(uint8_t* buffer, int* size, PcieCard* card = nullptr);

    // Print data to card 0 in pieces of at most 16 MiB while the card can
    // take them: the bytes the card took, 0 when card 0 is not set.
    int WritePipe0(const uint8_t* data, int size);
    // The same pieces of two planes to both cards: the bytes both took.
    int WritePipeBoth(const uint8_t* data0, const uint8_t* data1, int size);
    // -1 without a card, 2 while the card is busy with print data, else the
    // pipe-empty bit (0 or 1).
    int ReadIntPending(PcieCard* card = nullptr);

    PcieCard* Card0() const { return m_pCard0; }
    PcieCard* Card1() const { return m_pCard1; }
    int CommandTimeout() const { return m_nCommandTimeout; }
    int DataTimeoutUnbidi() const { return m_nDataTimeoutUnbidi; }
    int DataTimeoutBidi() const { return m_nDataTimeoutBidi; }
    // The lock every frame of the board object goes out under; the PCIe
    // debug dialog takes it for its own frames.
    std::mutex& CommandLock() { return m_mtxCommand; }

protected:
    std::atomic<PcieCard*> m_pCard0{nullptr};
    std::atomic<PcieCard*> m_pCard1{nullptr};
    // Shares of the same cards: a print data transfer holds one for its
    // whole length, so that a rescan by the status thread (a board that
    // dropped and came back) never frees a card under the sender.
    std::shared_ptr<PcieCard> SharedCard(int which) const;
    mutable std::mutex m_cardsMutex;
    std::shared_ptr<PcieCard> m_shared0;
    std::shared_ptr<PcieCard> m_shared1;
    std::atomic<int32_t> m_bStopSending{0};
    std::atomic<int32_t> m_bSending{0};
    int m_nCommandTimeout = 0;
    int m_nDataTimeoutUnbidi = 0;
    int m_nDataTimeoutBidi = 0;
    // Every frame the board object sends goes out under it, so the words of
    // two frames never mix.
    std::mutex m_mtxCommand;

    // Marks the transfer as running for ResetDevicePipe, and writes the band
    // to card 0, or to both cards when two output cards are in use and the
    // second plane is given.
    int TransferPrintData(const uint8_t* data, int size, const uint8_t* secondCardData);

private:
    enum class PieceGate { Go, Busy, Stop };
    PieceGate NextPiece(PcieCard* card, int busyWaitMs, bool debug);
    struct PieceResult {
        bool ok;
        uint32_t taken;  // bytes of the piece the card took
    };
    // Writes one piece; a tail short of the transfer unit goes out padded
    // with zeros to the unit and counts as its own length.
    PieceResult WritePiece(PcieCard* card, const uint8_t* data, uint32_t length);
    // Writes all of length to card 1 after card 0 took it.
    bool WriteSecondCard(const uint8_t* data, uint32_t length, int* failures);
    void LogPipeRegisters(const char* what);
    void RescanLocked();
    int WriteFrameWords(PcieCard* card, const uint8_t* bytes, int size, bool logErrors);
    // Card 0's part of OutCom and OutBytes, under the command lock.
    int SendToCard0(const uint8_t* bytes, int size);
    bool ReadDepth(PcieCard* card, uint32_t* depth);
};
