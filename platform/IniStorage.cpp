#include "platform/IniStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

// Every write renames a new file into place, so a change of inode, size or
// modification time tells that the file changed (also when another process
// wrote it).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};

    static FileIdentity Of(const struct stat& st) {
        return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

class ParsedFileCache {
public:
    std::shared_ptr<const IniDocument> Get(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::make_shared<const IniDocument>();
        const FileIdentity id = FileIdentity::Of(st);
        {
            std::lock_guard lock(mutex_);
            const auto it = entries_.find(path);
            if (it != entries_.end() && it->second.id == id) return it->second.document;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::make_shared<const IniDocument>();
        auto document = std::make_shared<const IniDocument>(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        // Keep it only when the file did not change while it was read.
        struct stat after {};
        if (::stat(path.c_str(), &after) == 0 && FileIdentity::Of(after) == id) {
            Put(path, id, document);
        }
        return document;
    }

    // What this process just wrote becomes the cached text at once, so a run
    // of writes never re-reads the file and never sees an older version.
    void Put(const std::string& path, const FileIdentity& id,
             std::shared_ptr<const IniDocument> document) {
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kMaxFiles) entries_.clear();
        entries_[path] = Entry{id, std::move(document)};
    }

private:
    static constexpr size_t kMaxFiles = 64;
    struct Entry {
        FileIdentity id;
        std::shared_ptr<const IniDocument> document;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

ParsedFileCache& Cache() {
    static ParsedFileCache cache;
    return cache;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A new file beside the target. Its mode is given here, never by changing the
// process umask, which other threads creating files at the same moment would
// see: a new target gets 0666 less the umask from open, a replaced one its
// old mode.
int CreateTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    struct stat st {};
    const bool replacing = ::stat(path.c_str(), &st) == 0;
    const mode_t createMode = replacing ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // left by a process that was killed
            return -1;
        }
        if (replacing && ::fchmod(fd, st.st_mode & 07777) != 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return -1;
        }
        return fd;
    }
    return -1;
}

// The folder's entry of the renamed file reaches the disk. Some file systems
// cannot sync a folder; the file itself is in place then all the same.
void SyncFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::shared_ptr<const IniDocument> LoadIniDocument(const std::string& path) {
    return Cache().Get(path);
}

std::shared_ptr<const IniDocument> StoreIniDocument(const std::string& path,
                                                    const IniDocument& document, IniFlush flush) {
    std::string data = document.Text();
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) return nullptr;
    bool ok = WriteAll(fd, data);
    if (flush == IniFlush::ToDisk) ok = ok && ::fsync(fd) == 0;
    // The identity the file will have once renamed into place.
    struct stat own {};
    ok = ok && ::fstat(fd, &own) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return nullptr;
    }
    if (flush == IniFlush::ToDisk) SyncFolderOf(path);
    auto written = std::make_shared<const IniDocument>(std::move(data));
    Cache().Put(path, FileIdentity::Of(own), written);
    return written;
}

std::mutex& IniWriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace platform
