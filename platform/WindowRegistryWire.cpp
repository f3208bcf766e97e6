/*
 * Turns registry requests, replies and window information into little-endian bytes and back, and
 * moves them over sockets against a deadline. The encoders append fixed-width fields to a string,
 * and WriteAll sends such a string. On the way in, ReadRequest and ReadReply fetch a fixed-size
 * header, check it, and only then read as many payload bytes as it announces. DecodeInfo works on
 * bytes already in memory, through Reader. A layout change must be made in the encoder and its
 * reader together.
 */
#include "platform/WindowRegistryWire.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::wire {
namespace {

// Lowest byte first whatever the machine's own order: 0x0102 in 2 bytes goes out as 02 01. Bits
// above the given width are dropped.
void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Starts at the highest byte and shifts down to the lowest. The cast to uint8_t keeps a byte such
// as 0xFF from being sign-extended over the bits above it. The caller must make sure that `bytes`
// bytes exist from `at` on.
uint64_t GetLe(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(in[at + i]);
    return value;
}

// Reads consecutive little-endian fields out of a byte string.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool Take(uint64_t& value, int bytes) {
        // pos_ never passes the end, so this subtraction cannot wrap.
        if (in_.size() - pos_ < static_cast<size_t>(bytes)) return false;
        value = GetLe(in_, pos_, bytes);
        pos_ += bytes;
        return true;
    }
    bool TakeText(std::string& text) {
        uint64_t size = 0;
        // The announced size is compared with what is left, not added to pos_, so a huge size
        // cannot overflow the check.
        if (!Take(size, 4) || in_.size() - pos_ < size) return false;
        text.assign(in_.substr(pos_, size));
        pos_ += size;
        return true;
    }
    bool AtEnd() const { return pos_ == in_.size(); }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

void PutText(std::string& out, std::string_view text) {
    PutLe(out, text.size(), 4);
    out.append(text);
}

// Waits until the descriptor is ready for `events`; false on time-out.
bool WaitReady(int fd, short events, Deadline deadline) {
    // The time left is worked out anew each round, so an interrupting signal does not restart the
    // wait.
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Poll takes a negative time-out as no limit, so a passed deadline has to end here. With 0
        // left it still looks once without waiting.
        if (left.count() < 0) return false;
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

}  // namespace

// The fields before the payload add up to 4+2+2+4+4+8+8 = 32 bytes, which must stay equal to
// kRequestHeaderSize.
std::string EncodeRequest(const Request& request) {
    std::string out;
    PutLe(out, kMagic, 4);
    PutLe(out, kVersion, 2);
    PutLe(out, static_cast<uint16_t>(request.kind), 2);
    PutLe(out, request.msg, 4);
    PutLe(out, request.payload.size(), 4);
    PutLe(out, request.wParam, 8);
    PutLe(out, static_cast<uint64_t>(request.lParam), 8);
    out.append(request.payload);
    return out;
}

std::string EncodeReply(const Reply& reply) {
    std::string out;
    PutLe(out, kMagic, 4);
    PutLe(out, kVersion, 2);
    PutLe(out, static_cast<uint16_t>(reply.status), 2);
    PutLe(out, static_cast<uint64_t>(reply.result), 8);
    PutLe(out, reply.data.size(), 4);
    // Fills the header up to the 24 bytes of kReplyHeaderSize; ReadReply does not look at these
    // four.
    PutLe(out, 0, 4);
    out.append(reply.data);
    return out;
}

std::string EncodeInfo(const InfoData& info) {
    std::string out;
    PutLe(out, info.pid, 4);
    PutLe(out, info.showState, 4);
    PutText(out, info.title);
    PutLe(out, info.props.size(), 4);
    for (const auto& [name, value] : info.props) {
        PutText(out, name);
        PutLe(out, static_cast<uint64_t>(value), 8);
    }
    return out;
}

std::optional<InfoData> DecodeInfo(std::string_view data) {
    Reader in(data);
    InfoData info;
    uint64_t pid = 0, showState = 0, count = 0;
    if (!in.Take(pid, 4) || !in.Take(showState, 4) || !in.TakeText(info.title) ||
        !in.Take(count, 4))
        return std::nullopt;
    info.pid = static_cast<uint32_t>(pid);
    info.showState = static_cast<uint32_t>(showState);
    // A count larger than the data holds ends at the first field that cannot be taken. A name that
    // comes twice keeps its last value.
    for (uint64_t i = 0; i < count; ++i) {
        std::string name;
        uint64_t value = 0;
        if (!in.TakeText(name) || !in.Take(value, 8)) return std::nullopt;
        info.props[name] = static_cast<int64_t>(value);
    }
    // Bytes left over make the whole block invalid.
    if (!in.AtEnd()) return std::nullopt;
    return info;
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

// The caller takes over closing the descriptor; the destructor then finds -1 and does nothing.
int UniqueFd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool WriteAll(int fd, std::string_view bytes, Deadline deadline) {
    while (!bytes.empty()) {
        if (!WaitReady(fd, POLLOUT, deadline)) return false;
        // Without MSG_NOSIGNAL, a peer that has gone would raise SIGPIPE, which by default ends
        // the process. MSG_DONTWAIT keeps even a blocking descriptor from waiting past the
        // deadline.
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadExact(int fd, char* out, size_t size, Deadline deadline) {
    size_t got = 0;
    while (got < size) {
        if (!WaitReady(fd, POLLIN, deadline)) return false;
        ssize_t n = ::recv(fd, out + got, size - got, MSG_DONTWAIT);
        // The peer closed before all bytes came; what was read so far stays in `out`.
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

std::optional<Request> ReadRequest(int fd, Deadline deadline, ReplyStatus& status) {
    // Holds for each early return below except a wrong version, and so also for a time-out or a
    // closed connection.
    status = ReplyStatus::BadRequest;
    std::string header(kRequestHeaderSize, '\0');
    if (!ReadExact(fd, header.data(), header.size(), deadline)) return std::nullopt;
    if (GetLe(header, 0, 4) != kMagic) return std::nullopt;
    if (GetLe(header, 4, 2) != kVersion) {
        status = ReplyStatus::BadVersion;
        return std::nullopt;
    }
    Request request;
    uint64_t kind = GetLe(header, 6, 2);
    // Checked before the cast, so a Request carries only a kind that has a name.
    if (kind != static_cast<uint16_t>(RequestKind::Info) &&
        kind != static_cast<uint16_t>(RequestKind::Send))
        return std::nullopt;
    request.kind = static_cast<RequestKind>(kind);
    request.msg = static_cast<uint32_t>(GetLe(header, 8, 4));
    uint64_t size = GetLe(header, 12, 4);
    // Tested before the resize, so the sender cannot make this side allocate more than
    // kMaxPayload.
    if (size > kMaxPayload) return std::nullopt;
    request.wParam = GetLe(header, 16, 8);
    request.lParam = static_cast<int64_t>(GetLe(header, 24, 8));
    request.payload.resize(size);
    if (!ReadExact(fd, request.payload.data(), size, deadline)) return std::nullopt;
    status = ReplyStatus::Ok;
    return request;
}

std::optional<Reply> ReadReply(int fd, Deadline deadline) {
    std::string header(kReplyHeaderSize, '\0');
    if (!ReadExact(fd, header.data(), header.size(), deadline)) return std::nullopt;
    if (GetLe(header, 0, 4) != kMagic || GetLe(header, 4, 2) != kVersion) return std::nullopt;
    Reply reply;
    // Taken over unchecked, so the caller must look at it and may meet a number without a name in
    // ReplyStatus.
    reply.status = static_cast<ReplyStatus>(GetLe(header, 6, 2));
    reply.result = static_cast<int64_t>(GetLe(header, 8, 8));
    uint64_t size = GetLe(header, 16, 4);
    if (size > kMaxPayload) return std::nullopt;
    reply.data.resize(size);
    if (!ReadExact(fd, reply.data.data(), size, deadline)) return std::nullopt;
    return reply;
}

// The kernel supplies these credentials, not the peer's own messages.
std::optional<uid_t> PeerUid(int fd) {
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
    return cred.uid;
}

}  // namespace platform::wire
