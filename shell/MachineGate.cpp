/*
 * Decides from two constant tables whether an operation may start in the current machine state and
 * which state and text it leaves behind. FillAllowedOps expands the allowed-op table into one list
 * per state; TryEnterOperation looks the op up there and lets Apply change the state block by the
 * op's own row. Changes to the block are made under the lock and copied to the atomics before it
 * is released; Publish then tells the display outside the lock. Until FillAllowedOps has run the
 * lists are empty, so only the debug bypass lets an op through.
 */
#include "shell/MachineGate.h"

#include <algorithm>
#include <span>

namespace {

// What an allowed op does to the state.
enum class OpEffect : uint8_t {
    None,       // allowed, nothing changes but the previous state
    Enter,      // the op's working state and text
    Jog,        // as Enter; at the flash position the flash state instead
    Flush,      // by the state it starts from
    KeepPurge,  // keeps state and text for the purge to restore, then enters
    KeepMoist,  // keeps state and text for the end of moisturizing, then enters
};

struct OpRow {
    uint8_t op;
    OpEffect effect;
    // Written only by the last Set in Apply. The 0 in the None and Flush rows is a filler that
    // never reaches the block, although 0 is also MS_OFFLINE.
    uint8_t state;
    uint16_t text;
};

// One row per op, in op order; ops 25 to 255 change nothing.
constexpr OpRow kOpTable[] = {
    {OP_MOVE, OpEffect::Jog, MS_MOVING, TXT_MOVING},
    {OP_MEASURE_MEDIA, OpEffect::Enter, MS_MEASURING, TXT_MEASURING},
    {OP_CLEAN, OpEffect::Enter, MS_CLEAN_STARTED, TXT_CLEANING},
    {OP_CLEAN_STEP, OpEffect::Enter, MS_CLEANING, TXT_CLEANING},
    {OP_PURGE_STOP, OpEffect::Enter, MS_PURGE_STOPPING, TXT_CLEANING},
    {OP_FLASH, OpEffect::Enter, MS_FLASHING, TXT_FLASH},
    {OP_FLASH_RETURN, OpEffect::Enter, MS_FLASH_RETURNING, TXT_FLASH},
    {OP_PRINT, OpEffect::Enter, MS_PRINTING, TXT_PRINTING},
    {OP_PAUSE, OpEffect::Enter, MS_PAUSE_REQUESTED, TXT_PAUSE},
    {OP_CONTINUE, OpEffect::Enter, MS_CONTINUE_REQUESTED, TXT_PAUSE},
    {OP_CANCEL, OpEffect::Enter, MS_CANCEL_REQUESTED, TXT_PRINTING},
    {OP_RESET, OpEffect::Enter, MS_CONNECTING, TXT_OFFLINE},
    {OP_AUX_DIALOG, OpEffect::None, 0, 0},
    {OP_SAVE_TO_BOARD, OpEffect::None, 0, 0},
    {OP_RESTORE_FROM_BOARD, OpEffect::None, 0, 0},
    {OP_UV_SETTINGS, OpEffect::None, 0, 0},
    {OP_SETTINGS, OpEffect::None, 0, 0},
    {OP_FLUSH, OpEffect::Flush, 0, TXT_CLEANING},
    {OP_WIPE, OpEffect::Enter, MS_WIPING, TXT_WIPING},
    {OP_RESERVED, OpEffect::None, 0, 0},
    {OP_PURGE_KEEP, OpEffect::KeepPurge, MS_PURGING, TXT_CLEANING},
    {OP_PURGE, OpEffect::Enter, MS_PURGING, TXT_CLEANING},
    {OP_PURGE_IN_PRINT, OpEffect::KeepPurge, MS_PURGING_IN_PRINT, TXT_CLEANING},
    {OP_MOISTURIZE_START, OpEffect::KeepMoist, MS_MOISTURIZE_REQUESTED, TXT_MOISTURIZE},
    {OP_MOISTURIZE_STOP, OpEffect::Enter, MS_MOISTURIZE_REQUESTED, TXT_MOISTURIZE},
};

// The allowed-op table: the states of a row and their ops in search order.
// An op marked kDebugOnly is in the row only with offline debug mode 1.
constexpr uint8_t kDebugOnly = 0x80;

constexpr uint8_t kOpsOffline[] = {OP_RESET, OP_SETTINGS};
constexpr uint8_t kOpsReady[] = {OP_MOVE,          OP_MEASURE_MEDIA,
                                 OP_CLEAN,         OP_FLUSH,
                                 OP_FLASH,         OP_PRINT,
                                 OP_RESET,         OP_AUX_DIALOG,
                                 OP_SAVE_TO_BOARD, OP_RESTORE_FROM_BOARD,
                                 OP_UV_SETTINGS,   OP_SETTINGS,
                                 OP_WIPE,          OP_RESERVED,
                                 OP_PURGE_KEEP,    OP_MOISTURIZE_START};
constexpr uint8_t kOpsCleaning[] = {OP_CLEAN_STEP, OP_PURGE_STOP, OP_RESET};
constexpr uint8_t kOpsPrinting[] = {
    OP_PAUSE, OP_CANCEL,   OP_RESET,      OP_CLEAN,          OP_FLUSH,
    OP_WIPE,  OP_RESERVED, OP_PURGE_KEEP, OP_PURGE_IN_PRINT, OP_MOISTURIZE_START};
// A pause or a continue the board has not confirmed yet can be cancelled,
// as a print or a confirmed pause can: a board that does not confirm would
// otherwise leave only Reset to end the print.
constexpr uint8_t kOpsPauseRequested[] = {OP_CONTINUE | kDebugOnly, OP_CANCEL, OP_RESET};
constexpr uint8_t kOpsContinueRequested[] = {OP_CANCEL, OP_RESET};
// A move from here ends in MS_FLASHING instead of MS_MOVING when jogAtFlashPos is set, see the Jog
// case in Apply.
constexpr uint8_t kOpsAtFlashPos[] = {OP_FLASH_RETURN, OP_RESET, OP_MOVE, OP_SETTINGS, OP_PRINT};
constexpr uint8_t kOpsPaused[] = {OP_CONTINUE, OP_CANCEL, OP_RESET};
constexpr uint8_t kOpsState26[] = {OP_RESET, OP_PURGE};
constexpr uint8_t kOpsMoisturizing[] = {OP_MOISTURIZE_STOP, OP_RESET, OP_SETTINGS};
constexpr uint8_t kOpsResetOnly[] = {OP_RESET};

// Both ends of the range are included, and lastState must stay below kMachineStateCount because
// FillAllowedOps indexes with it unchecked.
struct AllowedRow {
    uint8_t firstState;
    uint8_t lastState;
    std::span<const uint8_t> ops;
};

// The ranges must not overlap: FillAllowedOps appends, so a state named twice would get the ops of
// both rows.
constexpr AllowedRow kAllowedOpTable[] = {
    {0, 0, kOpsOffline},          {2, 2, kOpsReady},
    {6, 6, kOpsCleaning},         {10, 10, kOpsPrinting},
    {11, 11, kOpsPauseRequested}, {12, 12, kOpsContinueRequested},
    {21, 21, kOpsAtFlashPos},
    {22, 22, kOpsPaused},         {26, 26, kOpsState26},
    {30, 30, kOpsMoisturizing},   {1, 1, kOpsResetOnly},
    {3, 5, kOpsResetOnly},        {7, 9, kOpsResetOnly},
    {13, 20, kOpsResetOnly},      {23, 25, kOpsResetOnly},
    {27, 29, kOpsResetOnly},      {31, 32, kOpsResetOnly},
    // 33 to 39 stay empty: nothing, not even reset, is allowed there.
};

// Gives null for an op without a row, which Apply takes as "change nothing".
const OpRow* FindOp(uint8_t op) {
    for (const OpRow& row : kOpTable)
        if (row.op == op) return &row;
    return nullptr;
}

}  // namespace

// Both arguments may be empty: without a display nothing is shown, and without the callback debug
// mode counts as off.
MachineGate::MachineGate(MachineStateDisplay* display, std::function<int()> offlineDebugMode)
    : m_pDisplay(display), m_offlineDebugMode(std::move(offlineDebugMode)) {}

// Clears before filling, so a repeated call replaces the lists. One lock spans both steps, so no
// test sees a half-filled table.
void MachineGate::FillAllowedOps(int offlineDebugMode) {
    std::lock_guard lock(m_mutex);
    for (auto& row : m_AllowedOps) row.clear();
    for (const AllowedRow& row : kAllowedOpTable)
        for (int s = row.firstState; s <= row.lastState; ++s)
            for (uint8_t op : row.ops) {
                // Only mode 1 adds the marked op, while the bypass in TryEnterOperation takes any
                // mode other than 0.
                if ((op & kDebugOnly) && offlineDebugMode != 1) continue;
                // The mark is stripped so that IsListed can compare plain codes: OP_CONTINUE is
                // stored in the table as 0x89 and listed as 9.
                m_AllowedOps[static_cast<size_t>(s)].push_back(op & ~kDebugOnly);
            }
}

void MachineGate::ClearAllowedOps() {
    std::lock_guard lock(m_mutex);
    for (auto& row : m_AllowedOps) row.clear();
}

// Returns a copy, which stays valid when another thread refills the table.
std::vector<uint8_t> MachineGate::AllowedOps(uint8_t state) const {
    std::lock_guard lock(m_mutex);
    if (state >= kMachineStateCount) return {};
    return m_AllowedOps[state];
}

// The caller must hold m_mutex. Locking here would deadlock, since the mutex is not recursive.
bool MachineGate::IsListed(uint8_t state, uint8_t op) const {
    if (state >= kMachineStateCount) return false;
    const auto& row = m_AllowedOps[state];
    return std::find(row.begin(), row.end(), op) != row.end();
}

bool MachineGate::TryEnterOperation(uint8_t op) {
    // The callback runs before the lock is taken, so it does not lengthen the locked step and
    // cannot deadlock by reading the gate.
    const bool debug = m_offlineDebugMode && m_offlineDebugMode() != 0;
    uint16_t textId = 0;
    bool allowed = false;
    bool textWritten = false;
    {
        std::lock_guard lock(m_mutex);
        const uint8_t s = m_block.state;
        // The debug bypass covers states 0 and 1 only; in other states the table decides even in
        // debug mode.
        allowed = IsListed(s, op) || (debug && (s == MS_OFFLINE || s == MS_CONNECTING));
        if (allowed) {
            // Recorded for ops that change nothing as well: OP_SETTINGS in MS_READY leaves state 2
            // and sets prevState to 2, while OP_PRINT there gives prevState 2, state 10 and text
            // 198.
            m_block.prevState = s;
            textWritten = Apply(m_block, op);
            m_state = m_block.state;
            m_textId = m_block.stateTextId;
            textId = m_block.stateTextId;
        }
    }
    if (!allowed) {
        ShowStatusMessage(TXT_INVALID_OP);
        return false;
    }
    Publish(textId, textWritten);
    return true;
}

// Cases that break go on to the Set at the end with the row's state and text; the others return
// early. The result tells the caller whether the display has to hear of it.
bool MachineGate::Apply(MachineStateBlock& block, uint8_t op) {
    const OpRow* row = FindOp(op);
    if (!row) return false;
    switch (row->effect) {
        case OpEffect::None:
            return false;
        case OpEffect::Enter:
            break;
        case OpEffect::Jog:
            if (block.jogAtFlashPos) {
                block.Set(MS_FLASHING, TXT_FLASH);
                return true;
            }
            break;
        case OpEffect::Flush:
            // The starting state picks the flush state: 2 leads to 15 and 10 leads to 16. The
            // table lists the flush in those two states only, so the false below is reached
            // through the debug bypass.
            if (block.state == MS_READY) {
                block.Set(MS_FLUSH_FROM_READY, row->text);
                return true;
            }
            if (block.state == MS_PRINTING) {
                block.Set(MS_FLUSH_IN_PRINT, row->text);
                return true;
            }
            return false;
        case OpEffect::KeepPurge:
            // Must come before the Set below overwrites the pair. From ready, 2 and 193 are kept
            // and the block then shows 25 and 196. OP_PURGE is a plain Enter and leaves an earlier
            // kept pair as it is.
            block.keptState = block.state;
            block.keptStateText = block.stateTextId;
            break;
        case OpEffect::KeepMoist:
            // Uses a pair of its own, so a purge that keeps its state does not overwrite the one
            // kept for moisturizing.
            block.moistKeptState = block.state;
            block.moistKeptText = block.stateTextId;
            break;
    }
    block.Set(row->state, row->text);
    return true;
}

// The answer can be outdated once the lock is released; code that goes on to change the state
// needs TryEnterOperation.
bool MachineGate::IsOperationAllowed(uint8_t op) {
    if (m_offlineDebugMode && m_offlineDebugMode() != 0) return true;
    bool allowed = false;
    {
        std::lock_guard lock(m_mutex);
        allowed = IsListed(m_block.state, op);
    }
    if (!allowed) ShowStatusMessage(TXT_INVALID_OP);
    return allowed;
}

// Copies the block under the lock, so its fields belong together, which separate calls of State
// and GetStateTextId cannot promise.
MachineStateBlock MachineGate::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_block;
}

void MachineGate::SetState(uint8_t state) {
    Modify([state](MachineStateBlock& b) { b.state = state; });
}

// Tells the display even when the text id is the same as before, unlike Modify. prevState is not
// touched.
void MachineGate::SetState(uint8_t state, uint16_t textId) {
    {
        std::lock_guard lock(m_mutex);
        m_block.Set(state, textId);
        m_state = state;
        m_textId = textId;
    }
    Publish(textId, true);
}

void MachineGate::SetPrinterState(uint16_t textId) {
    {
        std::lock_guard lock(m_mutex);
        m_block.stateTextId = textId;
        m_textId = textId;
    }
    Publish(textId, true);
}

void MachineGate::ShowStatusMessage(unsigned stringId) {
    if (m_pDisplay) m_pDisplay->ShowStatusMessage(stringId);
}

void MachineGate::Modify(const std::function<void(MachineStateBlock&)>& change) {
    uint16_t oldText = 0;
    uint16_t newText = 0;
    {
        std::lock_guard lock(m_mutex);
        oldText = m_block.stateTextId;
        // Runs with the lock held, so `change` must not call gate methods that lock, such as
        // Snapshot or SetState.
        change(m_block);
        m_state = m_block.state;
        m_textId = newText = m_block.stateTextId;
    }
    Publish(newText, newText != oldText);
}

// The kept pair is not cleared, so a second call writes it again. Before any keeping purge it
// holds 0 and TXT_OFFLINE, which would put the machine in the offline state.
void MachineGate::RestoreKeptState() {
    Modify([](MachineStateBlock& b) { b.Set(b.keptState, b.keptStateText); });
}

// Call it with the lock released, because the display may call back into the gate.
void MachineGate::Publish(uint16_t textId, bool textWritten) {
    if (textWritten && m_pDisplay) m_pDisplay->OnStateTextChanged(textId);
}
