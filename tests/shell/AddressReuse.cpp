/*
 * Replaces the global operator new and delete so that one chosen block passes from a deleted
 * object to the next allocation of its size. The constructor arms the watch, a matching delete
 * turns the watched block into the kept one, and new hands that out and sets the reused flag. The
 * state is global and atomic, as other threads may allocate meanwhile.
 */
#include "AddressReuse.h"

#include <dlfcn.h>

#include <atomic>
#include <new>

namespace {

// What one arming watches and keeps.
std::atomic<const void*> g_watched{nullptr};
std::atomic<std::size_t> g_size{0};
std::atomic<void*> g_kept{nullptr};
std::atomic<bool> g_reused{false};

using NewFn = void* (*)(std::size_t);
using DeleteFn = void (*)(void*);
using SizedDeleteFn = void (*)(void*, std::size_t);

// The operators the program would use without these: the next definitions
// after the program's own.
template <typename Fn>
Fn Next(const char* symbol) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, symbol));
}
NewFn NextNew() {
    static const NewFn next = Next<NewFn>("_Znwm");
    return next;
}
DeleteFn NextDelete() {
    static const DeleteFn next = Next<DeleteFn>("_ZdlPv");
    return next;
}
SizedDeleteFn NextSizedDelete() {
    static const SizedDeleteFn next = Next<SizedDeleteFn>("_ZdlPvm");
    return next;
}

// Keeps the watched object's block instead of freeing it.
bool Keep(void* block) {
    const void* watched = block;
    // A disarmed watch is null too, so a null block is ruled out first; the exchange clears the
    // watch, so one delete at most keeps the block.
    if (block == nullptr || !g_watched.compare_exchange_strong(watched, nullptr)) return false;
    g_kept = block;
    return true;
}

}  // namespace

void* operator new(std::size_t size) {
    void* kept = g_kept.load();
    if (kept != nullptr && size == g_size.load() && g_kept.compare_exchange_strong(kept, nullptr)) {
        g_reused = true;
        return kept;
    }
    if (void* block = NextNew()(size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (!Keep(block)) NextDelete()(block);
}

void operator delete(void* block, std::size_t size) noexcept {
    if (size != g_size.load() || !Keep(block)) NextSizedDelete()(block, size);
}

namespace stelmar_test {

AddressReuse::AddressReuse(const void* address, std::size_t size) {
    g_reused = false;
    g_size = size;
    // Stored last because it arms the watch: a matching delete must find the size already set.
    g_watched = address;
}

AddressReuse::~AddressReuse() {
    g_watched = nullptr;
    if (void* kept = g_kept.exchange(nullptr)) NextSizedDelete()(kept, g_size.load());
}

bool AddressReuse::Reused() const { return g_reused.load(); }

}  // namespace stelmar_test
