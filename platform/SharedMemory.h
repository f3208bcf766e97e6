#pragma once

// Named shared memory of this user (POSIX shared memory), as the printer-
// driver plug-in and the program share the blocks of a driver job.
//
// A name the program gives ("mySharedMemory") becomes the object
// "/stelmar-<uid>-<folder hash>-<name>": per user, so no other user can
// claim the name first, and per window-registry folder, so that a plug-in
// meets exactly the program whose window it finds (and tests with folders
// of their own never meet). Objects are created owner-only; an object of
// another user, or one open to others, is refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SharedMemory {
public:
    // The system name of the object that `name` stands for.
    static std::string ObjectName(std::string_view name);

    // Creates the object with `size` bytes, or opens the one of this user
    // that exists (resized to `size`), and maps it read-write. Null with
    // *error (an errno value) on failure.
    static std::unique_ptr<SharedMemory> Create(std::string_view name, size_t size,
                                                int* error = nullptr);
    // Maps an existing object read-only, all of it.
    static std::unique_ptr<SharedMemory> OpenReadOnly(std::string_view name,
                                                      int* error = nullptr);
    // Removes the name; mappings stay valid until they are closed.
    static bool Remove(std::string_view name);

    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    uint8_t* Data() { return writable_ ? static_cast<uint8_t*>(data_) : nullptr; }
    const uint8_t* View() const { return static_cast<const uint8_t*>(data_); }
    size_t Size() const { return size_; }

private:
    SharedMemory(void* data, size_t size, bool writable)
        : data_(data), size_(size), writable_(writable) {}

    void* data_ = nullptr;
    size_t size_ = 0;
    bool writable_ = false;
};

}  // namespace platform
