#pragma once

// A temporary program folder for shell tests: the default "stelmar.ini", the
// sample model files and the language modules copied from the build, with
// STELMAR_HOME, the window registry folder, the device folder and the
// settings folder pointing into it for as long as the object lives (a program
// the test starts meets no board and no window of anyone else).

#include <stdlib.h>

#include <QSettings>
#include <filesystem>
#include <string>

#include "config/CGlobalParam.h"
#include "TestPaths.h"

namespace stelmar_test {

class ShellTestHome {
public:
    ShellTestHome() {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/stshell-XXXXXX";
        base_ = ::mkdtemp(pattern);
        home_ = base_ + "/home";
        const fs::path bin = stelmar_test::BinDir();
        fs::create_directories(home_);
        fs::copy_file(bin / "stelmar.ini", home_ + "/stelmar.ini");
        fs::copy(bin / "cfg", home_ + "/cfg", fs::copy_options::recursive);
        for (const char* module : {"StResEng_x64.qm", "StResTur_x64.qm"})
            fs::copy_file(bin / module, home_ + "/" + module);
        ::setenv("STELMAR_HOME", home_.c_str(), 1);
        ::setenv("STELMAR_WINDOW_DIR", WindowFolder().c_str(), 1);
        ::setenv("STELMAR_DEVICE_DIR", DeviceFolder().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(ConfigFolder()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(ConfigFolder()));
        CGlobalParam::DestroyInstance();
    }
    ~ShellTestHome() {
        CGlobalParam::DestroyInstance();
        ::unsetenv("STELMAR_HOME");
        ::unsetenv("STELMAR_WINDOW_DIR");
        ::unsetenv("STELMAR_DEVICE_DIR");
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(base_);
    }
    ShellTestHome(const ShellTestHome&) = delete;
    ShellTestHome& operator=(const ShellTestHome&) = delete;

    const std::string& Home() const { return home_; }
    std::string WindowFolder() const { return base_ + "/windows"; }
    std::string DeviceFolder() const { return base_ + "/devices"; }
    std::string ConfigFolder() const { return base_ + "/config"; }

private:
    std::string base_;
    std::string home_;
};

}  // namespace stelmar_test
