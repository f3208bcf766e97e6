#pragma once

// One top-level window's place in the window registry (WindowRegistry.h):
// it listens on its own socket in the registry folder, tells its title,
// properties and show state to whoever asks, and hands messages sent to it to
// its handler. Questions about title and properties are answered by the
// entry's own thread, so a busy window can still be found; messages go to
// the handler through the dispatcher, which the GUI side points at its UI
// thread.

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/WindowRegistry.h"

namespace platform {

class WindowRegistryEntry {
public:
    using Handler = std::function<int64_t(const WindowMessage&)>;

    // Where handlers run. Without `post` they run on the entry's own thread;
    // `onOwnerThread` tells whether the caller already is on the thread that
    // `post` delivers to (a send from there is then a direct call, as a
    // window sending to itself always was).
    struct Dispatcher {
        std::function<void(std::function<void()>)> post;
        std::function<bool()> onOwnerThread;
    };

    explicit WindowRegistryEntry(std::string title = {}, Dispatcher dispatcher = {});
    ~WindowRegistryEntry();
    WindowRegistryEntry(const WindowRegistryEntry&) = delete;
    WindowRegistryEntry& operator=(const WindowRegistryEntry&) = delete;

    // False when the registry folder or the socket could not be made.
    bool IsOpen() const { return !handle_.empty(); }
    const std::string& Handle() const { return handle_; }

    void SetTitle(std::string title);
    std::string Title() const;
    void SetProp(const std::string& name, int64_t value);
    void RemoveProp(const std::string& name);
    std::optional<int64_t> GetProp(const std::string& name) const;
    void SetShowState(ShowState state);
    void SetHandler(Handler handler);

    // A send to a window of this process made on the window's own thread:
    // the handler is called at once. False when `handle` is no such window.
    static bool TrySendDirect(const std::string& handle, const WindowMessage& message,
                              std::optional<int64_t>& result);

    struct State;

private:
    void Serve();
    void StopServing();

    std::shared_ptr<State> state_;
    std::string handle_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::thread server_;
};

}  // namespace platform
