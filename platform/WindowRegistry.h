#pragma once

// The per-user window registry: how the program's top-level windows find one
// another across processes (the single-instance check, the printer-driver
// plug-in finding the main window by its title and sending it driver-job
// steps).
//
// Every window that registers itself (WindowRegistryEntry) listens on one
// local stream socket in the registry folder:
//   STELMAR_WINDOW_DIR if set, else $XDG_RUNTIME_DIR/stelmar/windows, else
//   /tmp/stelmar-<uid>/windows; created with mode 0700 and refused when it
//   belongs to another user.
// A window is known by the path of its socket (its "handle"). Others list
// the folder, ask each socket who it is, and send it messages.
//
// Wire protocol, version 1. One request and one reply per connection; all
// integers little-endian.
//   request: u32 magic "STWR" (0x52575453) | u16 version (1) | u16 kind
//            (1 info, 2 send) | u32 message id | u32 payload length (at most
//            65536) | u64 wParam | i64 lParam | payload bytes
//   reply:   u32 magic | u16 version | u16 status (0 ok, 1 bad request,
//            2 refused, 3 no handler, 4 unsupported version) | i64 result |
//            u32 data length (at most 65536) | u32 reserved (0) | data bytes
//   info data: u32 pid | u32 show state | u32 length + title (UTF-8) |
//            u32 property count | per property: u32 length + name, i64 value
//   send data: the handler's reply text (UTF-8), empty when it gave none
// A send's reply carries the handler's result and comes only after the
// handler has returned, so a sender knows the step was done. The receiving
// side checks the sender's user id (SO_PEERCRED) before it reads anything:
// the same user, or the one other user set with SetTrustedPeerUid (the print
// queue's user, when the plug-in runs as that user). The sender checks the
// receiver's user the same way.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a window is shown, as the window reports it and as a show request asks.
enum class ShowState : uint32_t { Hidden = 0, Normal = 1, Minimized = 2, Maximized = 3 };

// Message ids below 0xC000 are the registry's own; ids from RegisterWindowMessage
// lie in 0xC000..0xFFFF.
// Show the window as wParam (a ShowState) says and bring it to the front
// unless it is hidden or minimised.
inline constexpr uint32_t kMsgShowWindow = 0x0005;
// Close the window as its close button does (it may refuse).
inline constexpr uint32_t kMsgClose = 0x0010;

struct WindowMessage {
    uint32_t msg = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    std::string payload;
    // The text that comes back with the result (a refusal's reason): the
    // sender points it at its string, the handler writes it there when it is
    // set (at most 65536 bytes travel; a sender in another process always
    // gets a place for it). Null: no text is taken. Never sent itself.
    std::string* replyText = nullptr;
};

struct WindowInfo {
    std::string handle;  // path of the window's socket
    uint32_t pid = 0;
    ShowState showState = ShowState::Hidden;
    std::string title;
    std::map<std::string, int64_t> props;

    // Property names are matched without regard to ASCII case.
    std::optional<int64_t> Prop(std::string_view name) const;
};

inline constexpr std::chrono::milliseconds kDefaultQueryTimeout{1000};

// The registry folder (re-read from the environment at every call).
std::string WindowRegistryFolder();
// Creates the folder with owner-only access; false when it cannot be made or
// belongs to another user.
bool EnsureWindowRegistryFolder(const std::string& folder);

// A user whose windows and senders are trusted beside our own (at most one).
void SetTrustedPeerUid(std::optional<uid_t> uid);
bool IsTrustedPeerUid(uid_t uid);

// The same name gives the same id in every process: names are compared
// without regard to case, as window-message names always were.
uint32_t RegisterWindowMessage(std::string_view name);

// Every registered window that answers. Sockets whose window died are removed.
std::vector<WindowInfo> EnumWindows(std::chrono::milliseconds timeout = kDefaultQueryTimeout);
std::optional<WindowInfo> FindWindowIf(const std::function<bool(const WindowInfo&)>& match,
                                       std::chrono::milliseconds timeout = kDefaultQueryTimeout);
// The first window whose title contains `text`.
std::optional<WindowInfo> FindWindowByTitleText(
    std::string_view text, std::chrono::milliseconds timeout = kDefaultQueryTimeout);
std::optional<WindowInfo> FindWindowByProperty(
    std::string_view name, int64_t value, std::chrono::milliseconds timeout = kDefaultQueryTimeout);
// Fresh title, properties and show state of one window.
std::optional<WindowInfo> QueryWindow(const std::string& handle,
                                      std::chrono::milliseconds timeout = kDefaultQueryTimeout);

// Sends a message and waits for the handler's result (and its reply text,
// where message.replyText points); nothing when the window is gone, refuses,
// has no handler or does not answer in time.
std::optional<int64_t> SendWindowMessage(const std::string& handle, const WindowMessage& message,
                                         std::chrono::milliseconds timeout);

}  // namespace platform
