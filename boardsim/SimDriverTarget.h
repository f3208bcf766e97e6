#pragma once

// What a served device object answers to the driver calls (see
// platform/DriverProtocol.h). Results are 0 or a positive errno value.

#include <cstdint>

namespace boardsim {

class SimDriverTarget {
public:
    virtual ~SimDriverTarget() = default;
    // in holds the input record (for an in-direct code followed by the
    // caller's output buffer); out has outLength bytes of room.
    virtual int Control(uint32_t code, const uint8_t* in, uint32_t inLength, uint8_t* out,
                        uint32_t outLength, uint32_t* returned) = 0;
    virtual int Read(uint8_t* buffer, uint32_t length, uint32_t* done) = 0;
    virtual int Write(const uint8_t* data, uint32_t length, uint32_t* taken) = 0;
};

}  // namespace boardsim
