/*
 * Hands a job's bands to the board and queues the pass records that pass control works from. Run
 * resets the shared events and the queue, starts pass control and then loops: wait for pass data,
 * take the band, offer it until the board has accepted every byte, queue the record, signal
 * g_evtPassSent. Global flags for abort, stop and the end of the pass loop break off the waits. A
 * normal end waits for pass control to finish, while giving up on an abort does not.
 */
#include "engine/PassSender.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

namespace {

// Waits are cut into slices this long so that the flags are looked at again between them.
constexpr int kSliceMs = 100;
constexpr int kResendPauseMs = 200;
constexpr int kChunkPauseMs = 50;
constexpr int kOfflineBandMs = 1000;

bool PassLoopOverOrStopped() { return g_bPassLoopFinished != 0 || g_printState == kPrintStopped; }

}  // namespace

unsigned CPrint::SendDataThread(CPrint* job) {
    // The sender lives on this function's stack, so its state lasts for one job. The result is 0
    // after End and 1 after GiveUp.
    PassSender sender(*job);
    return sender.Run();
}

PassSender::PassSender(CPrint& job) : m_job(job) {}

unsigned PassSender::Run() {
    // All of this must precede StartPassControl. g_evtPassCommandsSent starts out set because the
    // first band has no earlier pass to wait for; a g_evtPassControlDone left set from before
    // would let End stop waiting too early.
    g_evtMsg4031.Set();
    g_evtPassCommandsSent.Set();
    g_evtPassControlDone.Reset();
    g_bSenderFinished = 0;
    m_job.m_passQueue.Clear();
    m_folder = platform::ProgramFolder();

    const bool offline = m_job.m_nOfflineDebugMode == 1;
    m_job.StartPassControl(offline);
    return Loop(offline) ? End() : GiveUp();
}

// Returns false only when an abort broke off a wait or a transfer. A stop does not leave the loop
// by itself: the pass is still queued and the loop runs on until g_bPassLoopFinished is set.
bool PassSender::Loop(bool offline) {
    while (g_bPassLoopFinished == 0) {
        if (!g_evtPassDataReady.Wait(kSliceMs)) continue;
        // A rear side's band waits until the commands of the pass before are out, which matches
        // the lag of 0 that PassLag gives rear sides.
        if (!offline && m_job.m_bRearSide && !WaitPassCommandsSent()) return false;
        if (m_job.m_curPass.travel == 0) {
            HandleEmptyPass();
            continue;
        }
        const uint8_t* data = nullptr;
        const uint8_t* card2 = nullptr;
        int64_t length = 0;
        const bool band = TakeBand(&data, &card2, &length);
        if (band) Dump(data, length);
        bool queued = false;
        if (offline) {
            // Stands in for the transfer time; offline the pass is queued even without a band.
            platform::Clock::Sleep(kOfflineBandMs);
        } else {
            if (!band) continue;
            m_job.m_bBandOnOffer = true;
            // A band of exactly m_nChunkBytes still goes out whole.
            const Outcome outcome = length > m_job.m_nChunkBytes
                                        ? SendChunked(data, card2, length, &queued)
                                        : SendAll(data, card2, length);
            m_job.m_bBandOnOffer = false;
            if (outcome == Outcome::Aborted) return false;
            // Aborted while the band went out: nothing more is queued.
            if (g_bPrintAborted != 0) return true;
        }
        // SendChunked has normally queued the record after its first chunk; appending again would
        // give pass control the same pass twice.
        if (!queued) QueuePass();
        g_evtPassSent.Set();
    }
    return true;
}

// True means the sender may go on, not that the commands went out: a stop or the end of the pass
// loop also gives true. Abort is tested first, so it wins when both hold.
bool PassSender::WaitPassCommandsSent() {
    if (g_evtPassCommandsSent.Wait(kSliceMs)) return true;
    for (;;) {
        platform::Clock::Sleep(kSliceMs);
        if (g_bPrintAborted != 0) return false;
        if (PassLoopOverOrStopped()) return true;
        if (g_evtPassCommandsSent.Wait(kSliceMs)) return true;
    }
}

void PassSender::HandleEmptyPass() {
    const PrintPassRecord& pass = m_job.m_curPass;
    // A blank pass in the middle of a run leaves no record; only those marking the start or end of
    // the run are queued.
    if (pass.endOfBlankRun == 0 && pass.startOfBlankRun == 0) return;
    QueuePass();
    g_evtPassSent.Set();
}

bool PassSender::TakeBand(const uint8_t** data, const uint8_t** card2, int64_t* length) const {
    CGlobalParam& p = *m_job.m_pParam;
    const int index = m_job.m_nSendIndex;
    const int width = m_job.m_nOutputBitWidth;
    // Units times bytes per unit: 1000 units at width 32 are 4000 bytes, halved to 2000 for the
    // head model tested below.
    int64_t bytes = static_cast<int64_t>(m_job.m_nPassUnits) * (width / 8);
    if ((width == 32 || width == 64) && m_job.m_strHeadModel == "Kyocera-KJ4A") bytes /= 2;
    // Never more than the band holds, whatever the pass loop counted.
    bytes = std::clamp<int64_t>(bytes, 0, m_job.m_nBandBytes);
    *data = m_job.GetBand(index);
    *card2 = width == 32 && p.OutputCardNum == 2 ? m_job.GetCard2Band(index) : nullptr;
    *length = bytes;
    return *data != nullptr;
}

PassSender::Outcome PassSender::SendAll(const uint8_t* data, const uint8_t* card2, int64_t length) {
    CVornDeviceInterface* device = m_job.Device();
    const auto offer = [&] {
        const int size = static_cast<int>(std::min<int64_t>(length, INT_MAX));
        // A negative result counts as nothing accepted, so the same bytes are offered again after
        // the pause. The size is capped because the device takes an int; any rest follows in the
        // next round.
        return std::max(device->SendPrintData(data, size, card2), 0);
    };
    int64_t sent = offer();
    // There is no retry limit: only full acceptance or one of the flags ends this. If 600 of 1000
    // bytes are taken, the next offer starts at byte 600 with 400 left. A length of 0 is offered
    // once and counts as sent.
    while (sent < length) {
        platform::Clock::Sleep(kResendPauseMs);
        if (g_bPrintAborted != 0) return Outcome::Aborted;
        if (PassLoopOverOrStopped()) return Outcome::Stopped;
        // Both cards took the same bytes: both go on from there.
        data += sent;
        if (card2 != nullptr) card2 += sent;
        length -= sent;
        sent = offer();
    }
    return Outcome::Sent;
}

PassSender::Outcome PassSender::SendChunked(const uint8_t* data, const uint8_t* card2,
                                            int64_t length, bool* queued) {
    const int64_t chunk = m_job.m_nChunkBytes;
    // Rounds up: 2500 bytes in chunks of 1000 make 3 chunks, the last of 500. For 2000 the
    // remainder is 0, so the last chunk is a full one.
    const int64_t count = (length + chunk - 1) / chunk;
    const int64_t last = length % chunk == 0 ? chunk : length % chunk;
    if (m_job.m_pParam->IsDebug != 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "SendNum:%d  OutputBufLen:%d  DataLenForOneTime:%d  DataLenForLastTime:%d",
                      static_cast<int>(count), static_cast<int>(length), static_cast<int>(chunk),
                      static_cast<int>(last));
        WriteTestLog("command.log", line, true);
    }
    for (int64_t k = 0; k < count; ++k) {
        const int64_t offset = k * chunk;
        const Outcome outcome = SendAll(data + offset, card2 != nullptr ? card2 + offset : nullptr,
                                        k == count - 1 ? last : chunk);
        if (outcome == Outcome::Aborted) return outcome;
        platform::Clock::Sleep(kChunkPauseMs);
        // Queuing after the first chunk lets pass control see the pass while the rest is still
        // going out. A stop during that chunk still queues the record, whereas an abort has
        // already returned above.
        if (k == 0) {
            QueuePass();
            *queued = true;
        }
        if (outcome == Outcome::Stopped) return outcome;
    }
    return Outcome::Sent;
}

void PassSender::Dump(const uint8_t* data, int64_t length) {
    CGlobalParam& p = *m_job.m_pParam;
    // The empty test must come first, since the next one reads element 0.
    if (p.TestDexDataList.empty() || p.TestDexDataList[0] != 1 || p.IfDumpDexData != 1) return;
    char name[32];
    // Pads to at least two digits: 7 gives PassData07.dat, 123 gives PassData123.dat. An existing
    // file of that name is overwritten.
    std::snprintf(name, sizeof name, "PassData%.2d.dat", m_dumpCounter);
    ++m_dumpCounter;
    // The folder is expected to exist; without it there is no dump.
    std::ofstream out(platform::ResolvePath(m_folder, "GRF") + "/" + name,
                      std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
}

void PassSender::QueuePass() { m_job.m_passQueue.Append(m_job.m_curPass); }

unsigned PassSender::End() {
    g_bSenderFinished = 1;
    // The queue may be cleared only after pass control is done, since it works from these records.
    // g_evtSenderDone comes last, so whoever waits for it finds the cleanup finished.
    g_evtPassControlDone.Wait();
    if (m_job.m_pTaskView != nullptr) m_job.m_pTaskView->SetRemainingTimeCell("");
    m_job.m_passQueue.Clear();
    g_evtSenderDone.Set();
    return 0;
}

// Pass control is not waited for here: it ends by itself on the abort, and
// the print run joins it before the job may go.
unsigned PassSender::GiveUp() {
    // Releases anyone still waiting for this band. On this path g_bSenderFinished stays 0 and the
    // queue is not cleared.
    g_evtPassSent.Set();
    g_evtSenderDone.Set();
    return 1;
}
