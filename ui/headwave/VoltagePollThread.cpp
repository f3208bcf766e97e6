/*
 * Polls the board for head voltages on a worker thread. QueryIndexes prepares the list on the
 * caller's side, Start hands it to the thread, and Run sends the queries one by one and delivers
 * one table per cycle. Stop ends the waits through a flag and an event, then joins.
 */
#include "ui/headwave/VoltagePollThread.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Event.h"
#include "ui/headwave/VoltageGrid.h"

namespace headwave {

namespace {
constexpr int kQueryHeadVoltage = 3546;  // CMD_QUERY_HEAD_VOLTAGE
}

VoltagePollThread::VoltagePollThread(CVornDeviceInterface* device, Deliver deliver)
    : m_pDevice(device), m_deliver(std::move(deliver)) {}

VoltagePollThread::~VoltagePollThread() { Stop(); }

std::vector<int> VoltagePollThread::QueryIndexes(CGlobalParam& param) {
    std::vector<int> queries;
    const bool pairs = IsPairHeadType(param.HeadManufacturer);
    for (int c = 0; c < param.ColorNo; ++c) {
        for (int g = 0; g < param.GroupNo; ++g) {
            const int channel = HeadChannel(param, param.FindHeadIndex(c, g));
            if (channel < 0) continue;
            // Channels 6 and 7 of a pair head type both give query 3, so a pair with two listed
            // heads is asked twice per cycle.
            queries.push_back(pairs ? channel / 2 : channel);
        }
    }
    return queries;
}

void VoltagePollThread::Start(std::vector<int> queryIndexes) {
    // Assigning to a thread that is still joinable would end the program, and Run reads m_queries
    // without a lock.
    Stop();
    m_queries = std::move(queryIndexes);
    m_bStopVoltPoll = 0;
    m_stopped.Reset();
    g_evtVoltPollExit.Reset();
    m_thread = std::thread([this] { Run(); });
}

// Must not be called from the deliver callback, which runs on the very thread being joined.
void VoltagePollThread::Stop() {
    m_bStopVoltPoll = 1;
    m_stopped.Set();
    if (m_thread.joinable()) m_thread.join();
}

bool VoltagePollThread::PauseUnlessStopped(int ms) { return !m_stopped.Wait(ms) && !m_bStopVoltPoll; }

void VoltagePollThread::Run() {
    while (!m_bStopVoltPoll) {
        // Each answer's copy holds the first plane as the board last told
        // it; a cycle none of whose queries is answered delivers none (its
        // zeros would read as voltages).
        std::optional<std::array<int32_t, DeviceReplyBlock::kVoltageRow>> table;
        for (int index : m_queries) {
            if (m_bStopVoltPoll) break;
            ReplyWait reply{MSG_HEAD_VOLTAGE};
            if (m_pDevice) m_pDevice->SendCommand(kQueryHeadVoltage, index, -1, -1, -1, 0);
            // 0 is the reply; a timeout or a stop moves on, and the loop's flag test tells them
            // apart.
            if (platform::WaitAny({&reply.Event(), &m_stopped}, kQueryWaitMs) != 0) continue;
            const DeviceReplyBlock& answer = reply.Answer();
            table.emplace();
            std::copy(answer.g_headVoltageReply, answer.g_headVoltageReply + table->size(), table->begin());
        }
        // A cycle cut short by Stop is not delivered.
        if (m_bStopVoltPoll) break;
        if (m_deliver) m_deliver(table);
        if (!PauseUnlessStopped(kCyclePauseMs)) break;
    }
    g_evtVoltPollExit.Set();
}

}  // namespace headwave
