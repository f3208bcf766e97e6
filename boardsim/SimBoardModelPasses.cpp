// The board model's print: a job's start, pause and end, and its passes:
// line commands, the data each card gives them, printing and keeping them.

#include "boardsim/SimBoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModelCommand.h"

namespace boardsim {

using namespace model_detail;

// ---- passes ------------------------------------------------------------------

void SimBoardModel::PassStart(Command& c) {
    // Both cards send their own start, but only card 0's opens a new pass, discarding one left
    // incomplete. It has to come first, since its reset also clears the other card's onCard mark.
    if (c.unit != kUnitFire) return;
    if (c.card == 0) {
        m_builder = PassBuilder{};
        m_builder.active = true;
        m_builder.pass.startColumn = c.W32(5);
        // This is an entry number of the X speed table as PrintSpeeds stored it, not a speed in mm
        // per second.
        m_builder.pass.carriageSpeed = m_printSpeedX;
    }
    m_builder.pass.onCard[c.card] = true;
}

void SimBoardModel::PassColumns(Command& c) {
    if (!m_builder.active) return;
    if (c.unit == kUnitFire && c.card == 0) m_builder.pass.columnCount = c.W32(5);
    if (c.unit == kUnitMain) m_builder.pass.lineLength = c.W32(5);
}

void SimBoardModel::PassCode(Command& c) {
    if (!m_builder.active || c.unit != kUnitFire || c.card != 0) return;
    m_builder.pass.passCode = c.B(5);
    // From here RelativeMove takes a move of axis 1 or 4 as the pass's feed, which completes the
    // pass. Before the code is seen, such a move would run as a move of its own.
    m_builder.codeSeen = true;
}

void SimBoardModel::CompletePass(std::vector<Outgoing>& out) {
    m_ready.push_back(std::move(m_builder.pass));
    // The builder is emptied before anything else runs, so later relative moves are carried out as
    // ordinary moves until the next PassStart.
    m_builder = PassBuilder{};
    TryPrint(out);
}

// Takes the data of one card for the pass; false when not enough is there.
bool SimBoardModel::TakeData(int card, uint64_t count, SimPass& pass) {
    SimWaitingData& d = m_data[card];
    // The size is checked first, so a refusal leaves the waiting data whole.
    if (d.Size() < count) return false;
    d.Take(count, &pass.data[card]);
    return true;
}

// The next pass prints once the one before is done, the machine is not
// paused, no test holds it, and its data is there.
void SimBoardModel::TryPrint(std::vector<Outgoing>& out) {
    // m_passIndex is the index the next kept pass will get. With a hold of 2, passes 0 and 1 print
    // and pass 2 waits. An empty queue goes past the hold, so a job's end can still be
    // acknowledged.
    const bool held = m_holdAfter && static_cast<std::size_t>(m_passIndex) >= *m_holdAfter;
    if (held && !m_ready.empty()) return;
    if (!m_printingPass && m_state != SimPrintState::Paused && !m_ready.empty()) {
        SimPass& next = m_ready.front();
        std::array<uint64_t, 2> need{0, 0};
        for (int card = 0; card < 2; ++card) {
            if (!next.onCard[card]) continue;
            need[card] = PassBytes(next, card);
            // Both cards are checked before either gives data. Otherwise a pass short on the
            // second card would already have used up the first card's bytes.
            if (m_data[card].Size() < need[card]) {
                if (!m_takeShortPass) {
                    ArmStalledPassCheck();
                    return;
                }
                need[card] = m_data[card].Size();
            }
        }
        if (m_takeShortPass) ++m_shortPasses;
        m_takeShortPass = false;
        // The pass is moved out before pop_front destroys the element that next refers to. The
        // shared pointer also lets the scheduled callback move the pass on, although its own
        // capture is const.
        auto pass = std::make_shared<SimPass>(std::move(next));
        m_ready.pop_front();
        for (int card = 0; card < 2; ++card)
            if (pass->onCard[card]) TakeData(card, need[card], *pass);
        m_printingPass = true;
        // This hold works once: the pass has its data and counts as printing, but no finish is
        // scheduled until ReleasePassEnd, so nothing after it can start.
        if (m_holdEndAfter && static_cast<std::size_t>(m_passIndex) >= *m_holdEndAfter) {
            m_holdEndAfter.reset();
            m_endHeld = pass;
            m_passesChanged.notify_all();
            return;
        }
        m_scheduler.After(m_timing.pass, [this, pass] { FinishPass(std::move(*pass)); });
        return;
    }
    if (!m_printingPass && m_ready.empty() && m_endPending) {
        m_endPending = false;
        m_state = SimPrintState::Idle;
        out.push_back({m_endCard, BoardMessage(kUnitMain, 915, {}), milliseconds(0)});
    }
}

// The bytes a pass takes from a card: its columns, each a word per nozzle
// slot (two with multi-bit dots); all that came when the column is unknown;
// none on the second card in 64-bit word mode.
uint64_t SimBoardModel::PassBytes(const SimPass& pass, int card) const {
    if (card == 1 && m_wordMode64) return 0;
    if (m_columnBytes == 0) return m_data[card].Size();
    // With 1000 column bytes, 50 columns need 50,000 bytes, or 100,000 with multi-bit dots. A
    // negative column count needs none.
    const uint64_t column = uint64_t{m_columnBytes} * (m_multiBit ? 2 : 1);
    return column * static_cast<uint32_t>(std::max(pass.columnCount, 0));
}

// Called with the lock held, while the next pass waits for its columns' data.
void SimBoardModel::ArmStalledPassCheck() {
    if (m_stallCheckArmed) return;
    m_stallCheckArmed = true;
    // These two values are compared when the timer fires: new data or a finished pass in between
    // means the board is not stalled.
    const uint64_t arrivals = m_dataArrivals;
    const int index = m_passIndex;
    m_scheduler.After(m_timing.stalledPass, [this, arrivals, index] {
        std::vector<Outgoing> out;
        {
            std::lock_guard lock(m_mutex);
            // Cleared before TryPrint, so that a pass still short of data can arm the next check.
            m_stallCheckArmed = false;
            // Nothing came and nothing printed meanwhile: the data stopped short.
            if (arrivals == m_dataArrivals && index == m_passIndex && !m_printingPass && !m_ready.empty())
                m_takeShortPass = true;
            TryPrint(out);
            // TryPrint uses up the flag when it starts a pass. If a pause or a hold kept it from
            // starting one, the flag is dropped here, or it would cut a later pass short.
            if (m_takeShortPass && !m_printingPass) m_takeShortPass = false;
            Post(out);
        }
        m_passesChanged.notify_all();
        Flush();
    });
}

std::size_t SimBoardModel::ShortPassCount() const {
    std::lock_guard lock(m_mutex);
    return m_shortPasses;
}

// Repeats the tests TryPrint makes before it starts a pass, without taking data, so the two have
// to change together.
bool SimBoardModel::PassWaitsForData() const {
    std::lock_guard lock(m_mutex);
    const bool held = m_holdAfter && static_cast<std::size_t>(m_passIndex) >= *m_holdAfter;
    if (held || m_printingPass || m_state == SimPrintState::Paused || m_ready.empty()) return false;
    const SimPass& next = m_ready.front();
    for (int card = 0; card < 2; ++card)
        if (next.onCard[card] && m_data[card].Size() < PassBytes(next, card)) return true;
    return false;
}

void SimBoardModel::FinishPass(SimPass pass) {
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        // Direction 1 adds and any other subtracts, while the encoder only grows: a travel of 5000
        // in direction 0 takes X from 8000 to 3000 and still counts 5000 pulses forward.
        const int64_t run = pass.direction == 1 ? int64_t{pass.travel} : -int64_t{pass.travel};
        AdvanceJog(0, true);
        m_axes[0].position = static_cast<int32_t>(m_axes[0].position + run);
        m_xEncoder += static_cast<double>(std::llabs(run)) * m_encoderPerPulse;
        if (pass.feedAxis < kAxes) {
            AdvanceJog(pass.feedAxis, true);
            const int64_t feed = pass.feedDirection == 1 ? int64_t{pass.feed} : -int64_t{pass.feed};
            m_axes[pass.feedAxis].position =
                static_cast<int32_t>(m_axes[pass.feedAxis].position + feed);
        }
        // Keeping the pass raises m_passIndex, which has to happen before TryPrint compares it
        // with the holds.
        KeepPass(std::move(pass));
        m_printingPass = false;
        // The report of this pass is made before TryPrint, which may add the acknowledgement of
        // the job's end.
        MainMessage(out, 917, {});
        TryPrint(out);
        Post(out);
    }
    m_passesChanged.notify_all();
    Flush();
}

void SimBoardModel::KeepPass(SimPass pass) {
    pass.index = m_passIndex++;
    m_keptBytes += pass.data[0].HeldBytes() + pass.data[1].HeldBytes();
    m_passes.push_back(std::make_shared<SimPass>(std::move(pass)));
    // The oldest passes lose their data first, until the total fits the budget. The passes stay in
    // the list with their other fields, so indexes and counts still hold.
    for (auto it = m_passes.begin(); m_keptBytes > m_keptBudget && it != m_passes.end(); ++it) {
        // A pass lent to a reader is not changed under it.
        if (it->use_count() > 1) *it = std::make_shared<SimPass>(**it);
        for (SimPassData& data : (*it)->data) {
            // The size is read before Forget, while it still equals what was added when the pass
            // was kept.
            m_keptBytes -= data.HeldBytes();
            data.Forget();
        }
    }
    if (m_passes.size() > kKeptPasses) m_passes.pop_front();
}

void SimBoardModel::DropPending(int card) {
    m_data[card].Clear();
}

void SimBoardModel::PrintStart(Command& c) {
    if (c.unit == kUnitMain) m_state = SimPrintState::Printing;
}

void SimBoardModel::PrintStop(Command& c) {
    if (c.unit != kUnitMain) return;
    ++m_stopsTaken;
    m_state = SimPrintState::Idle;
    // Queued and half-built passes go, with the waiting data. A pass already printing has its data
    // and is still finished and kept.
    m_ready.clear();
    m_builder = PassBuilder{};
    DropPending(0);
    DropPending(1);
}

// The job's end is acknowledged once its last pass is printed.
void SimBoardModel::PrintEnd(Command& c) {
    if (c.unit != kUnitMain) return;
    m_endPending = true;
    m_endCard = c.card;
    // Answers at once when nothing is queued or printing; otherwise the TryPrint call in
    // FinishPass does so after the last pass.
    TryPrint(c.out);
}

void SimBoardModel::Pause(Command& c) {
    if (c.unit != kUnitMain) return;
    // Only the start of the next pass is blocked; one that is printing runs to its end.
    m_state = SimPrintState::Paused;
    Reply(c, 919, {});
}

void SimBoardModel::Continue(Command& c) {
    if (c.unit != kUnitMain) return;
    m_state = SimPrintState::Printing;
    Reply(c, 921, {});
    // The pass before the pause may have ended long ago, so nothing else would restart the queue.
    TryPrint(c.out);
}

std::vector<SimPass> SimBoardModel::Passes() const {
    std::lock_guard lock(m_mutex);
    std::vector<SimPass> passes;
    passes.reserve(m_passes.size());
    for (const std::shared_ptr<SimPass>& pass : m_passes) passes.push_back(*pass);
    return passes;
}

void SimBoardModel::ReadPasses(
    const std::function<void(const std::vector<const SimPass*>&)>& read) const {
    // Sharing the passes keeps them alive and unchanged while read runs without the lock. The
    // pointers are good only during that call.
    std::vector<std::shared_ptr<const SimPass>> lent;
    {
        std::lock_guard lock(m_mutex);
        lent.assign(m_passes.begin(), m_passes.end());
    }
    std::vector<const SimPass*> passes;
    passes.reserve(lent.size());
    for (const std::shared_ptr<const SimPass>& pass : lent) passes.push_back(pass.get());
    read(passes);
}

std::vector<SimPass> SimBoardModel::TakePasses() {
    std::lock_guard lock(m_mutex);
    return TakePassesLocked();
}

// Needs the lock held. Numbering starts again at 0, so a hold of 3 that is still set counts three
// passes anew.
std::vector<SimPass> SimBoardModel::TakePassesLocked() {
    std::vector<SimPass> passes;
    passes.reserve(m_passes.size());
    // A pass a reader still holds is copied, the others moved.
    for (std::shared_ptr<SimPass>& pass : m_passes)
        passes.push_back(pass.use_count() > 1 ? SimPass(*pass) : std::move(*pass));
    m_passes.clear();
    m_keptBytes = 0;
    m_passIndex = 0;
    m_shortPasses = 0;
    return passes;
}

std::size_t SimBoardModel::PassCount() const {
    std::lock_guard lock(m_mutex);
    return m_passes.size();
}

bool SimBoardModel::WaitForPasses(std::size_t count, milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // Counts the passes kept now, so a TakePasses call during the wait sets the count back to
    // zero.
    return m_passesChanged.wait_for(lock, timeout, [&] { return m_passes.size() >= count; });
}

void SimBoardModel::ClearPasses() { TakePasses(); }

void SimBoardModel::HoldPassesAfter(std::size_t printed) {
    std::lock_guard lock(m_mutex);
    m_holdAfter = printed;
}

void SimBoardModel::HoldPassEndAfter(std::size_t printed) {
    std::lock_guard lock(m_mutex);
    m_holdEndAfter = printed;
}

bool SimBoardModel::PassEndHeld() const {
    std::lock_guard lock(m_mutex);
    return m_endHeld != nullptr;
}

void SimBoardModel::ReleasePassEnd() {
    std::lock_guard lock(m_mutex);
    if (!m_endHeld) return;
    std::shared_ptr<SimPass> pass = std::move(m_endHeld);
    // The released pass still takes its full printing time before FinishPass runs, and counts as
    // printing until then.
    m_scheduler.After(m_timing.pass, [this, pass] { FinishPass(std::move(*pass)); });
}

bool SimBoardModel::SettleBetweenPasses(milliseconds timeout) {
    {
        std::unique_lock lock(m_mutex);
        // The pass printing keeps its index until it is kept: the hold
        // takes every pass after it.
        m_holdAfter = static_cast<std::size_t>(m_passIndex);
        if (!m_passesChanged.wait_for(lock, timeout, [&] { return !m_printingPass; })) {
            // A pass is still printing here, so its end will start the next one without a TryPrint
            // call. After a success the hold stays until ReleasePasses.
            m_holdAfter.reset();
            return false;
        }
    }
    // The report of the pass that ended is out before this returns.
    Flush();
    return true;
}

bool SimBoardModel::HoldingPasses() const {
    std::lock_guard lock(m_mutex);
    return m_holdAfter.has_value();
}

std::size_t SimBoardModel::StopsTaken() const {
    std::lock_guard lock(m_mutex);
    return m_stopsTaken;
}

std::size_t SimBoardModel::PassesWaiting() const {
    std::lock_guard lock(m_mutex);
    return m_ready.size();
}

void SimBoardModel::ReleasePasses() {
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        m_holdAfter.reset();
        // Lifting the hold starts nothing by itself, and with no pass printing no later FinishPass
        // would do it.
        TryPrint(out);
        Post(out);
    }
    m_passesChanged.notify_all();
    Flush();
}

}  // namespace boardsim
