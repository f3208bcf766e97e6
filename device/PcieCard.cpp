#include "device/PcieCard.h"

#include <algorithm>

namespace drv = platform::driver;

PcieCard::PcieCard(const std::string& deviceName) : m_name(deviceName) {
    m_device.Open(deviceName);
    m_overlapped.Open(deviceName);
    if (m_device.IsOpen() && m_overlapped.IsOpen()) QueryUnits();
}

TransferUnits PcieCard::Units() const {
    std::lock_guard lock(m_mtxUnits);
    return m_units;
}

bool PcieCard::QueryUnits() {
    TransferUnits units;
    uint32_t returned = 0;
    if (!m_device.Control(drv::kIoctlGetTransferUnits, nullptr, 0, &units, sizeof units,
                          &returned) ||
        returned != sizeof units)
        return false;
    std::lock_guard lock(m_mtxUnits);
    m_units = units;
    return true;
}

bool PcieCard::ReadRegister(uint32_t offset, uint32_t* value, uint32_t bar) {
    std::lock_guard lock(m_mtxReadRegister);
    RegisterAccess access{bar, offset, 0};
    uint32_t returned = 0;
    if (!m_device.Control(drv::kIoctlReadRegister, nullptr, 0, &access, sizeof access, &returned) ||
        returned != sizeof access)
        return false;
    *value = access.value;
    return true;
}

bool PcieCard::WriteRegister(uint32_t offset, uint32_t value, uint32_t bar) {
    std::lock_guard lock(m_mtxWriteRegister);
    const RegisterAccess access{bar, offset, value};
    return m_device.Control(drv::kIoctlWriteRegister, &access, sizeof access, nullptr, 0);
}

namespace {

// Register calls of one batch; a longer run goes out in several batches.
constexpr std::size_t kBatch = 16;

}  // namespace

void PcieCard::WriteRegisterWords(uint32_t offset, const uint32_t* values, std::size_t count,
                                  bool* ok, uint32_t bar) {
    std::lock_guard lock(m_mtxWriteRegister);
    RegisterAccess access[kBatch];
    platform::DeviceFile::ControlCall calls[kBatch];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kBatch, count - done);
        for (std::size_t i = 0; i < n; ++i) {
            access[i] = {bar, offset, values[done + i]};
            calls[i] = {
                drv::kIoctlWriteRegister, &access[i], sizeof access[i], nullptr, 0, 0, false};
        }
        m_device.ControlBatch(calls, n);
        for (std::size_t i = 0; i < n; ++i) ok[done + i] = calls[i].ok;
        done += n;
    }
}

void PcieCard::ReadRegisterWords(uint32_t offset, uint32_t* values, std::size_t count, bool* ok,
                                 uint32_t bar) {
    std::lock_guard lock(m_mtxReadRegister);
    RegisterAccess access[kBatch];
    platform::DeviceFile::ControlCall calls[kBatch];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kBatch, count - done);
        for (std::size_t i = 0; i < n; ++i) {
            access[i] = {bar, offset, 0};
            calls[i] = {drv::kIoctlReadRegister, nullptr, 0,    &access[i],
                        sizeof access[i],        0,       false};
        }
        m_device.ControlBatch(calls, n);
        for (std::size_t i = 0; i < n; ++i) {
            ok[done + i] = calls[i].ok && calls[i].returned == sizeof access[i];
            values[done + i] = access[i].value;
        }
        done += n;
    }
}

bool PcieCard::SetTransferUnit(uint16_t unit, bool read) {
    if (!QueryUnits()) return false;
    TransferUnits units = Units();
    if (unit > (read ? units.readMax : units.writeMax)) return false;
    (read ? units.readUnit : units.writeUnit) = unit;
    if (!m_device.Control(drv::kIoctlSetTransferUnits, &units, sizeof units, nullptr, 0))
        return false;
    std::lock_guard lock(m_mtxUnits);
    m_units = units;
    return true;
}

int PcieCard::ReadData(void* buffer, uint32_t* length) {
    const uint16_t unit = Units().readUnit;
    if (unit == 0 || *length % unit != 0) return -1;
    std::size_t done = 0;
    const bool ok = m_device.Read(buffer, *length, &done);
    *length = static_cast<uint32_t>(done);
    return ok ? 1 : 0;
}

int PcieCard::WriteData(const void* buffer, uint32_t* length) {
    const uint16_t unit = Units().writeUnit;
    if (unit == 0 || *length % unit != 0) return -1;
    std::size_t done = 0;
    const bool ok = m_device.Write(buffer, *length, &done);
    *length = static_cast<uint32_t>(done);
    return ok ? 1 : 0;
}

bool PcieCard::GetBarInfo(void* buffer) {
    uint32_t returned = 0;
    return m_device.Control(drv::kIoctlGetBarInfo, nullptr, 0, buffer, sizeof(drv::BarInfo),
                            &returned) &&
           returned == sizeof(drv::BarInfo);
}
