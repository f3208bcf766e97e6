#pragma once

// Byte layout and socket plumbing of the window registry (see
// WindowRegistry.h for the protocol as a whole). Kept apart so that the
// client side and the serving side encode and decode with the same code.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::wire {

inline constexpr uint32_t kMagic = 0x52575453;  // "STWR" read as little-endian bytes
inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kRequestHeaderSize = 32;
inline constexpr size_t kReplyHeaderSize = 24;
inline constexpr uint32_t kMaxPayload = 64 * 1024;

enum class RequestKind : uint16_t { Info = 1, Send = 2 };

enum class ReplyStatus : uint16_t {
    Ok = 0,
    BadRequest = 1,
    Refused = 2,    // the sender's user is not trusted
    NoHandler = 3,  // the window has no handler or is being closed
    BadVersion = 4,
};

struct Request {
    RequestKind kind = RequestKind::Info;
    uint32_t msg = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    std::string payload;
};

struct Reply {
    ReplyStatus status = ReplyStatus::Ok;
    int64_t result = 0;
    std::string data;
};

// What a window tells about itself in answer to an Info request.
struct InfoData {
    uint32_t pid = 0;
    uint32_t showState = 0;
    std::string title;
    std::map<std::string, int64_t> props;
};

std::string EncodeRequest(const Request& request);
std::string EncodeReply(const Reply& reply);
std::string EncodeInfo(const InfoData& info);
std::optional<InfoData> DecodeInfo(std::string_view data);

// A file descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

using Deadline = std::chrono::steady_clock::time_point;

// Whole reads and writes that give up at the deadline or on end of stream.
bool WriteAll(int fd, std::string_view bytes, Deadline deadline);
bool ReadExact(int fd, char* out, size_t size, Deadline deadline);

// Reads a request; a header that does not parse leaves `status` telling why.
std::optional<Request> ReadRequest(int fd, Deadline deadline, ReplyStatus& status);
std::optional<Reply> ReadReply(int fd, Deadline deadline);

// The user id of the process at the other end of a connected socket.
std::optional<uid_t> PeerUid(int fd);

}  // namespace platform::wire
