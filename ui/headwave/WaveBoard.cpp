/*
 * Sends a waveform packet to one head's sub-channel, or asks for the one the board holds, and
 * turns the outcome into text for the operator. Both calls block in the same order: set up a
 * ReplyWait on the message code, send the command, then read the reply once the event arrives. A
 * reply counts only if it names the head and sub-channel that were asked for.
 */
#include "ui/headwave/WaveBoard.h"

#include <QCoreApplication>
#include <cstring>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/WaitPumping.h"

namespace headwave {

namespace {
constexpr int kWaveSet = 384;    // CMD_WAVE_SET
constexpr int kWaveQuery = 386;  // CMD_WAVE_QUERY

// What the board answered, in the language in use.
std::string Text(const char* chinese) {
    return QCoreApplication::translate("WaveBoard", chinese).toStdString();
}
}  // namespace

std::string SendWaveTable(CVornDeviceInterface* device, const WavePacket& packet, int head,
                          int sub) {
    // The wait has to exist before the command goes out: it resets the event, and doing that after
    // the send could wipe out a quick answer.
    ReplyWait wait{MSG_WAVE_SET};
    // With no device nothing is sent, but the call still waits and then reports the timeout.
    if (device) device->SendWaveCommand(kWaveSet, packet.data(), head, sub);
    if (!platform::WaitPumping(wait.Event(), kWaveReplyWaitMs))
        return Text(QT_TRANSLATE_NOOP("WaveBoard", "波形设置超时！"));
    const DeviceReplyBlock& reply = wait.Answer();
    if (reply.waveReplySel1 != head)
        return Text(QT_TRANSLATE_NOOP("WaveBoard", "喷头索引错误！"));
    if (reply.waveReplySel2 != sub)
        return Text(QT_TRANSLATE_NOOP("WaveBoard", "子通道索引错误！"));
    const int status = reply.waveReplyStatus;
    if (status == 0) return Text(QT_TRANSLATE_NOOP("WaveBoard", "波形设置成功！"));
    // Padded to two hex digits: status 10 reads 0x0A.
    return QCoreApplication::translate("WaveBoard", "波形设置错误 -- 0x%1")
        .arg(QString::number(status, 16).toUpper().rightJustified(2, QLatin1Char('0')))
        .toStdString();
}

bool QueryWaveTable(CVornDeviceInterface* device, int greyLevel, int head, int sub,
                    WavePacket& packet, std::string& failure) {
    WavePacket request{};
    // The same byte that carries the grey level in BuildWavePacket; the rest of the request stays
    // 0.
    request[2] = static_cast<uint8_t>(greyLevel);
    ReplyWait wait{MSG_WAVE_QUERY};
    if (device) device->SendWaveCommand(kWaveQuery, request.data(), head, sub);
    if (!platform::WaitPumping(wait.Event(), kWaveReplyWaitMs)) {
        failure = Text(QT_TRANSLATE_NOOP("WaveBoard", "波形查询超时！"));
        return false;
    }
    const DeviceReplyBlock& reply = wait.Answer();
    // Held in a local so that the caller's packet changes only once both selectors match.
    WavePacket answer;
    std::memcpy(answer.data(), reply.waveReadback, answer.size());
    if (reply.waveReplySel1 != head) {
        failure = Text(QT_TRANSLATE_NOOP("WaveBoard", "喷头索引错误！"));
        return false;
    }
    if (reply.waveReplySel2 != sub) {
        failure = Text(QT_TRANSLATE_NOOP("WaveBoard", "子通道索引错误！"));
        return false;
    }
    packet = answer;
    return true;
}

}  // namespace headwave
