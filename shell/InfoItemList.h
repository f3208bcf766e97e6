#pragma once

// The information list of the status view: the board's alarm records as
// they arrive, at most 200, the oldest dropped first. The board status
// thread appends; the status view and the error list show them.
//
// The list lives in the shell until the status view gets its own home.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

struct InfoItem {
    std::array<uint8_t, 8> message{};  // the alarm record: byte 1 group, byte 2 code
    int language = 0;                  // the store's Language when it arrived
    std::chrono::system_clock::time_point time;
};

class InfoItemList {
public:
    static constexpr std::size_t kMaxItems = 200;

    void Add(const uint8_t message[8], int language);
    std::vector<InfoItem> Items() const;
    std::size_t Count() const;
    void Clear();

    // Called after every Add, on the adding thread; must not block.
    void SetListener(std::function<void()> listener);

    // Set by every Add; cleared by the status threads at each connection and
    // board initialisation.
    std::atomic<bool> newMessage{false};
    // Whether the alarms were shown; cleared by continue and reset.
    std::atomic<bool> alarmShown{false};

private:
    mutable std::mutex m_mutex;
    std::deque<InfoItem> m_items;
    std::function<void()> m_listener;
};

// The program's one information list.
InfoItemList& GetInfoItems();
void AddInfoItem(InfoItemList& list, const uint8_t message[8], int language);
