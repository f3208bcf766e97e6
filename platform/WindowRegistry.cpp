/*
 * Finds registered windows through the sockets in the registry folder and exchanges messages with
 * them. EnumWindows and the Find functions list the socket paths and ask each one through
 * QueryWindow. Queries and sends both go through Exchange, which opens a connection for one
 * request and one reply. Failures along the way come back as an empty optional, without a reason.
 * The only state kept here is the one additional accepted user id.
 */
#include "platform/WindowRegistry.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/WindowRegistryEntry.h"
#include "platform/WindowRegistryWire.h"

namespace platform {
namespace {

using namespace std::chrono;

// -1 when no other user is trusted.
std::atomic<int64_t>& TrustedUid() {
    // Held as 64 bits so that -1 lies outside the range of real user ids and matches none of them.
    static std::atomic<int64_t> uid{-1};
    return uid;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for negative char values, which bytes
    // above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool MakeDir(const std::string& path) {
    // EEXIST also covers a file or link of that name, so success does not prove there is a
    // directory; the caller has to check.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Owned by us (or root, for a shared parent such as /tmp) and not a link.
bool IsOwnDirectory(const std::string& path, bool allowRoot) {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link fails the directory test even when it
    // points to a directory.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return st.st_uid == ::geteuid() || (allowRoot && st.st_uid == 0);
}

std::string ParentOf(const std::string& path) {
    // "/tmp/a" gives "/tmp", "/a" gives "/", and a name without a slash gives the current
    // directory.
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

wire::UniqueFd Connect(const std::string& handle) {
    sockaddr_un addr{};
    // The path must leave room for its terminating null, which the copy below includes.
    if (handle.size() >= sizeof(addr.sun_path)) return {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, handle.c_str(), handle.size() + 1);
    wire::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return {};
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        // Nobody listens any more: the window's process died without
        // cleaning up. Remove the socket so it does not slow later searches.
        struct stat st {};
        // errno is tested first, before lstat can overwrite it. Only a refused connection on a
        // socket of our own user leads to removal; other errors leave the path alone.
        if (errno == ECONNREFUSED && ::lstat(handle.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlink(handle.c_str());
        return {};
    }
    // The peer's user is checked before the caller can write anything to the connection.
    auto uid = wire::PeerUid(fd.Get());
    if (!uid || !IsTrustedPeerUid(*uid)) return {};
    return fd;
}

std::optional<wire::Reply> Exchange(const std::string& handle, const wire::Request& request,
                                    milliseconds timeout) {
    // The deadline is set before connecting, so time spent there is taken off what writing and
    // reading may use.
    auto deadline = steady_clock::now() + timeout;
    wire::UniqueFd fd = Connect(handle);
    if (!fd.Valid()) return std::nullopt;
    if (!wire::WriteAll(fd.Get(), wire::EncodeRequest(request), deadline)) return std::nullopt;
    return wire::ReadReply(fd.Get(), deadline);
}

std::vector<std::string> ListSockets(const std::string& folder) {
    std::vector<std::string> paths;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return paths;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        // The length test leaves out a file named just ".sock".
        if (name.size() > 5 && name.substr(name.size() - 5) == ".sock")
            paths.push_back(folder + "/" + std::string(name));
    }
    ::closedir(dir);
    return paths;
}

}  // namespace

std::optional<int64_t> WindowInfo::Prop(std::string_view name) const {
    for (const auto& [key, value] : props)
        if (EqualNoCase(key, name)) return value;
    return std::nullopt;
}

std::string WindowRegistryFolder() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* dir = std::getenv("STELMAR_WINDOW_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/stelmar/windows";
    return "/tmp/stelmar-" + std::to_string(::geteuid()) + "/windows";
}

bool EnsureWindowRegistryFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Creates each parent in turn, starting past a leading slash: for "/run/a/b" these are "/run"
    // and "/run/a". Results are ignored because existing system folders may refuse us; the checks
    // afterwards decide.
    for (size_t pos = folder.find('/', 1); pos != std::string::npos;
         pos = folder.find('/', pos + 1))
        MakeDir(folder.substr(0, pos));
    MakeDir(folder);
    // The folder itself must be ours, while its parent may also belong to root.
    if (!IsOwnDirectory(folder, false) || !IsOwnDirectory(ParentOf(folder), true)) return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return false;
    // Any group or other permission bit triggers the chmod: mode 0755 leaves 055 under the mask
    // and is narrowed to 0700.
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

void SetTrustedPeerUid(std::optional<uid_t> uid) {
    TrustedUid() = uid ? static_cast<int64_t>(*uid) : -1;
}

bool IsTrustedPeerUid(uid_t uid) {
    return uid == ::geteuid() || static_cast<int64_t>(uid) == TrustedUid().load();
}

uint32_t RegisterWindowMessage(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        // Upper-casing each byte before hashing makes names that differ only in case give the same
        // id. Processes must agree on this calculation, or their messages no longer match.
        hash ^= static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    // The remainder is at most 0x3FFF, which keeps the id within 0xC000..0xFFFF. Different names
    // can share an id.
    return 0xC000u + hash % 0x4000u;
}

std::optional<WindowInfo> QueryWindow(const std::string& handle, milliseconds timeout) {
    wire::Request request;
    request.kind = wire::RequestKind::Info;
    auto reply = Exchange(handle, request, timeout);
    if (!reply || reply->status != wire::ReplyStatus::Ok) return std::nullopt;
    auto data = wire::DecodeInfo(reply->data);
    if (!data) return std::nullopt;
    WindowInfo info;
    info.handle = handle;
    info.pid = data->pid;
    info.showState = static_cast<ShowState>(data->showState);
    info.title = std::move(data->title);
    info.props = std::move(data->props);
    return info;
}

std::vector<WindowInfo> EnumWindows(milliseconds timeout) {
    std::vector<WindowInfo> windows;
    // Windows are asked one after another, each with the full time-out, so five silent ones at
    // 1000 ms can hold the caller for about five seconds. Those that give no valid answer are left
    // out.
    for (const auto& path : ListSockets(WindowRegistryFolder()))
        if (auto info = QueryWindow(path, timeout)) windows.push_back(std::move(*info));
    return windows;
}

std::optional<WindowInfo> FindWindowIf(const std::function<bool(const WindowInfo&)>& match,
                                       milliseconds timeout) {
    for (const auto& path : ListSockets(WindowRegistryFolder())) {
        auto info = QueryWindow(path, timeout);
        // The search ends at the first match, in the order readdir lists the folder, which is not
        // sorted.
        if (info && match(*info)) return info;
    }
    return std::nullopt;
}

std::optional<WindowInfo> FindWindowByTitleText(std::string_view text, milliseconds timeout) {
    return FindWindowIf(
        [text](const WindowInfo& w) { return w.title.find(text) != std::string::npos; }, timeout);
}

std::optional<WindowInfo> FindWindowByProperty(std::string_view name, int64_t value,
                                               milliseconds timeout) {
    // A missing property is an empty optional and equals no value, so searching for 0 does not
    // match windows that lack the property.
    return FindWindowIf([name, value](const WindowInfo& w) { return w.Prop(name) == value; },
                        timeout);
}

std::optional<int64_t> SendWindowMessage(const std::string& handle, const WindowMessage& message,
                                         milliseconds timeout) {
    std::optional<int64_t> result;
    // When this returns true its result is final, even an empty one, and no socket is used. The
    // payload limit below therefore applies only to messages that go over the wire.
    if (WindowRegistryEntry::TrySendDirect(handle, message, result)) return result;
    if (message.payload.size() > wire::kMaxPayload) return std::nullopt;
    wire::Request request;
    request.kind = wire::RequestKind::Send;
    request.msg = message.msg;
    request.wParam = message.wParam;
    request.lParam = message.lParam;
    request.payload = message.payload;
    auto reply = Exchange(handle, request, timeout);
    if (!reply || reply->status != wire::ReplyStatus::Ok) return std::nullopt;
    // On this path the caller's string is written only after an Ok reply; after a failure it keeps
    // its old text.
    if (message.replyText) *message.replyText = std::move(reply->data);
    return reply->result;
}

}  // namespace platform
