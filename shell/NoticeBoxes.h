#pragma once

// The boxes that tell the operator of a print that did not print whole,
// counted from the moment a print thread hands one over until the operator
// has closed it. Such a box is shown without its thread waiting, so a
// question that follows the print (the hot folder's) could open on top of
// it, and the Enter meant for the box would answer the question; the
// question waits here until every box is closed.
//
// A box counts as open while its token lives. The token shares the count
// with this object, so a box whose window outlives the print road (an event
// still queued when the frame goes) releases it safely.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class NoticeBoxes {
public:
    NoticeBoxes();

    // A box handed over: it counts as open until the last copy of the token
    // is gone.
    std::shared_ptr<void> Open();

    // Waits until no box is open; false when quit() became true first.
    bool WaitAllClosed(const std::function<bool()>& quit);
    // Threads waiting in WaitAllClosed now.
    int Waiting() const;

private:
    struct Count {
        mutable std::mutex mutex;
        std::condition_variable closed;
        int open = 0;
        int waiting = 0;
    };
    std::shared_ptr<Count> m_count;
};
