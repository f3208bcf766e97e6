#include "platform/DriverSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::driver {
namespace {

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// Connects whoever serves the path.
int ConnectAnyone(const std::string& path) {
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return -1;
    const int fd = NewSocket();
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The socket file gets its mode from the umask, which is the whole
// process's: another thread creating a file meanwhile must not lose its own
// mode, so the umask is never changed. The socket is bound in a new folder
// that only we may enter, made owner-only there and then renamed into
// place, so it is never reachable with a wider mode.
bool BindPrivately(int fd, const std::string& path) {
    std::string folder = FolderOf(path) + "/.XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return false;
    const std::string temporary = folder + "/s";
    sockaddr_un addr;
    bool bound = FillAddress(temporary, addr) &&
                 bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (bound) {
        bound = chmod(temporary.c_str(), S_IRUSR | S_IWUSR) == 0 &&
                rename(temporary.c_str(), path.c_str()) == 0;
        if (!bound) unlink(temporary.c_str());
    }
    rmdir(folder.c_str());
    return bound;
}

}  // namespace

int ConnectLocal(const std::string& path) {
    const int fd = ConnectAnyone(path);
    if (fd < 0) return -1;
    // Only a server of our own user may play the driver, whoever managed to
    // put a socket under this name.
    if (!PeerIsSameUser(fd)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int ListenLocal(const std::string& path) {
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return -1;
    const int probe = ConnectAnyone(path);
    if (probe >= 0) {  // a live server already serves this name
        close(probe);
        return -1;
    }
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path.c_str());
    const int fd = NewSocket();
    if (fd < 0) return -1;
    if (!BindPrivately(fd, path) || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == geteuid();
}

bool SendAll(int fd, iovec* parts, int count) {
    while (count > 0) {
        msghdr msg{};
        msg.msg_iov = parts;
        msg.msg_iovlen = static_cast<std::size_t>(count);
        const ssize_t sent = sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto left = static_cast<std::size_t>(sent);
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

bool RecvExact(int fd, void* buffer, std::size_t size, int spinMicros) {
    auto* out = static_cast<char*>(buffer);
    std::size_t got = 0;
    if (spinMicros > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicros);
        for (unsigned round = 0; got < size; ++round) {
            const ssize_t n = recv(fd, out + got, size - got, MSG_DONTWAIT);
            if (n > 0) {
                got += static_cast<std::size_t>(n);
                continue;
            }
            if (n == 0) return false;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            if ((round & 31u) == 31u && std::chrono::steady_clock::now() >= until) break;
        }
    }
    while (got < size) {
        const ssize_t n = recv(fd, out + got, size - got, MSG_WAITALL);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
    return true;
}

void TuneForBulk(int fd) {
    const int size = 4 << 20;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

void SetReceiveTimeout(int fd, int milliseconds) {
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

}  // namespace platform::driver
