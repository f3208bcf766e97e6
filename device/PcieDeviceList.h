#pragma once

// The PCIe cards found: the device objects "<prefix>00" .. "<prefix>99"
// that open, in the order of their numbers, and a card object per name made
// on first request. Card pointers taken before a Rescan are invalid after it.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "device/PcieCard.h"

class PcieDeviceList {
public:
    static constexpr int kSlots = 100;
    static constexpr std::size_t kMaxNameLength = 254;

    explicit PcieDeviceList(std::string prefix);
    ~PcieDeviceList();
    PcieDeviceList(const PcieDeviceList&) = delete;
    PcieDeviceList& operator=(const PcieDeviceList&) = delete;

    // Probes the hundred names and keeps those that open; none when the
    // device folder may not be used (its reason goes to the error output).
    void CreateDeviceList();
    // Null when index >= count; otherwise the card of that slot, opened on
    // the first request.
    PcieCard* GetDevice(uint16_t index);
    // The same card, kept alive for the holder even when a rescan drops it
    // from the list meanwhile (a dialog that works beside the board object).
    std::shared_ptr<PcieCard> ShareDevice(uint16_t index);
    // Deletes every card and name and probes again; gives the new count. A
    // device folder that may not be used is named in "command.log" as well,
    // once until its state changes.
    int Rescan();

    int Count() const;
    std::string Name(int index) const;
    const std::string& Prefix() const { return m_prefix; }

private:
    void ClearLocked();
    // True when the device folder may not be used; a reason new since the
    // last call goes to the error output.
    bool FolderRefusedLocked();

    const std::string m_prefix;
    mutable std::mutex m_mutex;
    std::array<std::string, kSlots> m_names;
    std::array<std::shared_ptr<PcieCard>, kSlots> m_cards;
    int m_count = 0;
    std::string m_folderProblem;  // the reason last given, empty when none
    bool m_folderProblemLogged = false;
};
