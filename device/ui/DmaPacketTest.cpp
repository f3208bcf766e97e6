/*
 * Moves a number of equal packets between one heap buffer and the card, and appends each complete
 * packet to an exclusively held file. Run checks the size with Accepts, prepares the buffer and
 * opens the file before the first card call, so a refused start leaves the card alone. Each pass
 * polls the host for closing, transfers one packet and stores it. A failed or short transfer ends
 * the loop with its own message, while closing ends it silently.
 */
#include "device/ui/DmaPacketTest.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "device/DeviceGlobals.h"
#include "device/ui/DmaTestHost.h"
#include "device/ui/DmaTransfer.h"
#include "device/ui/ExclusiveFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"

namespace {

constexpr std::size_t kMinBuffer = 1u << 20;

constexpr char kOutOfMemory[] = "Out of memory!";

// Argument types are fixed by position: failed takes an int, shortPacket two long longs and an
// int, done two ints and a long long. A changed format needs the matching change in Run.
struct Texts {
    const char* failed;
    const char* shortPacket;
    const char* done;
};

constexpr Texts kWriteTexts = {
    "Write error!\nIndex = %d",
    "Write error!\nWrite BYTE = %lld\nPacket size = %lld\nIndex = %d",
    "Write ok!\nPacket size = %dKB\nPacket num = %d\nTotal KB = %lld",
};
constexpr Texts kReadTexts = {
    "Read error!\nIndex = %d",
    "Read error!\nRead BYTE = %lld\nPacket size = %lld\nIndex = %d",
    "Read ok!\nPacket size = %dKB\nPacket num = %d\nTotal KB = %lld",
};

template <typename... Args>
std::string Format(const char* format, Args... args) {
    // A longer text would be cut at 159 characters, as snprintf keeps room for the terminator.
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

// 4194303 KB is 4294966272 bytes and fits 32 bits; one KB more would wrap the packet length to 0.
bool DmaPacketTest::Accepts(int sizeKB) { return sizeKB >= 0 && sizeKB <= kMaxSizeKB; }

std::string DmaPacketTest::FilePath(int direction) {
    const std::string folder = platform::ProgramPath("Test");
    platform::MakeFolder(folder);
    return folder + (direction == DmaPacketTestRequest::kRead ? "/DMA_Read.bin" : "/DMA_Write.bin");
}

void DmaPacketTest::Fill(uint8_t* buffer, std::size_t size, int dataType) {
    // The seed is the time in seconds, so two random fills within the same second produce the same
    // data.
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    for (std::size_t i = 0; i < size; ++i) {
        switch (dataType) {
            case DmaPacketTestRequest::kIncrease:
                buffer[i] = static_cast<uint8_t>(i % 256);
                break;
            case DmaPacketTestRequest::kDecrease:
                buffer[i] = static_cast<uint8_t>(255 - i % 256);
                break;
            default:
                buffer[i] = static_cast<uint8_t>(platform::Rand());
                break;
        }
    }
}

void DmaPacketTest::Run(PcieCard& card, const DmaPacketTestRequest& r, DmaTestHost& host) {
    if (!Accepts(r.sizeKB)) return;
    const bool write = r.direction == DmaPacketTestRequest::kWrite;
    const Texts& texts = write ? kWriteTexts : kReadTexts;
    // The cast comes first because the product can exceed the range of int.
    const auto packet = static_cast<uint32_t>(r.sizeKB) * 1024u;
    const std::size_t size = std::max<std::size_t>(packet, kMinBuffer);
    // The size is the engineer's to choose; memory is the only bound.
    const std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer) {
        host.ShowMessage(kOutOfMemory);
        return;
    }
    // Filled once before the loop, so every packet of a write carries the same bytes.
    if (write) Fill(buffer.get(), size, r.dataType);

    ExclusiveFile file;
    if (!file.Open(r.path, ExclusiveFile::Mode::Create)) return;
    // A negative count moves nothing and, as no packet was asked for, says
    // nothing either.
    bool finished = r.count >= 0;
    for (int index = 0; index < r.count; ++index) {
        if (host.WaitClosing(0)) {
            finished = false;
            break;
        }
        // Cleared before each read, so bytes of the previous packet cannot pass for newly read
        // ones.
        if (!write) std::fill(buffer.get(), buffer.get() + size, 0);
        const DmaTransfer::Result t = write ? DmaTransfer::Write(card, buffer.get(), packet)
                                            : DmaTransfer::Read(card, buffer.get(), packet);
        if (!t.ok) {
            host.ShowMessage(Format(texts.failed, index));
            finished = false;
            break;
        }
        if (t.bytes < packet) {
            host.ShowMessage(Format(texts.shortPacket, static_cast<long long>(t.bytes),
                                    static_cast<long long>(packet), index));
            finished = false;
            break;
        }
        file.Write(buffer.get(), packet);
    }
    // The total may pass what 32 bits hold.
    if (finished)
        host.ShowMessage(Format(texts.done, r.sizeKB, r.count,
                                static_cast<long long>(r.sizeKB) * r.count));
    // Closed before the event is set, so a thread woken by it finds the file unlocked.
    file.Close();
    g_evtDmaTestDone.Set();
}
