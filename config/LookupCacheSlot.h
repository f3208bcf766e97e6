#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "config/LookupCache.h"

// The store's handle on its current snapshot. Print threads look up while the
// user-interface thread may drop the snapshot. Each thread keeps its own
// reference to the snapshot it last used and only takes the lock to fetch the
// shared one when the slot's generation has moved on: lookups on several
// threads at once then share no written memory.
class LookupCacheSlot {
public:
    LookupCacheSlot();
    LookupCacheSlot(const LookupCacheSlot&) = delete;
    LookupCacheSlot& operator=(const LookupCacheSlot&) = delete;

    // A snapshot that fits the named lists (LookupCache::List bits), built
    // anew from all lists when the current one does not. It stays valid until
    // the calling thread calls Get again (on any slot).
    const LookupCache& Get(const LookupCache::Sources& sources, unsigned lists);
    void Drop();

private:
    std::mutex m_mutex;
    std::shared_ptr<const LookupCache> m_cache;  // under m_mutex
    // Changes with every change of m_cache; unique across slots.
    std::atomic<std::uint64_t> m_generation;
};
