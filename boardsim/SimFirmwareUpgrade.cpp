#include "boardsim/SimFirmwareUpgrade.h"

namespace boardsim {

void SimFirmwareUpgrade::Start() {
    m_active = true;
    m_clearReadsLeft = kClearReads;
    m_image.clear();
}

void SimFirmwareUpgrade::Word(uint32_t word) {
    // Words before the clear has ended find no logic to take them.
    if (!m_active || m_failClear || m_clearReadsLeft > 0) return;
    for (int shift = 24; shift >= 0; shift -= 8)
        m_image.push_back(static_cast<uint8_t>(word >> shift));
}

uint32_t SimFirmwareUpgrade::ReadStatus() {
    if (m_failClear) return kClearFailed;
    if (m_clearReadsLeft > 0) {
        --m_clearReadsLeft;
        return kClearing;
    }
    if (m_image.empty()) return kReady;
    return m_refuse ? kRefused : kAccepted;
}

}  // namespace boardsim
