#pragma once

// The short names the model key tables (ModelKeys*.cpp) are written with: the
// two sections of the printer model file and the store whose members the keys
// name. Only those tables include this header.

#include "config/CGlobalParam.h"
#include "config/ParamKey.h"

namespace model_key_shorthand {

inline constexpr KeySection P = KeySection::Printer;
inline constexpr KeySection L = KeySection::PrinterList;
using G = CGlobalParam;

}  // namespace model_key_shorthand
