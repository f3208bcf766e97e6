#pragma once

// The information list: the board's information messages as they arrive,
// at most 200, the oldest dropped first, each with its texts from "Info.ini"
// in the language of the user interface. The board status thread appends;
// the status view and the information list window read it on the
// user-interface thread. The records are guarded by the list's lock, and the
// listeners hear of a change on the adding thread (they hand it on to the
// user-interface thread themselves).

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct InfoItem {
    std::array<uint8_t, 8> message{};  // the board's bytes b0..b7: b0 the reporting unit
    int language = 0;                  // the store's Language when it arrived
    std::chrono::system_clock::time_point time;
    // The texts of the record.
    std::string code1;      // b1 as "x%02x"
    std::string code2;      // b2
    std::string unitCode;   // b0
    std::string code3;      // b3
    std::string dataBytes;  // b4..b7, each "x%02x "
    std::string unitText;   // Info.ini text of unitCode
    std::string descText;   // Info.ini text of code1 code2 code3 run together
    std::string timeText;   // local time "%04d-%02d-%02d  %02d:%02d:%02d"
};

class InfoItemList {
public:
    static constexpr std::size_t kMaxItems = 200;

    void Add(const uint8_t message[8], int language);
    std::vector<InfoItem> Items() const;
    std::size_t Count() const;
    // Empties the list and hides the newest message; the listeners hear of it.
    void Clear();

    // The listener of the main frame (the status view); called after every
    // change, on the changing thread; must not block.
    void SetListener(std::function<void()> listener);
    // Further listeners (the information list window); the id removes it.
    int AddListener(std::function<void()> listener);
    // As AddListener, told which record an Add appended (a copy of it, so
    // that a listener handing it on keeps this record whatever is added
    // next); null after Clear.
    int AddRecordListener(std::function<void(const InfoItem*)> listener);
    void RemoveListener(int id);

    // The file the texts come from; "Info.ini" beside the program by default.
    void SetTextFile(std::string path);
    std::string TextFile() const;

    // Set by every Add (the status view shows the newest message while it
    // is set); cleared by the status threads at each connection, by continue
    // and reset, and by Clear.
    std::atomic<bool> newMessage{false};
    // Whether the alarms were shown; cleared by continue and reset.
    std::atomic<bool> alarmShown{false};

private:
    void Notify(const InfoItem* added);

    mutable std::mutex m_mutex;
    std::deque<InfoItem> m_items;
    std::function<void()> m_listener;
    std::map<int, std::function<void(const InfoItem*)>> m_listeners;
    int m_nextListener = 1;
    std::string m_textFile;
};

// The program's one information list.
InfoItemList& GetInfoItems();
void AddInfoItem(InfoItemList& list, const uint8_t message[8], int language);
void ClearInfoItems(InfoItemList& list);
// The text of the key in section "LANGUAGE<language>" of the text file;
// empty when absent; at most 259 characters.
std::string LookupInfoText(const std::string& key, int language,
                           const std::string& file = GetInfoItems().TextFile());
// Fills the record's texts from its bytes, its time and the text file.
void FillInfoTexts(InfoItem& item, const std::string& file);
