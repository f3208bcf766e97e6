/*
 * Turns each eight-byte board message into a record with its texts already looked up, and keeps
 * the latest ones in a bounded queue. Add builds the record locally, stores it under m_mutex and
 * then calls the listeners with the lock released; Clear notifies them the same way with a null
 * record. The mutex is not recursive, so code holding it must not call another locking method of
 * the list.
 */
#include "shell/InfoItemList.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"

namespace {

// Lowercase and zero padded (10 gives "x0a"); the Info.ini keys are built from this form.
std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "x%02x", byte);
    return text;
}

std::string TimeText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d  %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace

std::string LookupInfoText(const std::string& key, int language, const std::string& file) {
    const std::string section = "LANGUAGE" + std::to_string(language);
    std::string text = platform::ReadIniValue(file, section, key).value_or(std::string());
    if (text.size() > 259) text.resize(259);
    return text;
}

void FillInfoTexts(InfoItem& item, const std::string& file) {
    const auto& b = item.message;
    item.timeText = TimeText(item.time);
    item.unitCode = Hex(b[0]);
    item.code1 = Hex(b[1]);
    item.code2 = Hex(b[2]);
    item.code3 = Hex(b[3]);
    item.dataBytes.clear();
    for (int i = 4; i < 8; ++i) item.dataBytes += Hex(b[i]) + " ";
    item.unitText = LookupInfoText(item.unitCode, item.language, file);
    // Bytes 1, 2 and 10 give the key "x01x02x0a"; an absent key leaves the text empty.
    item.descText = LookupInfoText(item.code1 + item.code2 + item.code3, item.language, file);
}

void InfoItemList::Add(const uint8_t message[8], int language) {
    InfoItem item;
    std::copy(message, message + 8, item.message.begin());
    item.language = language;
    item.time = std::chrono::system_clock::now();
    // TextFile takes m_mutex itself, so this must come before the lock below; it also keeps file
    // reading from holding up readers.
    FillInfoTexts(item, TextFile());
    newMessage = true;
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(item);
        while (m_items.size() > kMaxItems) m_items.pop_front();
    }
    // The pointer is to this call's local record, so it is valid only until the listeners return.
    Notify(&item);
}

// Copies the callbacks under the lock and runs them without it, so a listener may call Items or
// RemoveListener without deadlock. One removed on another thread meanwhile can still be called
// once from the copy.
void InfoItemList::Notify(const InfoItem* added) {
    std::function<void()> main;
    std::vector<std::function<void(const InfoItem*)>> listeners;
    {
        std::lock_guard lock(m_mutex);
        main = m_listener;
        for (const auto& [id, listener] : m_listeners) listeners.push_back(listener);
    }
    if (main) main();
    for (const auto& listener : listeners) listener(added);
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
    newMessage = false;
    {
        std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    Notify(nullptr);
}

void InfoItemList::SetListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

int InfoItemList::AddListener(std::function<void()> listener) {
    return AddRecordListener([listener = std::move(listener)](const InfoItem*) { listener(); });
}

int InfoItemList::AddRecordListener(std::function<void(const InfoItem*)> listener) {
    std::lock_guard lock(m_mutex);
    // Ids rise from 1 and are not reused, so a stale id cannot remove a later listener.
    m_listeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void InfoItemList::RemoveListener(int id) {
    std::lock_guard lock(m_mutex);
    m_listeners.erase(id);
}

void InfoItemList::SetTextFile(std::string path) {
    std::lock_guard lock(m_mutex);
    m_textFile = std::move(path);
}

std::string InfoItemList::TextFile() const {
    std::lock_guard lock(m_mutex);
    return m_textFile.empty() ? platform::InstallFolder() + "/Info.ini" : m_textFile;
}

InfoItemList& GetInfoItems() {
    static InfoItemList list;
    return list;
}

void AddInfoItem(InfoItemList& list, const uint8_t message[8], int language) {
    list.Add(message, language);
}

void ClearInfoItems(InfoItemList& list) { list.Clear(); }
