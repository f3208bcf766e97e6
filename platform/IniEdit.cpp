/*
 * Applies each edit to an in-memory copy of an INI file and also logs it, so that reads see it at
 * once and Commit can replay the log in order on a newer file. Rebase starts a fresh run: new
 * base, new copy, empty log.
 */
#include "platform/IniEdit.h"

namespace platform {

IniEdit::IniEdit(std::string path, IniFlush flush) : path_(std::move(path)), flush_(flush) {
    Rebase(LoadIniDocument(path_));
}

void IniEdit::Rebase(std::shared_ptr<const IniDocument> file) {
    // Holding the base keeps its address from being reused, which the pointer comparison in Commit
    // relies on.
    base_ = std::move(file);
    document_ = *base_;
    edits_.clear();
}

std::optional<std::string> IniEdit::Read(std::string_view section, std::string_view key) const {
    return document_.Read(section, key);
}

bool IniEdit::Write(std::string_view section, std::string_view key, std::string_view value) {
    if (!document_.Write(section, key, value)) return false;
    edits_.push_back(
        {Edit::Kind::Write, std::string(section), std::string(key), std::string(value)});
    return true;
}

void IniEdit::EraseKey(std::string_view section, std::string_view key) {
    document_.EraseKey(section, key);
    edits_.push_back({Edit::Kind::EraseKey, std::string(section), std::string(key), {}});
}

void IniEdit::EraseSection(std::string_view section) {
    document_.EraseSection(section);
    edits_.push_back({Edit::Kind::EraseSection, std::string(section), {}, {}});
}

void IniEdit::Apply(IniDocument& document, const Edit& edit) {
    switch (edit.kind) {
        case Edit::Kind::Write:
            document.Write(edit.section, edit.key, edit.value);
            break;
        case Edit::Kind::EraseKey:
            document.EraseKey(edit.section, edit.key);
            break;
        case Edit::Kind::EraseSection:
            document.EraseSection(edit.section);
            break;
    }
}

bool IniEdit::Commit() {
    // Without edits the disk is not consulted, so reads keep showing the old base.
    if (edits_.empty()) return true;
    // Held from load to store, so no other holder of this mutex can write in between.
    std::lock_guard lock(IniWriteMutex());
    std::shared_ptr<const IniDocument> file = LoadIniDocument(path_);
    // A missing file loads as a new object each time, so the edits are then replayed on an empty
    // document.
    if (file != base_) {
        document_ = *file;
        for (const Edit& edit : edits_) Apply(document_, edit);
    }
    if (!document_.Changed()) {
        Rebase(std::move(file));
        return true;
    }
    std::shared_ptr<const IniDocument> written = StoreIniDocument(path_, document_, flush_);
    const bool ok = written != nullptr;
    Rebase(ok ? std::move(written) : std::move(file));
    return ok;
}

}  // namespace platform
