#include "config/LookupCacheSlot.h"

std::shared_ptr<const LookupCache> LookupCacheSlot::Get(const LookupCache::Sources& sources) {
    std::shared_ptr<const LookupCache> cache = m_cache.load(std::memory_order_acquire);
    if (cache && cache->Fits(sources)) return cache;
    cache = std::make_shared<const LookupCache>(sources);
    m_cache.store(cache, std::memory_order_release);
    return cache;
}

void LookupCacheSlot::Drop() { m_cache.store(nullptr, std::memory_order_release); }
