/*
 * Gives a board test its own device directory and short calls for register and transfer-unit
 * requests. A TempDeviceFolder must exist before the simulator starts or a device is opened, since
 * it redirects STELMAR_DEVICE_DIR for the whole process until it is destroyed. The free functions
 * keep no state: each fills a request struct and passes it through DeviceFile::Control on a handle
 * the caller has opened.
 */
#pragma once

// A private device folder per test, and raw driver calls on a device object
// as the program's driver layer makes them.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/DeviceFile.h"
#include "platform/DriverProtocol.h"

class TempDeviceFolder {
public:
    TempDeviceFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-dev-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        // Copied into old_ before setenv below, which may invalidate the pointer getenv returned.
        const char* old = std::getenv("STELMAR_DEVICE_DIR");
        if (old) old_ = old;
        // Tells an unset variable from one set to empty, so the destructor unsets only what was
        // not there before.
        had_ = old != nullptr;
        ::setenv("STELMAR_DEVICE_DIR", path_.c_str(), 1);
    }
    ~TempDeviceFolder() {
        if (had_)
            ::setenv("STELMAR_DEVICE_DIR", old_.c_str(), 1);
        else
            ::unsetenv("STELMAR_DEVICE_DIR");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDeviceFolder(const TempDeviceFolder&) = delete;
    TempDeviceFolder& operator=(const TempDeviceFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string old_;
    bool had_ = false;
};

#include <gtest/gtest.h>

// A device handle opened on construction.
class OpenedDevice : public platform::DeviceFile {
public:
    explicit OpenedDevice(const char* name) { EXPECT_TRUE(Open(name)) << name; }
};

// On a failed call *value stays untouched; on a short answer it is written but the result is still
// false.
inline bool ReadReg(platform::DeviceFile& file, uint32_t offset, uint32_t* value,
                    uint32_t bar = 3) {
    platform::driver::RegisterAccess access{bar, offset, 0};
    uint32_t returned = 0;
    if (!file.Control(platform::driver::kIoctlReadRegister, nullptr, 0, &access, sizeof access,
                      &returned))
        return false;
    *value = access.value;
    return returned == sizeof access;
}

// Drops ReadReg's result: a failed read shows as 0xDEADBEEF.
inline uint32_t Reg(platform::DeviceFile& file, uint32_t offset) {
    uint32_t value = 0xDEADBEEF;
    ReadReg(file, offset, &value);
    return value;
}

inline bool WriteReg(platform::DeviceFile& file, uint32_t offset, uint32_t value,
                     uint32_t bar = 3) {
    const platform::driver::RegisterAccess access{bar, offset, value};
    return file.Control(platform::driver::kIoctlWriteRegister, &access, sizeof access, nullptr, 0);
}

inline platform::driver::TransferUnits GetUnits(platform::DeviceFile& file) {
    platform::driver::TransferUnits units;
    file.Control(platform::driver::kIoctlGetTransferUnits, nullptr, 0, &units, sizeof units);
    return units;
}

// Reads the current units first, so whatever else the struct holds goes back as the driver gave
// it.
inline bool SetUnits(platform::DeviceFile& file, uint16_t write, uint16_t read) {
    platform::driver::TransferUnits units = GetUnits(file);
    units.writeUnit = write;
    units.readUnit = read;
    return file.Control(platform::driver::kIoctlSetTransferUnits, &units, sizeof units, nullptr, 0);
}
