#pragma once

// A file's bytes, a text's lines and the lines two texts differ in: for the
// tests that compare what the program wrote with what it should have.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace stelmar_test {

// The whole file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines between the text's line feeds, each with whatever precedes its
// line feed (a carriage return stays on its line).
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The lines that differ, line by line, for a failure message; empty when the
// texts are alike. A "key=value" line whose key is one of `keys` may change
// its value.
inline std::string ChangedLines(const std::string& before, const std::string& after,
                                const std::set<std::string>& keys = {}) {
    const auto keyOf = [](const std::string& line) { return line.substr(0, line.find('=')); };
    const std::vector<std::string> a = TextLines(before), b = TextLines(after);
    std::string changes;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x == y || (keys.count(keyOf(x)) != 0 && keyOf(x) == keyOf(y))) continue;
        changes += "-" + x.substr(0, 80) + "\n+" + y.substr(0, 80) + "\n";
    }
    return changes;
}

}  // namespace stelmar_test
