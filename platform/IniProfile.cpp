#include "platform/IniProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <memory>
#include <unordered_map>

#include "platform/TextUtil.h"

namespace platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the file as the reader sees it.
struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string_view name;   // trimmed section or key name
    std::string_view value;  // trimmed value of a key
};

IniLine ParseLine(std::string_view raw) {
    IniLine line;
    const std::string_view text = TrimBlanks(raw);
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        line.kind = IniLine::Kind::Section;
        const auto close = text.find(']');
        line.name = TrimBlanks(
            text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
    line.kind = IniLine::Kind::Key;
    const auto eq = text.find('=');
    line.name = TrimBlanks(text.substr(0, eq));
    if (eq != std::string_view::npos) line.value = TrimBlanks(text.substr(eq + 1));
    return line;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The file's text split into lines without their line ends.
struct IniText {
    bool exists = false;
    bool bom = false;
    std::string content;
    std::vector<std::string_view> lines;

    IniText() = default;
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    explicit IniText(std::string data) : exists(true), content(std::move(data)) {
        std::string_view rest(content);
        if (rest.substr(0, kBom.size()) == kBom) {
            bom = true;
            rest.remove_prefix(kBom.size());
        }
        while (!rest.empty()) {
            auto nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        BuildIndex();
    }

    // Header line of the first section of each name, and the line of the
    // first key of each name within it: a read costs no scan of the file.
    std::unordered_map<std::string, long> sectionIndex;
    std::unordered_map<std::string, long> keyIndex;  // "<section>\n<key>", folded

    static std::string Fold(std::string_view name) {
        std::string folded(TrimBlanks(name));
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return folded;
    }

    void BuildIndex() {
        std::string current;
        bool inFirst = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const IniLine line = ParseLine(lines[i]);
            if (line.kind == IniLine::Kind::Section) {
                current = Fold(line.name);
                inFirst = sectionIndex.emplace(current, static_cast<long>(i)).second;
            } else if (line.kind == IniLine::Kind::Key && inFirst) {
                keyIndex.emplace(current + '\n' + Fold(line.name), static_cast<long>(i));
            }
        }
    }

    // Index of the section's header line, or -1.
    long FindSection(std::string_view section) const {
        const auto it = sectionIndex.find(Fold(section));
        return it == sectionIndex.end() ? -1 : it->second;
    }

    // One past the last line of the section that starts at header.
    size_t SectionEnd(long header) const {
        size_t i = static_cast<size_t>(header) + 1;
        while (i < lines.size() && ParseLine(lines[i]).kind != IniLine::Kind::Section) ++i;
        return i;
    }

    // Index of the key's line within the section found by FindSection, or -1.
    long FindKey(long header, std::string_view key) const {
        const IniLine head = ParseLine(lines[static_cast<size_t>(header)]);
        const auto it = keyIndex.find(Fold(head.name) + '\n' + Fold(key));
        return it == keyIndex.end() ? -1 : it->second;
    }
};

// Parsed files, kept while the file on disk is the same one: every write
// renames a new file into place, so a change of inode, size or modification
// time tells that the file changed (also when another process wrote it).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

class ParsedFileCache {
public:
    std::shared_ptr<const IniText> Get(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::make_shared<const IniText>();
        const FileIdentity id{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
        {
            std::lock_guard lock(mutex_);
            const auto it = entries_.find(path);
            if (it != entries_.end() && it->second.id == id) return it->second.text;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::make_shared<const IniText>();
        auto text = std::make_shared<const IniText>(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        // Keep it only when the file did not change while it was read.
        struct stat after {};
        if (::stat(path.c_str(), &after) == 0 &&
            FileIdentity{after.st_dev, after.st_ino, after.st_size, after.st_mtim} == id) {
            std::lock_guard lock(mutex_);
            if (entries_.size() >= kMaxFiles) entries_.clear();
            entries_[path] = Entry{id, text};
        }
        return text;
    }

    // What this process just wrote becomes the cached text at once, so a run
    // of writes never re-reads the file and never sees an older version.
    void Put(const std::string& path, const FileIdentity& id, std::string data) {
        auto text = std::make_shared<const IniText>(std::move(data));
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kMaxFiles) entries_.clear();
        entries_[path] = Entry{id, std::move(text)};
    }

private:
    static constexpr size_t kMaxFiles = 64;
    struct Entry {
        FileIdentity id;
        std::shared_ptr<const IniText> text;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

ParsedFileCache& Cache() {
    static ParsedFileCache cache;
    return cache;
}

std::shared_ptr<const IniText> ReadText(const std::string& path) { return Cache().Get(path); }

// Writers in this process take turns, so that two read-modify-write cycles on
// one file never lose each other's change.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view section) {
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
    const std::string_view name = TrimBlanks(key);
    return !name.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

// Writes the text to a temporary file beside the target and renames it over
// the target: readers see the old file or the new one, never a part.
bool ReplaceFile(const std::string& path, const std::string& data, FileIdentity& written) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0;
    // The identity the file will have once renamed into place.
    struct stat own {};
    ok = ok && ::fstat(fd, &own) == 0;
    written = FileIdentity{own.st_dev, own.st_ino, own.st_size, own.st_mtim};
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string Join(const IniText& text, const std::vector<std::string>& lines) {
    std::string out;
    out.reserve(text.content.size() + 64);
    if (text.bom) out += kBom;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> CopyLines(const IniText& text) {
    return std::vector<std::string>(text.lines.begin(), text.lines.end());
}

// Rewrites the file unless nothing changed.
bool Store(const std::string& path, const IniText& text, const std::vector<std::string>& lines) {
    std::string data = Join(text, lines);
    if (text.exists && data == text.content) return true;
    FileIdentity written;
    if (!ReplaceFile(path, data, written)) return false;
    Cache().Put(path, written, std::move(data));
    return true;
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(TrimBlanks(key));
    line += '=';
    line += value;
    return line;
}

}  // namespace

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    const long header = text.FindSection(section);
    if (header < 0) return std::nullopt;
    const long line = text.FindKey(header, key);
    if (line < 0) return std::nullopt;
    return std::string(Unquote(ParseLine(text.lines[static_cast<size_t>(line)]).value));
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value)) return false;
    std::lock_guard lock(WriteMutex());
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    std::vector<std::string> lines = CopyLines(text);
    const long header = text.FindSection(section);
    if (header < 0) {
        if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
        // Appended piece by piece: GCC 12 at -O2 warns wrongly (-Wrestrict)
        // about a literal + temporary string.
        std::string header = "[";
        header += TrimBlanks(section);
        header += ']';
        lines.push_back(std::move(header));
        lines.push_back(KeyLine(key, value));
        return Store(path, text, lines);
    }
    const long found = text.FindKey(header, key);
    if (found >= 0) {
        const IniLine old = ParseLine(text.lines[static_cast<size_t>(found)]);
        lines[static_cast<size_t>(found)] = KeyLine(old.name, value);
        return Store(path, text, lines);
    }
    // After the section's last non-blank line, so blank separators stay last.
    size_t at = text.SectionEnd(header);
    while (at > static_cast<size_t>(header) + 1 && TrimBlanks(text.lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<long>(at), KeyLine(key, value));
    return Store(path, text, lines);
}

bool EraseIniKey(const std::string& path, std::string_view section, std::string_view key) {
    std::lock_guard lock(WriteMutex());
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    const long header = text.FindSection(section);
    if (header < 0) return true;
    const long found = text.FindKey(header, key);
    if (found < 0) return true;
    std::vector<std::string> lines = CopyLines(text);
    lines.erase(lines.begin() + found);
    return Store(path, text, lines);
}

bool EraseIniSection(const std::string& path, std::string_view section) {
    std::lock_guard lock(WriteMutex());
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    const std::string_view wanted = TrimBlanks(section);
    std::vector<std::string> lines;
    bool skipping = false;
    bool changed = false;
    // Every section of the name goes, so that none shows through afterwards.
    for (const std::string_view raw : text.lines) {
        const IniLine line = ParseLine(raw);
        if (line.kind == IniLine::Kind::Section) skipping = EqualsNoCase(line.name, wanted);
        if (skipping) {
            changed = true;
            continue;
        }
        lines.emplace_back(raw);
    }
    if (!changed) return true;
    return Store(path, text, lines);
}

std::vector<std::string> ReadIniSectionNames(const std::string& path) {
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    std::vector<std::string> names;
    for (const std::string_view raw : text.lines) {
        const IniLine line = ParseLine(raw);
        if (line.kind == IniLine::Kind::Section) names.emplace_back(line.name);
    }
    return names;
}

std::vector<std::string> ReadIniKeyNames(const std::string& path, std::string_view section) {
    const auto shared = ReadText(path);
    const IniText& text = *shared;
    std::vector<std::string> names;
    const long header = text.FindSection(section);
    if (header < 0) return names;
    const size_t end = text.SectionEnd(header);
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        const IniLine line = ParseLine(text.lines[i]);
        if (line.kind == IniLine::Kind::Key) names.emplace_back(line.name);
    }
    return names;
}

}  // namespace platform
