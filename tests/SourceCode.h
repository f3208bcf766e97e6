#pragma once

// The program's sources as code for the sweeps that read them: comments,
// string and character literals blanked (lines kept, so a place is its line
// number), read folder by folder.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stelmar_test {

// The source with comments, string and character literals blanked, lines kept.
inline std::string Code(const std::string& s) {
    std::string out = s;
    std::size_t i = 0;
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = s.find('\n', i);
            blank(i, end == std::string::npos ? s.size() : end);
            i = end == std::string::npos ? s.size() : end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            std::size_t k = i + 1;
            while (k < s.size() && s[k] != quote) k += s[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct SourceFile {
    std::string path;  // relative to the source folder, with "/"
    std::string code;  // as Code() gives it
};

// Every .cpp and .h below the folders (relative to root), as code.
inline std::vector<SourceFile> SourceFiles(const std::filesystem::path& root,
                                           const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            files.push_back({fs::relative(entry.path(), root).generic_string(), Code(buffer.str())});
        }
    }
    return files;
}

}  // namespace stelmar_test
