#pragma once

// Names of mask presets and print projects end up as values of INI files and
// as list items: a control character (a line break above all) would change
// the file's structure or the list, so such a name is refused.

#include <string>

namespace preset_name {

// True when the name holds no control character (below 0x20, or 0x7F).
bool IsAcceptable(const std::string& name);

}  // namespace preset_name
