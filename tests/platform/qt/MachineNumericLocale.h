#pragma once

// The C library's numbers as a machine of that locale has them once the
// application object has taken the machine's locale (a Turkish machine
// writes and reads "12,5"), for the life of the object. A machine that lacks
// the locale gets it compiled into a folder of the tests' own (localedef,
// once per machine, from the definitions the set-up's "locales" package
// brings) and found there.

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace stelmar_test {

class MachineNumericLocale {
public:
    // name as "tr_TR.UTF-8"; source the locale's definition ("tr_TR").
    MachineNumericLocale(const std::string& name, const std::string& source) {
        if (const char* c = std::setlocale(LC_NUMERIC, nullptr)) previous_ = c;
        if (std::setlocale(LC_NUMERIC, name.c_str()) != nullptr) return;
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / "stelmar-test-locales";
        std::error_code ec;
        if (!fs::exists(folder / name, ec)) {
            // Compiled apart, then moved in whole: test programs running at
            // once never see half a locale.
            const fs::path part = folder / ("part-" + std::to_string(::getpid()));
            fs::create_directories(part, ec);
            const std::string command = "localedef -i " + source + " -f UTF-8 '" + (part / name).string() +
                                        "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) fs::rename(part / name, folder / name, ec);
            fs::remove_all(part, ec);
        }
        ::setenv("LOCPATH", folder.c_str(), 1);
        setPath_ = true;
        std::setlocale(LC_NUMERIC, name.c_str());
    }
    ~MachineNumericLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (setPath_) ::unsetenv("LOCPATH");
    }
    MachineNumericLocale(const MachineNumericLocale&) = delete;
    MachineNumericLocale& operator=(const MachineNumericLocale&) = delete;

    // The C library's decimal mark now.
    static char DecimalMark() {
        const std::lconv* conv = std::localeconv();
        return conv && conv->decimal_point && *conv->decimal_point ? *conv->decimal_point : '.';
    }

private:
    std::string previous_ = "C";
    bool setPath_ = false;
};

}  // namespace stelmar_test
