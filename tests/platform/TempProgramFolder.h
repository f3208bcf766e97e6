#pragma once

// A temporary program folder for one test: STELMAR_HOME points at it while the
// object lives; it is removed with everything in it afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempProgramFolder {
public:
    TempProgramFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        const char* old = std::getenv("STELMAR_HOME");
        hadHome_ = old != nullptr;
        if (hadHome_) oldHome_ = old;
        ::setenv("STELMAR_HOME", path_.c_str(), 1);
    }
    ~TempProgramFolder() {
        if (hadHome_) {
            ::setenv("STELMAR_HOME", oldHome_.c_str(), 1);
        } else {
            ::unsetenv("STELMAR_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    // Writes the file (folders created as needed) and gives its full path.
    std::string Write(const std::string& name, const std::string& content) const {
        const std::filesystem::path full = PathOf(name);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary);
        out << content;
        return full.string();
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

private:
    std::string path_;
    std::string oldHome_;
    bool hadHome_ = false;
};
