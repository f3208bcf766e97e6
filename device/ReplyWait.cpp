#include "device/ReplyWait.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "device/DeviceMessageCode.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/WaitPumping.h"

namespace {

// How often a wait that stands behind another query's looks again (program
// ms); a wait that ends also wakes it at once.
constexpr int kQueueSliceMs = 20;

// The waits registered now. A wait leaves it in its destructor under the
// same lock under which the status thread posts, so an answer never sets
// the event of a wait that is gone.
struct Registry {
    std::mutex mutex;
    std::vector<ReplyWait*> waits;
    std::vector<const ReplyWait*> queued;  // standing behind another query's wait
    // Set as a wait leaves: wakes the waits standing behind it.
    platform::Event left{true};
};

Registry& Waits() {
    static Registry registry;
    return registry;
}

}  // namespace

ReplyWait::ReplyWait(std::initializer_list<int> codes, std::source_location query) : m_query(query) {
    assert(codes.size() >= 1 && codes.size() <= kMaxCodes);
    for (int code : codes)
        if (m_count < kMaxCodes) m_codes[m_count++] = code;
    Register();
}

ReplyWait::ReplyWait(int code, Axis axis, std::source_location query) : m_query(query) {
    m_codes[m_count++] = code;
    m_axis = axis.index;
    Register();
}

void ReplyWait::Register() {
    Registry& r = Waits();
    const int64_t until = platform::Clock::NowMs() + kMaxQueueMs;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            // A wait of this thread lies below this one on its own stack and
            // cannot end first: standing behind it would never end.
            const bool behind = std::any_of(r.waits.begin(), r.waits.end(), [this](const ReplyWait* w) {
                return SharesAnswersWith(*w) && !SameQueryAs(*w) && w->m_thread != m_thread;
            });
            r.queued.erase(std::remove(r.queued.begin(), r.queued.end(), this), r.queued.end());
            if (!behind || platform::Clock::NowMs() >= until) {
                r.waits.push_back(this);
                return;
            }
            r.queued.push_back(this);
            r.left.Reset();
        }
        platform::WaitPumping(r.left, kQueueSliceMs);
    }
}

ReplyWait::~ReplyWait() {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.waits.erase(std::remove(r.waits.begin(), r.waits.end(), this), r.waits.end());
    r.left.Set();
}

bool ReplyWait::SharesAnswersWith(const ReplyWait& other) const {
    for (std::size_t i = 0; i < m_count; ++i) {
        if (!other.Answers(m_codes[i])) continue;
        // Answers that name their axis tell two axes' queries apart.
        if (m_codes[i] == MSG_AXIS_VALUE && m_axis >= 0 && other.m_axis >= 0 && m_axis != other.m_axis)
            continue;
        return true;
    }
    return false;
}

bool ReplyWait::SameQueryAs(const ReplyWait& other) const {
    return m_query.line() == other.m_query.line() && m_query.column() == other.m_query.column() &&
           std::strcmp(m_query.file_name(), other.m_query.file_name()) == 0;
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

bool ReplyWait::Takes(int code, const DeviceReplyBlock& answer) const {
    if (!Answers(code)) return false;
    return code != MSG_AXIS_VALUE || m_axis < 0 || answer.axisAnswered == m_axis;
}

void ReplyWait::Post(int code, const DeviceReplyBlock& answer) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    // One copy shared by the waits of the code, made only when one waits.
    std::shared_ptr<const DeviceReplyBlock> copy;
    for (ReplyWait* wait : r.waits) {
        if (!wait->Takes(code, answer)) continue;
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

int ReplyWait::Queued(int code) {
    Registry& r = Waits();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(std::count_if(r.queued.begin(), r.queued.end(),
                                          [code](const ReplyWait* w) { return w->Answers(code); }));
}
