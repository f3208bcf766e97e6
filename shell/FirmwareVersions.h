#pragma once

// The firmware versions of the controller's boards, as the About dialog
// shows them: each board is asked in turn with the version query and its
// answer becomes one line. A board that does not answer in time leaves its
// line out (on the PCIe board an empty line instead); the count tells the
// dialog when none answered, which it then says.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CGlobalParam;
class CVornDeviceInterface;

class FirmwareVersions {
public:
    // The three version values of the last answer: major, minor, revision.
    using ReplyReader = std::function<std::array<uint8_t, 3>()>;

    // How many boards a query asked and how many of them answered.
    struct Count {
        int asked = 0;
        int answered = 0;
    };

    // Asks every board of the store's board type on the device, waiting for
    // each one's own answer after its query.
    static std::string Query(CVornDeviceInterface* device, const CGlobalParam& param,
                             const ReplyReader& readReply, Count* count = nullptr);

    // "V%d.%02d%c" with the revision as a letter from "a".
    static std::string FormatLine(const char* format, const std::array<uint8_t, 3>& version);
};
