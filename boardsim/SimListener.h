#pragma once

// A listening local socket: hands every connection of our own user to a
// handler on the accept thread until it is stopped. Stopping removes the
// socket file first, so nobody can connect while it goes down.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace boardsim {

class SimListener {
public:
    // Takes over the connected socket.
    using Handler = std::function<void(int fd)>;

    SimListener() = default;
    ~SimListener();
    SimListener(const SimListener&) = delete;
    SimListener& operator=(const SimListener&) = delete;

    // False when the path is served by someone else or cannot be bound.
    bool Start(const std::string& path, Handler handler);
    void Stop();
    bool IsRunning() const { return m_running; }

private:
    void AcceptLoop();

    std::string m_path;
    Handler m_handler;
    int m_listenFd = -1;
    int m_wakeFd[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

}  // namespace boardsim
