#pragma once

// The history as the tests read it back: the fields of the month's last
// line, '>' between them.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"

namespace stelmar_test {

inline std::vector<std::string> LastHistoryLine() {
    std::ifstream in(HistoryMonthFile::PathFor(HistoryTime::Now()), std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line != "\r") last = line;
    if (!last.empty() && last.back() == '\r') last.pop_back();
    std::vector<std::string> fields;
    std::stringstream parts(last);
    for (std::string field; std::getline(parts, field, '>');) fields.push_back(field);
    return fields;
}

}  // namespace stelmar_test
