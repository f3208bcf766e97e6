/*
 * Finds cards by probing numbered device names, then makes a card object only when one is asked
 * for. Found names fill m_names without gaps, and ShareDevice keeps the card of a name at the same
 * index in m_cards. One mutex guards the names, cards, count and folder reason; the methods ending
 * in Locked expect the caller to hold it.
 */
#include "device/PcieDeviceList.h"

#include <cstdio>

#include "device/CommandLog.h"
#include "platform/DeviceFile.h"
#include "platform/DeviceFolder.h"

namespace {

// The Windows device namespace stays in the names; the driver layer maps
// them to the device folder.
constexpr char kDeviceNamespace[] = "\\\\.\\";

}  // namespace

PcieDeviceList::PcieDeviceList(std::string prefix) : m_prefix(prefix.substr(0, kMaxNameLength)) {
    CreateDeviceList();
}

PcieDeviceList::~PcieDeviceList() {
    std::lock_guard lock(m_mutex);
    ClearLocked();
}

void PcieDeviceList::CreateDeviceList() {
    std::lock_guard lock(m_mutex);
    if (FolderRefusedLocked()) return;
    for (int i = 0; i < kSlots && m_count < kSlots; ++i) {
        char number[12];  // any int, though the slots are two digits
        std::snprintf(number, sizeof number, "%02d", i);
        const std::string name = kDeviceNamespace + m_prefix + number;
        if (!platform::DeviceFile::Probe(name)) continue;
        // The index is the order of discovery, not the number in the name: if only 05 and 12 open,
        // they become 0 and 1.
        m_names[m_count++] = name.substr(0, kMaxNameLength);
    }
}

// The temporary share ends on return, so the list's own entry is what keeps the card alive.
PcieCard* PcieDeviceList::GetDevice(uint16_t index) { return ShareDevice(index).get(); }

std::shared_ptr<PcieCard> PcieDeviceList::ShareDevice(uint16_t index) {
    std::lock_guard lock(m_mutex);
    if (index >= m_count || m_names[index].empty()) return nullptr;
    if (!m_cards[index]) m_cards[index] = std::make_shared<PcieCard>(m_names[index]);
    return m_cards[index];
}

int PcieDeviceList::Rescan() {
    {
        std::lock_guard lock(m_mutex);
        ClearLocked();
    }
    // Called with the lock released, since it takes the same non-recursive mutex itself.
    CreateDeviceList();
    std::string problem;
    {
        std::lock_guard lock(m_mutex);
        if (!m_folderProblem.empty() && !m_folderProblemLogged) {
            m_folderProblemLogged = true;
            problem = m_folderProblem;
        }
    }
    if (!problem.empty()) LogCommand(problem);
    return Count();
}

bool PcieDeviceList::FolderRefusedLocked() {
    std::string problem = platform::DeviceFolderProblem(platform::DeviceFolder());
    // Any change re-arms the log entry, even a change to empty, so a reason that returns is
    // reported again.
    if (problem != m_folderProblem) {
        if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
        m_folderProblem = std::move(problem);
        m_folderProblemLogged = false;
    }
    return !m_folderProblem.empty();
}

int PcieDeviceList::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

std::string PcieDeviceList::Name(int index) const {
    std::lock_guard lock(m_mutex);
    return index >= 0 && index < m_count ? m_names[index] : std::string();
}

void PcieDeviceList::ClearLocked() {
    for (auto& card : m_cards) card.reset();
    for (auto& name : m_names) name.clear();
    m_count = 0;
}
