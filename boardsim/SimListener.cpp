/*
 * Start binds the socket and launches one accept thread, which sleeps in poll on the listening
 * socket and on a pipe. Stop writes a byte to that pipe to end the thread, and closes the
 * descriptors only after the join, because the thread polls them until then. The handler must not
 * call Stop: it runs on the very thread that Stop joins.
 */
#include "boardsim/SimListener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DriverSocket.h"

namespace boardsim {

namespace drv = platform::driver;

SimListener::~SimListener() { Stop(); }

bool SimListener::Start(const std::string& path, Handler handler) {
    if (m_running) return true;
    if (pipe2(m_wakeFd, O_CLOEXEC) != 0) return false;
    m_listenFd = drv::ListenLocal(path);
    if (m_listenFd < 0) {
        close(m_wakeFd[0]);
        close(m_wakeFd[1]);
        m_wakeFd[0] = m_wakeFd[1] = -1;
        return false;
    }
    m_path = path;
    m_handler = std::move(handler);
    m_running = true;
    // Started last, since AcceptLoop uses the handler and both descriptors without a lock.
    m_thread = std::thread([this] { AcceptLoop(); });
    return true;
}

void SimListener::Stop() {
    if (!m_running) return;
    unlink(m_path.c_str());
    const char wake = 1;
    [[maybe_unused]] const auto n = write(m_wakeFd[1], &wake, 1);
    m_thread.join();
    close(m_listenFd);
    close(m_wakeFd[0]);
    close(m_wakeFd[1]);
    m_listenFd = -1;
    m_wakeFd[0] = m_wakeFd[1] = -1;
    m_running = false;
}

void SimListener::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listening socket, so a stop wins over connections still waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // The folder is private already; the peer check keeps another user's
        // process off the board even in a shared folder.
        if (!drv::PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        m_handler(fd);
    }
}

}  // namespace boardsim
