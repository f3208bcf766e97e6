/*
 * Appends timed lines to a file under one mutex, so that lines from several threads do not mix;
 * with no file open, Line and Bytes write nothing.
 */
#include "boardsim/SimTrace.h"

namespace boardsim {

SimTrace::SimTrace() : m_start(std::chrono::steady_clock::now()) {}

SimTrace::~SimTrace() { Close(); }

bool SimTrace::Open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    m_on = m_file != nullptr;
    return path.empty() || m_file != nullptr;
}

void SimTrace::Close() {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_on = false;
}

// Reads the atomic without the mutex, so the answer is only a hint: Line checks m_file again under
// the lock.
bool SimTrace::IsOn() const { return m_on; }

void SimTrace::Line(int card, const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_file) return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
            .count();
    std::fprintf(m_file, "%.3f card%d %s\n", ms, card, text.c_str());
    std::fflush(m_file);
}

void SimTrace::Bytes(int card, const char* what, const uint8_t* bytes, std::size_t count) {
    if (!IsOn()) return;
    std::string text = what;
    // Holds a space, two digits and the ending zero: byte 10 becomes " 0A".
    char hex[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
        text += hex;
    }
    Line(card, text);
}

}  // namespace boardsim
