/*
 * Wraps one POSIX descriptor whose flock lock keeps out other holders that also ask for the lock.
 * Open takes the lock without waiting, Read and Write loop until the whole request is served, and
 * Close or the destructor gives the lock up.
 */
#include "device/ui/ExclusiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

ExclusiveFile::~ExclusiveFile() { Close(); }

bool ExclusiveFile::Open(const std::string& path, Mode mode) {
    // Reopening drops the earlier file first, so its descriptor does not leak.
    Close();
    const int flags = mode == Mode::Read ? O_RDONLY : O_WRONLY | O_CREAT;
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, and with it the
    // lock.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The lock comes before the file is emptied, so a test that holds the
    // file keeps what it wrote.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (mode == Mode::Create && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void ExclusiveFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

long long ExclusiveFile::Read(uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(m_fd, buffer + done, size - done);
        // A signal interrupted the call before any byte moved, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool ExclusiveFile::Write(const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too; otherwise the loop could spin without progress.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

long long ExclusiveFile::Length() const {
    struct stat st {};
    return ::fstat(m_fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}
