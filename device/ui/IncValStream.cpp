/*
 * Streams counter data to the card buffer by buffer, pausing whenever the card reports busy. The
 * counter lives in Run and is passed to Fill by reference.
 */
#include "device/ui/IncValStream.h"

#include <string>
#include <vector>

#include "device/ui/DmaTestHost.h"
#include "device/ui/DmaTransfer.h"
#include "device/ui/PcieDebugGlobals.h"

void IncValStream::Fill(uint8_t* buffer, std::size_t size, uint8_t& value) {
    // Trailing bytes short of a group stay untouched. 1 MiB holds 262144 groups, 1024 full cycles,
    // so value ends where it began.
    for (std::size_t i = 0; i + 4 <= size; i += 4, ++value)
        for (std::size_t k = 0; k < 4; ++k) buffer[i + k] = value;
}

void IncValStream::Run(PcieCard& card, DmaTestHost& host) {
    host.ShowStreamCount("0MB");
    std::vector<uint8_t> buffer(kBuffer);
    uint8_t value = 0;
    long long megabytes = 0;
    do {
        if (DmaTransfer::ReadIntPending(card) == DmaTransfer::kBusy) {
            if (host.WaitClosing(kBusyPauseMs)) break;
            // Jumps to the loop condition, so the stop flag is also checked while busy.
            continue;
        }
        Fill(buffer.data(), buffer.size(), value);
        DmaTransfer::Write(card, buffer.data(), static_cast<uint32_t>(buffer.size()));
        ++megabytes;
        host.ShowStreamCount(std::to_string(megabytes) + "MB");
    } while (g_bStopIncValSend.load() == 0 && !host.WaitClosing(0));
}
