#include "device/ReplyWait.h"

#include <algorithm>
#include <cassert>
#include <memory>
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

const DeviceReplyBlock& ReplyWait::Answer() {
    static const DeviceReplyBlock kNone{};
    {
        Registry& r = Waits();
        std::lock_guard<std::mutex> lock(r.mutex);
        m_taken = m_posted;
    }
    return m_taken ? *m_taken : kNone;
}

bool ReplyWait::Answers(int code) const {
    return std::find(m_codes, m_codes + m_count, code) != m_codes + m_count;
}

void ReplyWait::Post(int code, const DeviceReplyBlock& answer) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    // One copy shared by the waits of the code, made only when one waits.
    std::shared_ptr<const DeviceReplyBlock> copy;
    for (ReplyWait* wait : r.waits) {
        if (!wait->Answers(code)) continue;
        if (!copy) copy = std::make_shared<const DeviceReplyBlock>(answer);
        wait->m_posted = copy;
        wait->m_event.Set();
    }
}

int ReplyWait::Waiting(int code) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(std::count_if(r.waits.begin(), r.waits.end(),
                                          [code](const ReplyWait* w) { return w->Answers(code); }));
}
