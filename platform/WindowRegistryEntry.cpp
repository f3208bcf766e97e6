#include "platform/WindowRegistryEntry.h"

#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/WindowRegistryWire.h"

namespace platform {

struct WindowRegistryEntry::State {
    mutable std::mutex mutex;
    std::string title;
    std::map<std::string, int64_t> props;
    ShowState showState = ShowState::Hidden;
    Handler handler;
    Dispatcher dispatcher;
};

namespace {

using namespace std::chrono;

// How long a connected peer may take to send its request, and how long a
// reply may take to leave: the serving thread does not wait longer on one.
constexpr milliseconds kPeerTimeout{1000};

// The windows of this process, so that a window sending to itself needs no
// round trip through its own socket.
struct LocalWindows {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<WindowRegistryEntry::State>> byHandle;
};

LocalWindows& Locals() {
    static LocalWindows locals;
    return locals;
}

std::string NextSocketName() {
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 at -O2 warns wrongly (-Wrestrict) about
    // a literal + temporary string.
    std::string name = "w";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    name += ".sock";
    return name;
}

std::map<std::string, int64_t>::iterator FindProp(std::map<std::string, int64_t>& props,
                                                  const std::string& name) {
    for (auto it = props.begin(); it != props.end(); ++it)
        if (strcasecmp(it->first.c_str(), name.c_str()) == 0) return it;
    return props.end();
}

// The handler's result; its reply text goes where replyText points.
int64_t RunHandler(const std::shared_ptr<WindowRegistryEntry::State>& state, WindowMessage message,
                   wire::ReplyStatus& status, std::string* replyText) {
    WindowRegistryEntry::Handler handler;
    {
        std::lock_guard lock(state->mutex);
        handler = state->handler;
    }
    if (!handler) {
        status = wire::ReplyStatus::NoHandler;
        return 0;
    }
    status = wire::ReplyStatus::Ok;
    message.replyText = replyText;
    return handler(message);
}

void SendReply(int fd, const wire::Reply& reply) {
    wire::WriteAll(fd, wire::EncodeReply(reply), steady_clock::now() + kPeerTimeout);
}

wire::Reply InfoReply(const WindowRegistryEntry::State& state) {
    wire::InfoData info;
    info.pid = static_cast<uint32_t>(::getpid());
    {
        std::lock_guard lock(state.mutex);
        info.showState = static_cast<uint32_t>(state.showState);
        info.title = state.title;
        info.props = state.props;
    }
    wire::Reply reply;
    reply.data = wire::EncodeInfo(info);
    return reply;
}

int OpenListener(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Bound under a name the search does not list, and given its own name
    // only once it listens: a search that meets a socket refusing calls it
    // dead and removes it, which would hide a window still starting.
    const std::string starting = path + ".new";
    if (starting.size() >= sizeof(addr.sun_path)) return -1;
    std::memcpy(addr.sun_path, starting.c_str(), starting.size() + 1);
    wire::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid()) return -1;
    ::unlink(starting.c_str());  // left by an earlier process of the same pid
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) return -1;
    if (::listen(fd.Get(), 16) != 0 || ::rename(starting.c_str(), path.c_str()) != 0) {
        ::unlink(starting.c_str());
        return -1;
    }
    return fd.Release();
}

}  // namespace

WindowRegistryEntry::WindowRegistryEntry(std::string title, Dispatcher dispatcher)
    : state_(std::make_shared<State>()) {
    state_->title = std::move(title);
    state_->dispatcher = std::move(dispatcher);
    std::string folder = WindowRegistryFolder();
    if (!EnsureWindowRegistryFolder(folder)) return;
    std::string path = folder + "/" + NextSocketName();
    listenFd_ = OpenListener(path);
    if (listenFd_ < 0) return;
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        ::unlink(path.c_str());
        return;
    }
    handle_ = path;
    {
        std::lock_guard lock(Locals().mutex);
        Locals().byHandle[handle_] = state_;
    }
    server_ = std::thread([this] { Serve(); });
}

WindowRegistryEntry::~WindowRegistryEntry() { StopServing(); }

void WindowRegistryEntry::StopServing() {
    if (handle_.empty()) return;
    {
        std::lock_guard lock(Locals().mutex);
        Locals().byHandle.erase(handle_);
    }
    // Remove the name first, so nobody finds a window that no longer answers.
    ::unlink(handle_.c_str());
    char byte = 1;
    while (::write(wakeFds_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    if (server_.joinable()) server_.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    listenFd_ = -1;
    handle_.clear();
}

void WindowRegistryEntry::Serve() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        auto conn = std::make_shared<wire::UniqueFd>(
            ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!conn->Valid()) continue;

        wire::Reply reply;
        auto uid = wire::PeerUid(conn->Get());
        if (!uid || !IsTrustedPeerUid(*uid)) {
            reply.status = wire::ReplyStatus::Refused;
            SendReply(conn->Get(), reply);
            continue;
        }
        wire::ReplyStatus status;
        auto request = wire::ReadRequest(conn->Get(), steady_clock::now() + kPeerTimeout, status);
        if (!request) {
            reply.status = status;
            SendReply(conn->Get(), reply);
            continue;
        }
        if (request->kind == wire::RequestKind::Info) {
            SendReply(conn->Get(), InfoReply(*state_));
            continue;
        }
        WindowMessage message{request->msg, request->wParam, request->lParam,
                              std::move(request->payload)};
        std::weak_ptr<State> weak = state_;
        // The connection travels with the work: if the work is dropped
        // unrun, the sender sees the connection close instead of waiting.
        auto work = [weak, conn, message] {
            wire::Reply out;
            if (auto state = weak.lock())
                out.result = RunHandler(state, message, out.status, &out.data);
            else
                out.status = wire::ReplyStatus::NoHandler;
            // A longer text would make the whole reply unreadable.
            if (out.data.size() > wire::kMaxPayload) out.data.resize(wire::kMaxPayload);
            SendReply(conn->Get(), out);
        };
        if (state_->dispatcher.post)
            state_->dispatcher.post(std::move(work));
        else
            work();
    }
}

void WindowRegistryEntry::SetTitle(std::string title) {
    std::lock_guard lock(state_->mutex);
    state_->title = std::move(title);
}

std::string WindowRegistryEntry::Title() const {
    std::lock_guard lock(state_->mutex);
    return state_->title;
}

void WindowRegistryEntry::SetProp(const std::string& name, int64_t value) {
    std::lock_guard lock(state_->mutex);
    auto it = FindProp(state_->props, name);
    if (it != state_->props.end())
        it->second = value;
    else
        state_->props[name] = value;
}

void WindowRegistryEntry::RemoveProp(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    auto it = FindProp(state_->props, name);
    if (it != state_->props.end()) state_->props.erase(it);
}

std::optional<int64_t> WindowRegistryEntry::GetProp(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    auto it = FindProp(state_->props, name);
    if (it == state_->props.end()) return std::nullopt;
    return it->second;
}

void WindowRegistryEntry::SetShowState(ShowState state) {
    std::lock_guard lock(state_->mutex);
    state_->showState = state;
}

void WindowRegistryEntry::SetHandler(Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

bool WindowRegistryEntry::TrySendDirect(const std::string& handle, const WindowMessage& message,
                                        std::optional<int64_t>& result) {
    std::shared_ptr<State> state;
    {
        std::lock_guard lock(Locals().mutex);
        auto it = Locals().byHandle.find(handle);
        if (it == Locals().byHandle.end()) return false;
        state = it->second.lock();
    }
    if (!state || !state->dispatcher.onOwnerThread || !state->dispatcher.onOwnerThread())
        return false;
    wire::ReplyStatus status;
    int64_t value = RunHandler(state, message, status, message.replyText);
    result = status == wire::ReplyStatus::Ok ? std::optional<int64_t>(value) : std::nullopt;
    return true;
}

}  // namespace platform
