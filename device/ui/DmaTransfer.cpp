#include "device/ui/DmaTransfer.h"

#include "device/PcieCard.h"

int DmaTransfer::ReadIntPending(PcieCard& card) {
    uint32_t value = 0;
    if (!card.ReadRegister(VIRTEX5_INT_PENDING, &value)) return -1;
    if (value & (1u << 2)) return kBusy;
    return (value >> 1) & 1u;
}

DmaTransfer::Result DmaTransfer::Write(PcieCard& card, const uint8_t* data, uint32_t length) {
    Result r;
    const auto start = std::chrono::steady_clock::now();
    // -1 (a length the card's unit does not divide) moves nothing either.
    r.ok = card.WriteData(data, &length) > 0;
    r.time = std::chrono::steady_clock::now() - start;
    r.bytes = r.ok ? length : 0;
    return r;
}

DmaTransfer::Result DmaTransfer::Read(PcieCard& card, uint8_t* buffer, uint32_t length) {
    Result r;
    const auto start = std::chrono::steady_clock::now();
    r.ok = card.ReadData(buffer, &length) > 0;
    r.time = std::chrono::steady_clock::now() - start;
    r.bytes = r.ok ? length : 0;
    return r;
}
