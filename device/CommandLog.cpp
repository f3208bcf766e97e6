/*
 * Passes lines on to WriteTestLog without testing the debug switch, which is left to callers
 * through IsDebugLogging.
 */
#include "device/CommandLog.h"

#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/TestLog.h"

bool IsDebugLogging() {
    const CGlobalParam* param = CGlobalParam::GetInstance();
    // Held until the return, so IsDebug is read under the store lock.
    const auto read = StoreLock::Read();
    return param->IsDebug == 1;
}

void LogCommand(std::string_view text) { WriteTestLog(kCommandLog, text, true); }

void LogCommandPlain(std::string_view text) { WriteTestLog(kCommandLog, text, false); }

std::string FormatTrafficBytes(const uint8_t* bytes, std::size_t count) {
    std::string text;
    // The longest item, "0xff " with its terminator, takes 6 bytes.
    char item[8];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(item, sizeof item, "0x%x ", bytes[i]);
        text += item;
    }
    return text;
}
