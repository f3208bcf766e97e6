#include "device/ui/DmaPacketTest.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "device/DeviceGlobals.h"
#include "device/ui/DmaTestHost.h"
#include "device/ui/DmaTransfer.h"
#include "device/ui/ExclusiveFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"

namespace {

constexpr std::size_t kMinBuffer = 1u << 20;

struct Texts {
    const char* failed;
    const char* shortPacket;
    const char* done;
};

constexpr Texts kWriteTexts = {
    "Write error!\nIndex = %d",
    "Write error!\nWrite BYTE = %d\nPacket size = %d\nIndex = %d",
    "Write ok!\nPacket size = %dKB\nPacket num = %d\nTotal KB = %d",
};
constexpr Texts kReadTexts = {
    "Read error!\nIndex = %d",
    "Read error!\nRead BYTE = %d\nPacket size = %d\nIndex = %d",
    "Read ok!\nPacket size = %dKB\nPacket num = %d\nTotal KB = %d",
};

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

bool DmaPacketTest::Accepts(int sizeKB, int count) {
    return sizeKB >= kMinSizeKB && sizeKB <= kMaxSizeKB && count >= 0 && count <= kMaxCount;
}

std::string DmaPacketTest::FilePath(int direction) {
    const std::string folder = platform::ProgramPath("Test");
    platform::MakeFolder(folder);
    return folder + (direction == DmaPacketTestRequest::kRead ? "/DMA_Read.bin" : "/DMA_Write.bin");
}

void DmaPacketTest::Fill(uint8_t* buffer, std::size_t size, int dataType) {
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
    if (!Accepts(r.sizeKB, r.count)) return;
    const bool write = r.direction == DmaPacketTestRequest::kWrite;
    const Texts& texts = write ? kWriteTexts : kReadTexts;
    const auto packet = static_cast<uint32_t>(r.sizeKB) * 1024u;
    std::vector<uint8_t> buffer(std::max<std::size_t>(packet, kMinBuffer));
    if (write) Fill(buffer.data(), buffer.size(), r.dataType);

    ExclusiveFile file;
    if (!file.Open(r.path, ExclusiveFile::Mode::Create)) return;
    bool finished = true;
    for (int index = 0; index < r.count; ++index) {
        if (host.WaitClosing(0)) {
            finished = false;
            break;
        }
        if (!write) std::fill(buffer.begin(), buffer.end(), 0);
        const DmaTransfer::Result t = write ? DmaTransfer::Write(card, buffer.data(), packet)
                                            : DmaTransfer::Read(card, buffer.data(), packet);
        if (!t.ok) {
            host.ShowMessage(Format(texts.failed, index));
            finished = false;
            break;
        }
        if (t.bytes < packet) {
            host.ShowMessage(Format(texts.shortPacket, static_cast<int>(t.bytes),
                                    static_cast<int>(packet), index));
            finished = false;
            break;
        }
        file.Write(buffer.data(), packet);
    }
    if (finished) host.ShowMessage(Format(texts.done, r.sizeKB, r.count, r.sizeKB * r.count));
    file.Close();
    g_evtDmaTestDone.Set();
}
