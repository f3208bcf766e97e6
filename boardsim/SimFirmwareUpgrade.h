#pragma once

// The card's FPGA upgrade logic behind BAR 3 registers 16 and 96: writing 10
// to register 16 clears the FPGA (status 2 while it clears, then 4: ready for
// data), every write to register 96 is the next 32-bit word of the image
// (its bytes high to low), and once words have come the status reads 6, the
// image accepted. Register 16 shares its offset with the debug control,
// whose own values (0x11E, 0x11F) do not start an upgrade.
//
// The stand-in keeps the image it received, so that a test can compare it
// with the file, and can be told to fail the clear (status 201) or to refuse
// the image (status 5).

#include <cstdint>
#include <vector>

namespace boardsim {

class SimFirmwareUpgrade {
public:
    static constexpr uint32_t kControl = 0x10;
    static constexpr uint32_t kData = 0x60;
    static constexpr uint32_t kStart = 10;
    static constexpr uint32_t kClearing = 2;
    static constexpr uint32_t kReady = 4;
    static constexpr uint32_t kAccepted = 6;
    static constexpr uint32_t kRefused = 5;
    static constexpr uint32_t kClearFailed = 201;
    // Status reads that still see the clear going on.
    static constexpr int kClearReads = 3;

    bool Active() const { return m_active; }
    void Start();
    void Word(uint32_t word);
    // The status a read of register 16 gives (each read moves the clear on).
    uint32_t ReadStatus();

    const std::vector<uint8_t>& Image() const { return m_image; }
    void FailClear(bool fail) { m_failClear = fail; }
    void RefuseImage(bool refuse) { m_refuse = refuse; }

private:
    bool m_active = false;
    int m_clearReadsLeft = 0;
    std::vector<uint8_t> m_image;
    bool m_failClear = false;
    bool m_refuse = false;
};

}  // namespace boardsim
