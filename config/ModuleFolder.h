#pragma once

#include <string>
#include <string_view>

// The program folder without a trailing separator (see platform::ProgramFolder).
std::string GetModuleFolder();

// The first count characters of the text read as a hexadecimal number: each
// position is one digit ("0"-"9", "a"-"f", "A"-"F"; anything else, and a
// position past the end of the text, counts as 0). The value wraps at 32 bits,
// so only the last eight positions count. No "0x" prefix is understood.
int ParseHexDigits(std::string_view text, int count);
