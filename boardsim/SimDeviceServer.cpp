#include "boardsim/SimDeviceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/DriverProtocol.h"
#include "platform/DriverSocket.h"

namespace boardsim {

namespace drv = platform::driver;

SimDeviceServer::SimDeviceServer(SimDriverTarget& target) : m_target(target) {}

SimDeviceServer::~SimDeviceServer() { Stop(); }

bool SimDeviceServer::Start(const std::string& path) {
    if (IsRunning()) return true;
    if (pipe2(m_wakeFd, O_CLOEXEC) != 0) return false;
    m_listenFd = drv::ListenLocal(path);
    if (m_listenFd < 0) {
        close(m_wakeFd[0]);
        close(m_wakeFd[1]);
        m_wakeFd[0] = m_wakeFd[1] = -1;
        return false;
    }
    m_path = path;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void SimDeviceServer::Stop() {
    if (!IsRunning()) return;
    // The socket file goes first so that no new handle can be opened while
    // the old ones are cut.
    unlink(m_path.c_str());
    const char wake = 1;
    [[maybe_unused]] const auto n = write(m_wakeFd[1], &wake, 1);
    m_acceptThread.join();
    close(m_listenFd);
    m_listenFd = -1;
    close(m_wakeFd[0]);
    close(m_wakeFd[1]);
    m_wakeFd[0] = m_wakeFd[1] = -1;
    std::vector<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    for (auto& c : connections) shutdown(c->fd, SHUT_RDWR);
    for (auto& c : connections) {
        c->thread.join();
        close(c->fd);
    }
}

void SimDeviceServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // The device folder is private already; the peer check keeps another
        // user's process off the board even in a shared folder.
        if (!drv::PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        drv::TuneForBulk(fd);
        ReapFinished();
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection& ref = *connection;
        std::lock_guard lock(m_mutex);
        m_connections.push_back(std::move(connection));
        ref.thread = std::thread([this, &ref] { Serve(ref); });
    }
}

void SimDeviceServer::ReapFinished() {
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            close((*it)->fd);
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void SimDeviceServer::Serve(Connection& connection) {
    std::vector<uint8_t> body;
    std::vector<uint8_t> reply;
    while (Answer(connection.fd, body, reply)) {
    }
    shutdown(connection.fd, SHUT_RDWR);
    connection.done = true;
}

// Reads one request, lets the target answer it and sends the reply; false
// when the connection is to end.
bool SimDeviceServer::Answer(int fd, std::vector<uint8_t>& body, std::vector<uint8_t>& reply) {
    drv::RequestHeader request;
    if (!drv::RecvExact(fd, &request, sizeof request, drv::kReplySpinMicros)) return false;
    drv::ReplyHeader header;
    if (request.magic != drv::kMagic || request.version != drv::kVersion ||
        request.inLength > drv::kMaxBody || request.outLength > drv::kMaxBody) {
        header.status = EPROTO;
        iovec parts[1] = {{&header, sizeof header}};
        drv::SendAll(fd, parts, 1);
        return false;
    }
    if (body.size() < request.inLength) body.resize(request.inLength);
    if (request.inLength > 0 && !drv::RecvExact(fd, body.data(), request.inLength, 0)) return false;
    // Control and Read replies carry their output (none after an error); a
    // Write reply carries only the count taken.
    uint32_t length = 0;
    uint32_t bodyLength = 0;
    switch (static_cast<drv::Op>(request.op)) {
        case drv::Op::Control:
            if (reply.size() < request.outLength) reply.resize(request.outLength);
            header.status = m_target.Control(request.code, body.data(), request.inLength,
                                             reply.data(), request.outLength, &length);
            bodyLength = header.status == 0 ? std::min(length, request.outLength) : 0;
            header.length = bodyLength;
            break;
        case drv::Op::Read:
            if (reply.size() < request.outLength) reply.resize(request.outLength);
            header.status = m_target.Read(reply.data(), request.outLength, &length);
            bodyLength = header.status == 0 ? std::min(length, request.outLength) : 0;
            header.length = bodyLength;
            break;
        case drv::Op::Write:
            header.status = m_target.Write(body.data(), request.inLength, &length);
            header.length = length;
            break;
        default:
            header.status = EINVAL;
            break;
    }
    iovec parts[2] = {{&header, sizeof header}, {reply.data(), bodyLength}};
    return drv::SendAll(fd, parts, 2);
}

}  // namespace boardsim
