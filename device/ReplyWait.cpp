#include "device/ReplyWait.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <vector>

namespace {

// The waits registered now. A wait leaves it in its destructor under the
// same lock under which the status thread posts, so an answer never sets
// the event of a wait that is gone.
struct Registry {
    std::mutex mutex;
    std::vector<ReplyWait*> waits;
};

Registry& Waits() {
    static Registry registry;
    return registry;
}

}  // namespace

ReplyWait::ReplyWait(std::initializer_list<int> codes) {
    assert(codes.size() >= 1 && codes.size() <= kMaxCodes);
    for (int code : codes)
        if (m_count < kMaxCodes) m_codes[m_count++] = code;
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.waits.push_back(this);
}

ReplyWait::~ReplyWait() {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.waits.erase(std::remove(r.waits.begin(), r.waits.end(), this), r.waits.end());
}

bool ReplyWait::Wait(int timeoutMs) { return m_event.Wait(timeoutMs); }

bool ReplyWait::Answers(int code) const {
    return std::find(m_codes, m_codes + m_count, code) != m_codes + m_count;
}

void ReplyWait::Post(int code) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (ReplyWait* wait : r.waits)
        if (wait->Answers(code)) wait->m_event.Set();
}

int ReplyWait::Waiting(int code) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(std::count_if(r.waits.begin(), r.waits.end(),
                                          [code](const ReplyWait* w) { return w->Answers(code); }));
}
