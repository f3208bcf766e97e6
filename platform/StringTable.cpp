#include "platform/StringTable.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Sorted by id.
constexpr StringEntry kBuiltinStrings[] = {
    {40, "配置文件丢失!"},
    {132, "校准参数超长，保存失败！"},
    {162, "导入校准参数失败：指定的参数文件无有效参数！"},
    {200, "功能无效!"},
};

std::mutex& ProviderMutex() {
    static std::mutex mutex;
    return mutex;
}

StringProvider& Provider() {
    static StringProvider provider;
    return provider;
}

}  // namespace

std::span<const StringEntry> BuiltinStringTable() { return kBuiltinStrings; }

std::string BuiltinString(int id) {
    const auto table = BuiltinStringTable();
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const StringEntry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id) return std::string();
    return it->text;
}

std::string LoadStringRes(int id) {
    StringProvider provider;
    {
        std::lock_guard lock(ProviderMutex());
        provider = Provider();
    }
    if (provider) return provider(id);
    return BuiltinString(id);
}

StringProvider SetStringProvider(StringProvider provider) {
    std::lock_guard lock(ProviderMutex());
    StringProvider previous = std::move(Provider());
    Provider() = std::move(provider);
    return previous;
}

}  // namespace platform
