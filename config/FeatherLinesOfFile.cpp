/*
 * Holds the file's text and the lines made from it in one optional, so both are set and dropped
 * together.
 */
#include "config/FeatherLinesOfFile.h"

#include <utility>

void FeatherLinesOfFile::Replaced(std::string fileText, std::vector<int> kept) {
    m_kept = Kept{std::move(fileText), std::move(kept)};
}

void FeatherLinesOfFile::Forget() { m_kept.reset(); }

const std::string* FeatherLinesOfFile::TextToSave(const std::vector<int>& held) const {
    // Whole lists are compared, so a single changed, added or removed entry already gives nullptr.
    if (!m_kept || m_kept->lines != held) return nullptr;
    return &m_kept->fileText;
}
