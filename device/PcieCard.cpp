/*
 * Carries out the card operations as calls on the plain device handle and judges them by the
 * driver's result, and by the returned size where a structure comes back. Register reads and
 * writes are serialized under two separate mutexes, so a read can overlap a write but not another
 * read. The transfer units are kept in m_units under a third mutex; ReadData and WriteData check
 * their lengths against that copy without asking the driver.
 */
#include "device/PcieCard.h"

#include <algorithm>
#include <vector>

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
    // The lock is taken only after a full answer arrived, so a failed query keeps the old units
    // and Units is not held up by the driver call.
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

// Runs the register calls of the records in batches; ok[i] tells whether
// call i succeeded.
void PcieCard::RegisterBatch(uint32_t code, RegisterAccess* access, std::size_t count, bool* ok) {
    const bool read = code == drv::kIoctlReadRegister;
    platform::DeviceFile::ControlCall calls[kBatch];
    for (std::size_t done = 0; done < count;) {
        // A run of 40 calls goes out as 16, 16 and 8.
        const std::size_t n = std::min(kBatch, count - done);
        for (std::size_t i = 0; i < n; ++i) {
            // Points into the caller's array, so a read's value lands there directly; a read
            // passes the entry as output, a write as input.
            RegisterAccess* a = &access[done + i];
            calls[i] = read ? platform::DeviceFile::ControlCall{code, nullptr, 0, a, sizeof *a}
                            : platform::DeviceFile::ControlCall{code, a, sizeof *a, nullptr, 0};
        }
        m_device.ControlBatch(calls, n);
        // A read counts only when it also returned the whole structure; for a write the call's own
        // flag decides.
        for (std::size_t i = 0; i < n; ++i)
            ok[done + i] = calls[i].ok && (!read || calls[i].returned == sizeof(RegisterAccess));
        done += n;
    }
}

void PcieCard::WriteRegisterWords(uint32_t offset, const uint32_t* values, std::size_t count,
                                  bool* ok, uint32_t bar) {
    std::vector<RegisterAccess> access(count);
    for (std::size_t i = 0; i < count; ++i) access[i] = {bar, offset, values[i]};
    // Held across all batches, so no other register write of this object can slip between the
    // words of one FIFO frame.
    std::lock_guard lock(m_mtxWriteRegister);
    RegisterBatch(drv::kIoctlWriteRegister, access.data(), count, ok);
}

void PcieCard::ReadRegisterWords(uint32_t offset, uint32_t* values, std::size_t count, bool* ok,
                                 uint32_t bar) {
    std::vector<RegisterAccess> access(count, RegisterAccess{bar, offset, 0});
    std::lock_guard lock(m_mtxReadRegister);
    RegisterBatch(drv::kIoctlReadRegister, access.data(), count, ok);
    // Entries of failed reads are copied too; only ok[i] tells whether values[i] came from the
    // card.
    for (std::size_t i = 0; i < count; ++i) values[i] = access[i].value;
}

bool PcieCard::SetTransferUnit(uint16_t unit, bool read) {
    // Asks the driver afresh, since the control call below sends the whole structure back,
    // including the unit that is not being changed.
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
    // The zero test comes first because the remainder would otherwise divide by zero. With a unit
    // of 8, a length of 20 gives -1 and *length stays 20.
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
