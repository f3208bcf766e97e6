#pragma once

// The ink path alarms as the ink path dialog clears them: the source byte
// of the ink system's last status packet and the four alarm kinds (1 main
// ink pump overtime, 2 secondary ink pump overtime, 3 temperature sensor
// open circuit, 4 temperature sensor short circuit). The main frame keeps
// the record; the dialog knows it by this interface.

#include <cstdint>

class InkAlarms {
public:
    virtual ~InkAlarms() = default;

    static constexpr int kKinds = 4;

    virtual uint8_t SourceByte() const = 0;
    virtual bool Flag(int kind) const = 0;
    virtual void ClearFlag(int kind) = 0;
    // Clears the whole record.
    virtual void Reset() = 0;
};
