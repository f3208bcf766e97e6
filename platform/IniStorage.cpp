#include "platform/IniStorage.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "platform/SafeFileWrite.h"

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

}  // namespace

std::shared_ptr<const IniDocument> LoadIniDocument(const std::string& path) {
    return Cache().Get(path);
}

std::shared_ptr<const IniDocument> StoreIniDocument(const std::string& path,
                                                    const IniDocument& document, IniFlush flush) {
    std::string data = document.Text();
    // The identity the file will have once renamed into place.
    struct stat own {};
    if (!ReplaceFileWhole(path, data,
                          flush == IniFlush::ToDisk ? FileFlush::ToDisk : FileFlush::No, &own))
        return nullptr;
    auto written = std::make_shared<const IniDocument>(std::move(data));
    Cache().Put(path, FileIdentity::Of(own), written);
    return written;
}

std::mutex& IniWriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace platform
