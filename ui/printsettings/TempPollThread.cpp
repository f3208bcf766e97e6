#include "ui/printsettings/TempPollThread.h"

#include <algorithm>
#include <array>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "platform/Event.h"

static_assert(HeadTempModel::kChannels == DeviceReplyBlock::kHeadTemps);

void TempPollThread::Start(HeadTempModel model, CVornDeviceInterface* device, Deliver deliver) {
    Stop();
    m_stop = false;
    m_stopped.Reset();
    m_thread = std::thread([this, model = std::move(model), device, deliver = std::move(deliver)] {
        Run(model, device, deliver);
    });
}

void TempPollThread::Stop() {
    m_stop = true;
    m_stopped.Set();
    if (m_thread.joinable()) m_thread.join();
}

void TempPollThread::Run(HeadTempModel model, CVornDeviceInterface* device, Deliver deliver) {
    g_evtTempThreadExit.Reset();
    // The temperatures of the answers this poll had: none yet.
    std::array<int32_t, HeadTempModel::kChannels> temperatures{};
    while (!m_stop && Cycle(model, device, deliver, temperatures) && Pause()) {
    }
    g_evtTempThreadExit.Set();
}

bool TempPollThread::Cycle(const HeadTempModel& model, CVornDeviceInterface* device,
                           const Deliver& deliver,
                           std::array<int32_t, HeadTempModel::kChannels>& temperatures) {
    bool asked = false;
    bool answered = false;
    for (const HeadTempModel::Query& q : model.Queries()) {
        if (m_stop) return false;
        if (!device) continue;
        // A reply left over from another command must not stand for this one.
        ReplyWait reply{MSG_HEAD_TEMP};
        device->SendCommand(CMD_QUERY_HEAD_TEMPERATURE, q.channel, 0, 0, 0, q.secondCard);
        asked = true;
        // The answer's copy holds every head's temperature as the board
        // last told it; an unanswered query leaves the table as it was.
        if (platform::WaitAny({&reply.Event(), &m_stopped}, kReplyWaitMs) != 0) continue;
        const DeviceReplyBlock& answer = reply.Answer();
        std::copy(std::begin(answer.headTemp), std::end(answer.headTemp), temperatures.begin());
        answered = true;
    }
    if (m_stop) return false;
    // A cycle without an answer shows no temperature: an earlier cycle's would
    // pass for the heads' temperatures now.
    const auto rows = model.RowTexts(answered ? temperatures.data() : nullptr, HeadTempModel::Refresh::Poll);
    HeadTempModel::ShownRows shown = model.Show(rows, HeadTempModel::Refresh::Poll);
    shown.answered = answered || !asked;
    deliver(shown);
    return true;
}

bool TempPollThread::Pause() { return !m_stopped.Wait(kPauseMs) && !m_stop; }
