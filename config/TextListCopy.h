#pragma once

// A copy of a list of texts, kept in one block, that tells whether a list
// still holds exactly these texts. The lookup cache keys its parsed lists on
// it: the store's lists are written directly by many hands, so only their
// content can tell that a parsed form is still right.

#include <cstddef>
#include <string>
#include <vector>

class TextListCopy {
public:
    explicit TextListCopy(const std::vector<std::string>& list);

    bool Matches(const std::vector<std::string>& list) const;

private:
    std::string m_text;               // the texts one after another
    std::vector<std::size_t> m_ends;  // end of each text in m_text
};
