#include "ui/headwave/WaveBoard.h"

#include <cstdio>
#include <cstring>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "platform/WaitPumping.h"

namespace headwave {

namespace {
constexpr int kWaveSet = 384;    // CMD_WAVE_SET
constexpr int kWaveQuery = 386;  // CMD_WAVE_QUERY
}  // namespace

std::string SendWaveTable(CVornDeviceInterface* device, const WavePacket& packet, int head,
                          int sub) {
    g_evtCmdReply.Reset();
    if (device) device->SendWaveCommand(kWaveSet, packet.data(), head, sub);
    if (!platform::WaitPumping(g_evtCmdReply, kWaveReplyWaitMs)) return "Wave set timeout!";
    if (g_deviceReply.waveReplySel1 != head) return "Head index error!";
    if (g_deviceReply.waveReplySel2 != sub) return "Sub index error!";
    const int status = g_deviceReply.waveReplyStatus;
    if (status == 0) return "Wave set success!";
    char text[48];
    std::snprintf(text, sizeof text, "Wave set error -- 0x%02X", status);
    return text;
}

bool QueryWaveTable(CVornDeviceInterface* device, int greyLevel, int head, int sub,
                    WavePacket& packet, std::string& failure) {
    WavePacket request{};
    request[2] = static_cast<uint8_t>(greyLevel);
    g_evtCmdReply.Reset();
    if (device) device->SendWaveCommand(kWaveQuery, request.data(), head, sub);
    if (!platform::WaitPumping(g_evtCmdReply, kWaveReplyWaitMs)) {
        failure = "Wave query timeout!";
        return false;
    }
    WavePacket answer;
    std::memcpy(answer.data(), g_deviceReply.waveReadback, answer.size());
    if (g_deviceReply.waveReplySel1 != head) {
        failure = "Head index error!";
        return false;
    }
    if (g_deviceReply.waveReplySel2 != sub) {
        failure = "Sub index error!";
        return false;
    }
    packet = answer;
    return true;
}

}  // namespace headwave
