/*
 * Finds a model key by name across the four topic tables and splits resolution texts into their
 * two numbers, keeping no state but the fixed list of tables.
 */
#include "config/ModelKeys.h"

#include <array>

#include "platform/TextUtil.h"

namespace model_keys {

const ParamKey* Find(std::string_view name) {
    // Built on the first call only. The tables are searched in this order and the first match
    // wins, so a name used in two tables would hide the later entry.
    static const std::array<std::span<const ParamKey>, 4> kTables = {PrintModeKeys(), MachineKeys(),
                                                                     LayoutKeys(), OptionKeys()};
    for (const auto& table : kTables) {
        if (const ParamKey* key = FindParamKey(table, name)) return key;
    }
    return nullptr;
}

void SplitResolutionItem(std::string_view item, int& x, int& y) {
    const size_t star = item.find('*');
    if (star == std::string_view::npos) {
        // The item "1440" takes this way with x 0, while "720*1440" is cut at the star into "720"
        // and "1440".
        x = 0;
        y = platform::ParseIntPrefix(item);
        return;
    }
    x = platform::ParseIntPrefix(item.substr(0, star));
    y = platform::ParseIntPrefix(item.substr(star + 1));
}

}  // namespace model_keys
