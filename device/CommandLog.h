#pragma once

// Lines of the board traffic log "command.log". Error lines are written
// always; traffic lines only while the store's debug switch `IsDebug` is on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char kCommandLog[] = "command.log";

bool IsDebugLogging();

// With the time prefix.
void LogCommand(std::string_view text);
// Without the time prefix (the pass markers).
void LogCommandPlain(std::string_view text);

// "0x55 0x20 ... " as the traffic lines show bytes: "0x%x " each.
std::string FormatTrafficBytes(const uint8_t* bytes, std::size_t count);
