/*
 * Maps POSIX shared memory objects whose names are derived from the effective user and the window
 * registry folder, so two processes meet only when both agree. Create and OpenReadOnly open a
 * descriptor, check owner and mode, settle the size and map the object. The descriptor closes on
 * return, while the mapping lives until the SharedMemory is destroyed.
 */
#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/WindowRegistry.h"

namespace platform {
namespace {

int SetError(int* error, int value) {
    if (error) *error = value;
    return value;
}

// Ours and closed to everybody else.
bool IsPrivateObject(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string SharedMemory::ObjectName(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a of the registry folder
    for (char c : WindowRegistryFolder()) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // The prefix takes at most 29 characters (9 + 10 + 1 + 8 + 1), so it is never cut short here.
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "/stelmar-%u-%08x-", static_cast<unsigned>(::geteuid()),
                  hash);
    std::string object = prefix;
    // A portable object name has its only slash in front, so "a/b" ends in "a_b".
    for (char c : name) object += (c == '/' ? '_' : c);
    return object;
}

std::unique_ptr<SharedMemory> SharedMemory::Create(std::string_view name, size_t size,
                                                   int* error) {
    const std::string object = ObjectName(name);
    Fd fd(::shm_open(object.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        SetError(error, errno);
        return nullptr;
    }
    // O_CREAT also opens an existing object, and the mode 0600 applies only to a new one, so owner
    // and mode are checked on the open descriptor before the size is touched.
    if (!IsPrivateObject(fd.Get())) {
        SetError(error, EACCES);
        return nullptr;
    }
    struct stat st {};
    // A new object has size 0 and is grown with zero bytes; one that already has the wanted size
    // keeps its contents.
    if (::fstat(fd.Get(), &st) != 0 ||
        (static_cast<size_t>(st.st_size) != size && ::ftruncate(fd.Get(), static_cast<off_t>(size)) != 0)) {
        SetError(error, errno);
        return nullptr;
    }
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
    if (data == MAP_FAILED) {
        SetError(error, errno);
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(data, size, true));
}

std::unique_ptr<SharedMemory> SharedMemory::OpenReadOnly(std::string_view name, int* error) {
    const std::string object = ObjectName(name);
    Fd fd(::shm_open(object.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (fd.Get() < 0) {
        SetError(error, errno);
        return nullptr;
    }
    struct stat st {};
    if (!IsPrivateObject(fd.Get()) || ::fstat(fd.Get(), &st) != 0) {
        SetError(error, EACCES);
        return nullptr;
    }
    // A reader may come between shm_open and ftruncate in Create and find 0 bytes, which cannot be
    // mapped.
    if (st.st_size <= 0) {
        SetError(error, EINVAL);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd.Get(), 0);
    if (data == MAP_FAILED) {
        SetError(error, errno);
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(data, size, false));
}

bool SharedMemory::Remove(std::string_view name) {
    return ::shm_unlink(ObjectName(name).c_str()) == 0;
}

SharedMemory::~SharedMemory() {
    if (data_) ::munmap(data_, size_);
}

}  // namespace platform
