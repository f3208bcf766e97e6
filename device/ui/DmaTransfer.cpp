#include "device/ui/DmaTransfer.h"

#include "device/PcieCard.h"

namespace {

// Times one card call that moves up to length bytes and reports the count.
template <typename Call>
DmaTransfer::Result Timed(uint32_t length, Call call) {
    DmaTransfer::Result r;
    const auto start = std::chrono::steady_clock::now();
    // -1 (a length the card's unit does not divide) moves nothing either.
    r.ok = call(&length) > 0;
    r.time = std::chrono::steady_clock::now() - start;
    r.bytes = r.ok ? length : 0;
    return r;
}

}  // namespace

int DmaTransfer::ReadIntPending(PcieCard& card) {
    uint32_t value = 0;
    if (!card.ReadRegister(VIRTEX5_INT_PENDING, &value)) return -1;
    if (value & (1u << 2)) return kBusy;
    return (value >> 1) & 1u;
}

DmaTransfer::Result DmaTransfer::Write(PcieCard& card, const uint8_t* data, uint32_t length) {
    return Timed(length, [&](uint32_t* n) { return card.WriteData(data, n); });
}

DmaTransfer::Result DmaTransfer::Read(PcieCard& card, uint8_t* buffer, uint32_t length) {
    return Timed(length, [&](uint32_t* n) { return card.ReadData(buffer, n); });
}
