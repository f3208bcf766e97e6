#pragma once

// Makes the next object of a size where a deleted one was: while armed with
// an object's address and size, its deletion keeps the block, and the next
// allocation of that size gets it back. A test can then show whether what
// named the deleted object by its address now names the new one.
//
// The test program's operator new and delete pass every other block on to
// the allocator the program would use without them (the sanitizers' among
// them), so their checks stay whole. One arming at a time.

#include <cstddef>

namespace stelmar_test {

class AddressReuse {
public:
    AddressReuse(const void* address, std::size_t size);
    // Disarms; a kept block that was not handed out again is freed.
    ~AddressReuse();
    AddressReuse(const AddressReuse&) = delete;
    AddressReuse& operator=(const AddressReuse&) = delete;

    // The deleted object's block went to a new one.
    bool Reused() const;
};

}  // namespace stelmar_test
