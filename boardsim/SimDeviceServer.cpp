#include "boardsim/SimDeviceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/DriverProtocol.h"
#include "platform/DriverSocket.h"

namespace boardsim {

namespace drv = platform::driver;

SimDeviceServer::SimDeviceServer(SimDriverTarget& target) : m_target(target) {}

SimDeviceServer::~SimDeviceServer() { Stop(); }

bool SimDeviceServer::Start(const std::string& path) {
    return m_listener.Start(path, [this](int fd) { AddConnection(fd); });
}

void SimDeviceServer::Stop() {
    if (!IsRunning()) return;
    m_listener.Stop();
    // No new handle can be opened now; the open ones are cut.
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

void SimDeviceServer::AddConnection(int fd) {
    drv::TuneForBulk(fd);
    ReapFinished();
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    Connection& ref = *connection;
    std::lock_guard lock(m_mutex);
    m_connections.push_back(std::move(connection));
    ref.thread = std::thread([this, &ref] { Serve(ref); });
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

namespace {

// Room the body and reply buffers of a handle start with. A request without
// a body or output (a read of nothing, say) may come first, and the targets
// are always handed real buffers, never null ones.
constexpr std::size_t kFirstBufferSize = 256;

}  // namespace

// A handle's request body or reply output: it only grows, at least
// doubling, and its bytes are left as they are (each request's are read or
// written over before they are used), so the megabytes of a print's data
// neither move nor get zeroed again request after request.
class SimDeviceServer::Buffer {
public:
    explicit Buffer(std::size_t size) { Reserve(size); }
    uint8_t* Data() { return m_bytes.get(); }
    void Reserve(std::size_t size) {
        if (size <= m_size) return;
        m_size = std::max(size, 2 * m_size);
        m_bytes = std::make_unique_for_overwrite<uint8_t[]>(m_size);
    }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    std::size_t m_size = 0;
};

// One open handle's state: its buffered input, and the replies not yet
// sent. Replies are held back while more requests are already buffered, so a
// batch of requests is answered with one write.
struct SimDeviceServer::Session {
    explicit Session(int socket)
        : fd(socket), reader(socket), body(kFirstBufferSize), reply(kFirstBufferSize) {}
    bool Flush() {
        if (pending.empty()) return true;
        iovec part{pending.data(), pending.size()};
        const bool ok = drv::SendAll(fd, &part, 1);
        pending.clear();
        return ok;
    }
    int fd;
    drv::DriverReader reader;
    Buffer body;
    Buffer reply;
    std::vector<uint8_t> pending;
};

void SimDeviceServer::Serve(Connection& connection) {
    Session session(connection.fd);
    while (Answer(session)) {
    }
    shutdown(connection.fd, SHUT_RDWR);
    connection.done = true;
}

namespace {

// Replies up to this size wait in the pending buffer; larger ones go out at
// once from where they are.
constexpr uint32_t kSmallReply = 4096;

}  // namespace

// Reads one request, lets the target answer it and queues or sends the
// reply; false when the connection is to end.
bool SimDeviceServer::Answer(Session& s) {
    drv::RequestHeader request;
    // Held replies go out before anything could make us wait.
    if (s.reader.Buffered() < sizeof request && !s.Flush()) return false;
    if (!s.reader.ReadExact(&request, sizeof request, drv::kReplySpinMicros)) return false;
    drv::ReplyHeader header;
    if (request.magic != drv::kMagic || request.version != drv::kVersion ||
        request.inLength > drv::kMaxBody || request.outLength > drv::kMaxBody) {
        header.status = EPROTO;
        iovec parts[2] = {{s.pending.data(), s.pending.size()}, {&header, sizeof header}};
        drv::SendAll(s.fd, parts, 2);
        return false;
    }
    s.body.Reserve(request.inLength);
    if (s.reader.Buffered() < request.inLength && !s.Flush()) return false;
    if (request.inLength > 0 && !s.reader.ReadExact(s.body.Data(), request.inLength, 0))
        return false;
    // Control and Read replies carry their output (none after an error); a
    // Write reply carries only the count taken.
    uint32_t length = 0;
    uint32_t bodyLength = 0;
    switch (static_cast<drv::Op>(request.op)) {
        case drv::Op::Control:
            s.reply.Reserve(request.outLength);
            header.status = m_target.Control(request.code, s.body.Data(), request.inLength,
                                             s.reply.Data(), request.outLength, &length);
            bodyLength = header.status == 0 ? std::min(length, request.outLength) : 0;
            header.length = bodyLength;
            break;
        case drv::Op::Read:
            s.reply.Reserve(request.outLength);
            header.status = m_target.Read(s.reply.Data(), request.outLength, &length);
            bodyLength = header.status == 0 ? std::min(length, request.outLength) : 0;
            header.length = bodyLength;
            break;
        case drv::Op::Write:
            header.status = m_target.Write(s.body.Data(), request.inLength, &length);
            header.length = length;
            break;
        default:
            header.status = EINVAL;
            break;
    }
    if (bodyLength > kSmallReply) {
        iovec parts[3] = {{s.pending.data(), s.pending.size()},
                          {&header, sizeof header},
                          {s.reply.Data(), bodyLength}};
        s.pending.clear();
        return drv::SendAll(s.fd, parts, 3);
    }
    const auto* h = reinterpret_cast<const uint8_t*>(&header);
    s.pending.insert(s.pending.end(), h, h + sizeof header);
    s.pending.insert(s.pending.end(), s.reply.Data(), s.reply.Data() + bodyLength);
    return s.reader.Buffered() >= sizeof request || s.Flush();
}

}  // namespace boardsim
