#pragma once

#include <atomic>
#include <memory>

#include "config/LookupCache.h"

// The store's handle on its current snapshot. Print threads read it while the
// user-interface thread may drop it, so the pointer is swapped atomically and
// a reader keeps the snapshot it took alive until it is done. Copying the
// store copies no snapshot: the copy builds its own.
class LookupCacheSlot {
public:
    LookupCacheSlot() = default;
    LookupCacheSlot(const LookupCacheSlot&) {}
    LookupCacheSlot& operator=(const LookupCacheSlot&) {
        Drop();
        return *this;
    }

    // The snapshot for these lists, built first when there is none or the
    // lists no longer fit it.
    std::shared_ptr<const LookupCache> Get(const LookupCache::Sources& sources);
    void Drop();

private:
    std::atomic<std::shared_ptr<const LookupCache>> m_cache;
};
