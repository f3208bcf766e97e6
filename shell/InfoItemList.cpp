#include "shell/InfoItemList.h"

#include <algorithm>

void InfoItemList::Add(const uint8_t message[8], int language) {
    std::function<void()> listener;
    {
        std::lock_guard lock(m_mutex);
        InfoItem item;
        std::copy(message, message + 8, item.message.begin());
        item.language = language;
        item.time = std::chrono::system_clock::now();
        m_items.push_back(item);
        while (m_items.size() > kMaxItems) m_items.pop_front();
        listener = m_listener;
    }
    newMessage = true;
    if (listener) listener();
}

std::vector<InfoItem> InfoItemList::Items() const {
    std::lock_guard lock(m_mutex);
    return {m_items.begin(), m_items.end()};
}

std::size_t InfoItemList::Count() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

void InfoItemList::Clear() {
    std::lock_guard lock(m_mutex);
    m_items.clear();
}

void InfoItemList::SetListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

InfoItemList& GetInfoItems() {
    static InfoItemList list;
    return list;
}

void AddInfoItem(InfoItemList& list, const uint8_t message[8], int language) {
    list.Add(message, language);
}
