/*
 * Keeps an INI text as a list of lines and edits single lines, so that comments, blank lines and
 * unknown content survive a save. The constructor splits the text and BuildIndex maps folded
 * section and key names to line numbers, which Read and Write use for their lookups. Whatever adds
 * or removes lines must bring both maps along: Write adjusts them in place, the erasing methods
 * rebuild them. When a section or key occurs twice, the first one answers a lookup. Text joins the
 * lines again, and Changed compares the result with the text first loaded.
 */
#include "platform/IniDocument.h"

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

// The names and value in the result are views into raw, so they hold only while that line is
// neither changed nor destroyed.
IniLine ParseLine(std::string_view raw) {
    IniLine line;
    const std::string_view text = TrimBlanks(raw);
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        line.kind = IniLine::Kind::Section;
        const auto close = text.find(']');
        // For "[Main]" the bracket closes at 5, so 4 characters from position 1 give "Main".
        // Without a closing bracket the rest of the line is the name, and text after the bracket
        // is ignored.
        line.name = TrimBlanks(
            text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
    line.kind = IniLine::Kind::Key;
    const auto eq = text.find('=');
    // A line without '=' is still a key: the whole line is its name and its value is empty.
    line.name = TrimBlanks(text.substr(0, eq));
    if (eq != std::string_view::npos) line.value = TrimBlanks(text.substr(eq + 1));
    return line;
}

// Strips one matching pair only; the length check keeps a lone quote character from counting as
// both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string Fold(std::string_view name) {
    std::string folded(TrimBlanks(name));
    for (char& c : folded) c = AsciiLower(c);
    return folded;
}

std::string KeyIndexName(std::string_view section, std::string_view key) {
    // No line holds a '\n', since the text is split there and Write refuses it, so the separator
    // keeps section "a" with key "bc" apart from "ab" with "c".
    return Fold(section) + '\n' + Fold(key);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view section) {
    // A ']' inside the name would end it early: "a]b" would be read back as "a".
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
    const std::string_view name = TrimBlanks(key);
    // Each refused form would parse as something else: '=' would split the name, a leading '['
    // would make a header and a leading ';' a comment.
    return !name.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(TrimBlanks(key));
    line += '=';
    line += value;
    return line;
}

}  // namespace

IniDocument::IniDocument(std::string content) : exists_(true), original_(std::move(content)) {
    std::string_view rest(original_);
    if (rest.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        rest.remove_prefix(kBom.size());
    }
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        // The last line had no line end. A text that does end in '\n' leaves rest empty instead,
        // so "a\nb\n" gives two lines, not three.
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    BuildIndex();
}

void IniDocument::BuildIndex() {
    sectionIndex_.clear();
    keyIndex_.clear();
    std::string current;
    bool inFirst = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const IniLine line = ParseLine(lines_[i]);
        if (line.kind == IniLine::Kind::Section) {
            current = Fold(line.name);
            // emplace fails for a repeated name, so the keys below a second header of that name
            // stay out of the index. Keys above the first header are left out as well, as inFirst
            // starts false.
            inFirst = sectionIndex_.emplace(current, static_cast<long>(i)).second;
        } else if (line.kind == IniLine::Kind::Key && inFirst) {
            // Of two lines with the same key the first stays indexed, since emplace does not
            // overwrite.
            keyIndex_.emplace(current + '\n' + Fold(line.name), static_cast<long>(i));
        }
    }
}

long IniDocument::FindSection(std::string_view section) const {
    const auto it = sectionIndex_.find(Fold(section));
    return it == sectionIndex_.end() ? -1 : it->second;
}

// The header must be a line number that FindSection found, not its -1.
long IniDocument::FindKey(long header, std::string_view key) const {
    const IniLine head = ParseLine(lines_[static_cast<size_t>(header)]);
    const auto it = keyIndex_.find(KeyIndexName(head.name, key));
    return it == keyIndex_.end() ? -1 : it->second;
}

// Gives the line number of the next header, or the line count when the section is the last.
size_t IniDocument::SectionEnd(long header) const {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines_.size() && ParseLine(lines_[i]).kind != IniLine::Kind::Section) ++i;
    return i;
}

// Lines below the new one move down; the index follows them without a rescan,
// so that a save adding many keys stays linear.
void IniDocument::InsertLine(size_t at, std::string line) {
    lines_.insert(lines_.begin() + static_cast<long>(at), std::move(line));
    const long from = static_cast<long>(at);
    for (auto& entry : sectionIndex_) {
        // An entry at the insertion point itself moves too: inserting at 4 turns 4 into 5 and
        // leaves 3 alone.
        if (entry.second >= from) ++entry.second;
    }
    for (auto& entry : keyIndex_) {
        if (entry.second >= from) ++entry.second;
    }
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
    const long header = FindSection(section);
    if (header < 0) return std::nullopt;
    const long line = FindKey(header, key);
    if (line < 0) return std::nullopt;
    // Quotes come off only here; the stored line keeps them, so an untouched value is saved as it
    // was.
    return std::string(Unquote(ParseLine(lines_[static_cast<size_t>(line)]).value));
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const std::string& raw : lines_) {
        const IniLine line = ParseLine(raw);
        if (line.kind == IniLine::Kind::Section) names.emplace_back(line.name);
    }
    return names;
}

// Lists names as spelled in the file, repeated keys included, but only from the first section of
// that name.
std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const long header = FindSection(section);
    if (header < 0) return names;
    const size_t end = SectionEnd(header);
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        const IniLine line = ParseLine(lines_[i]);
        if (line.kind == IniLine::Kind::Key) names.emplace_back(line.name);
    }
    return names;
}

bool IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before anything is touched, so a refused write leaves the document as it was.
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value)) return false;
    const long header = FindSection(section);
    if (header < 0) {
        if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) lines_.emplace_back();
        sectionIndex_.emplace(Fold(section), static_cast<long>(lines_.size()));
        std::string header(1, '[');
        header += TrimBlanks(section);
        header += ']';
        lines_.push_back(std::move(header));
        keyIndex_.emplace(KeyIndexName(section, key), static_cast<long>(lines_.size()));
        lines_.push_back(KeyLine(key, value));
        return true;
    }
    const long found = FindKey(header, key);
    if (found >= 0) {
        std::string& line = lines_[static_cast<size_t>(found)];
        // Keeps the key's spelling from the file. KeyLine builds a new string before the
        // assignment, so the name viewed inside the old line is still valid while it is copied.
        line = KeyLine(ParseLine(line).name, value);
        return true;
    }
    // After the section's last non-blank line, so blank separators stay last.
    size_t at = SectionEnd(header);
    while (at > static_cast<size_t>(header) + 1 && TrimBlanks(lines_[at - 1]).empty()) --at;
    const std::string indexName =
        KeyIndexName(ParseLine(lines_[static_cast<size_t>(header)]).name, key);
    InsertLine(at, KeyLine(key, value));
    // Entered after InsertLine, which would otherwise shift this new entry one line too far.
    keyIndex_.emplace(indexName, static_cast<long>(at));
    return true;
}

void IniDocument::EraseKey(std::string_view section, std::string_view key) {
    const std::string_view wantedSection = TrimBlanks(section);
    const std::string_view wantedKey = TrimBlanks(key);
    bool inSection = false;
    bool changed = false;
    std::vector<std::string> kept;
    kept.reserve(lines_.size());
    // A second line of the key would be read once the first is gone.
    for (std::string& raw : lines_) {
        const IniLine line = ParseLine(raw);
        // Every header decides anew, so the key also goes from later sections of the same name,
        // which the index does not cover.
        if (line.kind == IniLine::Kind::Section) inSection = EqualsNoCase(line.name, wantedSection);
        if (inSection && line.kind == IniLine::Kind::Key && EqualsNoCase(line.name, wantedKey)) {
            changed = true;
            continue;
        }
        kept.push_back(std::move(raw));
    }
    // Needed even when nothing was erased, because the loop has moved the strings out of lines_.
    lines_ = std::move(kept);
    if (changed) BuildIndex();
}

void IniDocument::EraseSection(std::string_view section) {
    const std::string_view wanted = TrimBlanks(section);
    bool skipping = false;
    bool changed = false;
    std::vector<std::string> kept;
    kept.reserve(lines_.size());
    // Every section of the name goes, so that none shows through afterwards.
    for (std::string& raw : lines_) {
        const IniLine line = ParseLine(raw);
        if (line.kind == IniLine::Kind::Section) skipping = EqualsNoCase(line.name, wanted);
        // Drops the header and all lines up to the next header of another name, comments and
        // blanks included.
        if (skipping) {
            changed = true;
            continue;
        }
        kept.push_back(std::move(raw));
    }
    lines_ = std::move(kept);
    if (changed) BuildIndex();
}

std::string IniDocument::Text() const {
    size_t size = bom_ ? kBom.size() : 0;
    // Two more bytes per line for the "\r\n" that is added below.
    for (const std::string& line : lines_) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    if (bom_) out += kBom;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool IniDocument::Changed() const {
    // Without a loaded file there is no text to compare with, so any line at all counts as a
    // change.
    if (!exists_) return bom_ || !lines_.empty();
    return Text() != original_;
}

}  // namespace platform
