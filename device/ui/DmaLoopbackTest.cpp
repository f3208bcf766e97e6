/*
 * Sends a file to the card in zero-padded pieces and writes what comes back to a second file. Run
 * drives it: before each piece, and between the tries of SendPiece, ReadBackWhileBusy empties the
 * card, and after the last piece Run reads the remainder. The sent and received totals count
 * padded bytes and steer the loops, while a separate total of kept bytes limits the output file.
 * The host's closing signal is polled throughout, so each loop can end early.
 */
#include "device/ui/DmaLoopbackTest.h"

#include <algorithm>
#include <cstdio>

#include "device/DeviceGlobals.h"
#include "device/ui/DmaTestHost.h"
#include "device/ui/DmaTransfer.h"
#include "device/ui/ExclusiveFile.h"

namespace {

constexpr char kSuffix[] = "_dmatest";

}  // namespace

std::string DmaLoopbackTest::OutputPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    std::string out = path;
    // A dot before the file name belongs to a folder: "/a.b/file" becomes "/a.b/file_dmatest",
    // while "/a/b.bin" becomes "/a/b_dmatest.bin".
    if (dot == std::string::npos || dot < nameStart)
        out += kSuffix;
    else
        out.insert(dot, kSuffix);
    return out;
}

std::string DmaLoopbackTest::ProgressText(uint64_t moved, uint64_t padded) {
    // Each padded byte counts twice, once sent and once received: 6 MiB moved for a padded length
    // of 4 MiB gives 75. An empty file shows 100 and avoids the division by zero.
    const uint64_t percent = padded == 0 ? 100 : moved * 100 / (2 * padded);
    return std::to_string(percent) + "%";
}

std::string DmaLoopbackTest::ErrorLine(const char* direction, uint64_t bytes) {
    return std::string("DMA ") + direction + " device: error after " + std::to_string(bytes) +
           " bytes\r\n";
}

std::string DmaLoopbackTest::ResultLine(const char* direction, double seconds, uint64_t length) {
    const double speed =
        seconds > 0 ? static_cast<double>(length) / seconds / 1024.0 / 1024.0 : 0.0;
    char line[96];
    std::snprintf(line, sizeof line, "DMA %s device: (%.3fs  %.2fM/s)\r\n", direction, seconds,
                  speed);
    return line;
}

DmaLoopbackTest::DmaLoopbackTest(PcieCard& card, DmaTestHost& host, std::string path)
    : m_card(card), m_host(host), m_path(std::move(path)) {}

double DmaLoopbackTest::Seconds(int64_t ticks) const {
    // The ticks have to be in steady_clock's own unit, as they are turned back into a duration of
    // that clock.
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(ticks)).count();
}

void DmaLoopbackTest::ShowProgress() {
    m_host.ShowLoopbackStatus(ProgressText(m_sent + m_received, m_padded));
}

void DmaLoopbackTest::Run() {
    ExclusiveFile in;
    ExclusiveFile out;
    if (!in.Open(m_path, ExclusiveFile::Mode::Read)) return;
    if (!out.Open(OutputPath(m_path), ExclusiveFile::Mode::Create)) return;
    m_out = &out;
    m_host.ShowLoopbackStatus("0%");
    m_length = static_cast<uint64_t>(std::max(in.Length(), 0LL));
    // Rounds up to whole pieces, since SendPiece sends full ones: a file of 3 MiB gives 4 MiB, an
    // empty one 0.
    m_padded = (m_length + kPiece - 1) / kPiece * kPiece;
    m_send.assign(kPiece, 0);
    m_receive.assign(kPiece, 0);

    for (uint64_t remaining = m_length; remaining > 0 && !m_sendFailed;) {
        if (m_host.WaitClosing(0)) break;
        ReadBackWhileBusy();
        // A short last read would otherwise leave bytes of the previous piece behind the file's
        // end.
        std::fill(m_send.begin(), m_send.end(), 0);
        const long long n = in.Read(m_send.data(), kPiece);
        if (n <= 0) break;
        if (!SendPiece()) m_sendFailed = true;
        // The min keeps the unsigned count from wrapping below zero if a read gives more than was
        // left.
        remaining -= std::min<uint64_t>(remaining, static_cast<uint64_t>(n));
    }
    std::string lines =
        m_sendFailed ? ErrorLine("to", m_sent) : ResultLine("to", Seconds(m_sendTicks), m_length);

    // Runs after a failed send too, to fetch what the card did take. A piece that arrives resets
    // the count; 100 empty reads in a row, each followed by a 10 ms pause, give up after about a
    // second or more.
    for (int stalls = 0; m_received < m_sent && stalls < kMaxStalls && !m_host.WaitClosing(0);)
        stalls = ReadPiece() ? 0 : stalls + 1;
    lines += m_received < m_sent ? ErrorLine("from", m_received)
                                 : ResultLine("from", Seconds(m_receiveTicks), m_length);

    m_host.ShowLoopbackStatus(lines);
    m_host.RefreshRegisters();
    // The output file is local to this call, so the pointer must not outlive it.
    m_out = nullptr;
    g_evtDmaTestDone.Set();
}

// The whole 2 MiB piece goes, the part of the file and zeros after it. What
// the card does not take at once is offered again after it has looped back
// what it holds.
bool DmaLoopbackTest::SendPiece() {
    uint32_t done = 0;
    for (int stalls = 0, attempt = 0; done < kPiece; ++attempt) {
        if (m_host.WaitClosing(0)) return false;
        // Run has already read back before the first try, so only repeated tries do it here, to
        // make room for the rest of the piece.
        if (attempt > 0) ReadBackWhileBusy();
        const DmaTransfer::Result t =
            DmaTransfer::Write(m_card, m_send.data() + done, kPiece - done);
        if (t.ok && t.bytes > 0) {
            m_sendTicks += t.time.count();
            m_sent += t.bytes;
            done += t.bytes;
            stalls = 0;
            ShowProgress();
            continue;
        }
        if (++stalls >= kMaxStalls || m_host.WaitClosing(kStallPauseMs)) return false;
    }
    return true;
}

// While the card is busy and has something to give back, it is read back.
void DmaLoopbackTest::ReadBackWhileBusy() {
    if (DmaTransfer::ReadIntPending(m_card) != DmaTransfer::kBusy) return;
    if (DmaTransfer::ReadIntPending(m_card) == DmaTransfer::kEmpty) return;
    for (int stalls = 0; m_received < m_sent && stalls < kMaxStalls;) {
        if (m_host.WaitClosing(0)) return;
        stalls = ReadPiece() ? 0 : stalls + 1;
        if (DmaTransfer::ReadIntPending(m_card) == DmaTransfer::kEmpty) return;
    }
}

// One read of a piece; the output file takes no more than the chosen
// file's length. False when nothing came.
bool DmaLoopbackTest::ReadPiece() {
    std::fill(m_receive.begin(), m_receive.end(), 0);
    const DmaTransfer::Result t = DmaTransfer::Read(m_card, m_receive.data(), kPiece);
    if (!t.ok || t.bytes == 0) {
        // The result is not needed here, because both callers ask for closing themselves before
        // the next read.
        m_host.WaitClosing(kStallPauseMs);
        return false;
    }
    m_receiveTicks += t.time.count();
    m_received += t.bytes;
    // Cuts off the padding: for a 3 MiB file returned in two reads of 2 MiB, the second keeps 1
    // MiB. As the kept total never passes the length, the subtraction cannot wrap.
    const uint64_t keep = std::min<uint64_t>(t.bytes, m_length - m_kept);
    if (keep > 0 && m_out) m_out->Write(m_receive.data(), static_cast<std::size_t>(keep));
    m_kept += keep;
    ShowProgress();
    return true;
}
