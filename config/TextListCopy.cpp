/*
 * Joins the texts into one block and compares a list against it by lengths and bytes.
 */
#include "config/TextListCopy.h"

#include <cstring>

TextListCopy::TextListCopy(const std::vector<std::string>& list) {
    std::size_t size = 0;
    for (const std::string& text : list) size += text.size();
    m_text.reserve(size);
    m_ends.reserve(list.size());
    for (const std::string& text : list) {
        m_text += text;
        // The ends keep the borders that the block loses: "ab", "", "c" gives "abc" with ends 2,
        // 2, 3, so "a", "bc" does not match.
        m_ends.push_back(m_text.size());
    }
}

bool TextListCopy::Matches(const std::vector<std::string>& list) const {
    if (list.size() != m_ends.size()) return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t length = m_ends[i] - start;
        const std::string& text = list[i];
        if (text.size() != length || std::memcmp(text.data(), m_text.data() + start, length) != 0) {
            return false;
        }
        start = m_ends[i];
    }
    return true;
}
