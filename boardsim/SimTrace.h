#pragma once

// The stand-in's trace file: one line per frame received, message queued,
// register written, data transfer and card event, each with the milliseconds
// since the stand-in started and the card it concerns:
//
//   12.345 card0 frame 55 20 84 13 F0 05 00 00 00 00 00 00 00 00 00 4B
//   12.400 card0 frame-crc-error 55 20 84 13 F0 05 00 00 00 00 00 00 00 00 00 00
//   12.410 card0 message 55 20 01 03 20 00 00 00 00 00 00 00 00 00 00 7C
//   12.500 card0 register 0x08 = 0x00000018
//   13.000 card0 data-write 16777216 taken 16777216
//   14.000 card1 dropped

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace boardsim {

class SimTrace {
public:
    SimTrace();
    ~SimTrace();
    SimTrace(const SimTrace&) = delete;
    SimTrace& operator=(const SimTrace&) = delete;

    // An empty path switches the trace off.
    bool Open(const std::string& path);
    void Close();
    bool IsOn() const;

    void Line(int card, const std::string& text);
    void Bytes(int card, const char* what, const uint8_t* bytes, std::size_t count);

private:
    mutable std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    std::atomic<bool> m_on{false};
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace boardsim
