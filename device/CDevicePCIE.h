#pragma once

// The PCIe transport of the board object: the cards of the device list
// (card 0, and card 1 on machines with two output cards), connection state,
// the frame transports on the cards' FIFOs and the data pipe.

#include <atomic>
#include <cstdint>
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

    // Sends a frame or packet to card 0 (to card 1 when toSecondCard is 1)
    // under the command lock: a 16-byte frame gets its CRC in byte 15 of the
    // caller's buffer; every packet goes out as whole FIFO words, at least
    // four, the last zero-padded. Gives the bytes that reached the card, 0
    // when the card is not set.
    int OutCom(uint8_t* frame, int size, int timeout, int toSecondCard = 0);
    int WritePipe1(uint8_t* frame, int size, int timeout);
    // Reads one message from the card (card 0 for null) into 16 bytes:
    // 1 with *size 16, else 0 (*size 0 when the card held fewer than four
    // words; untouched when there is no card or a register read failed).
    int InCom(uint8_t* buffer, int* size, PcieCard* card = nullptr);

    PcieCard* Card0() const { return m_pCard0; }
    PcieCard* Card1() const { return m_pCard1; }
    int CommandTimeout() const { return m_nCommandTimeout; }
    int DataTimeoutUnbidi() const { return m_nDataTimeoutUnbidi; }
    int DataTimeoutBidi() const { return m_nDataTimeoutBidi; }

protected:
    std::atomic<PcieCard*> m_pCard0{nullptr};
    std::atomic<PcieCard*> m_pCard1{nullptr};
    std::atomic<int32_t> m_bStopSending{0};
    std::atomic<int32_t> m_bSending{0};
    int m_nCommandTimeout = 0;
    int m_nDataTimeoutUnbidi = 0;
    int m_nDataTimeoutBidi = 0;
    // Every frame the board object sends goes out under it, so the words of
    // two frames never mix.
    std::mutex m_mtxCommand;

private:
    void RescanLocked();
    int WriteFrameWords(PcieCard* card, const uint8_t* bytes, int size, bool logErrors);
    bool ReadDepth(PcieCard* card, uint32_t* depth);
};
