/*
 * Hands out the shared snapshot, rebuilding it under the mutex when its texts no longer fit. Get
 * first tries the snapshot the calling thread already holds, which needs no lock.
 */
#include "config/LookupCacheSlot.h"

namespace {

std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The snapshot this thread used last, with the generation it was taken at.
struct HeldSnapshot {
    std::uint64_t generation = 0;
    std::shared_ptr<const LookupCache> cache;
};

}  // namespace

LookupCacheSlot::LookupCacheSlot() : m_generation(NextGeneration()) {}

const LookupCache& LookupCacheSlot::Get(const LookupCache::Sources& sources, unsigned lists) {
    // One per thread for all slots; the generations, unique across slots, keep one slot's snapshot
    // from being used for another.
    thread_local HeldSnapshot held;
    const std::uint64_t generation = m_generation.load(std::memory_order_acquire);
    if (held.cache && held.generation == generation && held.cache->Fits(sources, lists)) {
        return *held.cache;
    }
    std::lock_guard lock(m_mutex);
    if (!m_cache || !m_cache->Fits(sources, lists)) {
        m_cache = std::make_shared<const LookupCache>(sources);
        m_generation.store(NextGeneration(), std::memory_order_release);
    }
    held.generation = m_generation.load(std::memory_order_relaxed);
    held.cache = m_cache;
    return *held.cache;
}

void LookupCacheSlot::Drop() {
    std::lock_guard lock(m_mutex);
    // Threads still holding the old snapshot keep it alive through their own reference.
    m_cache.reset();
    m_generation.store(NextGeneration(), std::memory_order_release);
}
