#include "ui/machine/ServicePassword.h"

#include <algorithm>
#include <fstream>

#include "platform/ProgramFolder.h"

std::string ServicePassword::DefaultPath() { return platform::ProgramPath("stelmar.apw"); }

bool ServicePassword::Load(const std::string& path) {
    Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) return false;
    std::string line;
    std::getline(file, line);
    if (file.bad()) return false;
    // The file is a text file of any origin: CRLF, LF or a lone CR ends the line.
    if (const auto cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
    m_expected.swap(line);
    std::fill(line.begin(), line.end(), '\0');
    m_bRead = true;
    return true;
}

bool ServicePassword::Matches(std::string_view typed) const {
    const bool equal = ConstantTimeEquals(m_expected, typed);
    return m_bRead && equal;
}

void ServicePassword::Clear() {
    std::fill(m_expected.begin(), m_expected.end(), '\0');
    m_expected.clear();
    m_bRead = false;
}

bool ServicePassword::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Every byte of the longer text is visited whatever the contents, so a
    // guess learns nothing from the time a compare takes.
    const std::size_t length = std::max(a.size(), b.size());
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}
