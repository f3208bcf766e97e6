#pragma once

// What the backend tells the print service on its error output: one line
// "LEVEL: text". CUPS reads that output line by line, logs each line under
// the job and keeps the text of the last INFO, WARNING or ERROR line as the
// queue's state message (`lpstat -p`) in a buffer of 1024 bytes: a line
// break inside the text would start a line of no level, and a longer text
// would be cut inside a character.

#include <cstddef>
#include <string>
#include <string_view>

// The line for `level` ("ERROR", "INFO", ...): control characters of the
// text become blanks, and a text longer than kMaxBackendText bytes is cut
// at a character's start and ends with "...". Ends with a line feed.
std::string BackendMessageLine(std::string_view level, std::string_view text);

inline constexpr std::size_t kMaxBackendText = 1000;
