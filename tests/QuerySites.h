#pragma once

// Every query of the board that a source folder makes: each ReplyWait its
// code declares, named by the file and the function it is in
// ("ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::OnGetXPosition").
// The no-answer sweeps of the dialog folders hold a table of these sites,
// each with the road the operator takes to it; the table is checked against
// what this scan finds, so a new query without a row (without a road that
// shows what the operator is told when no answer comes) fails its sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceCode.h"
#include "TestPaths.h"

namespace stelmar_test {

// The function a line at the left margin opens, by the name before its
// first parenthesis; empty for any other line.
inline std::string OpenedFunction(const std::string& line) {
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' ||
        line[0] == '}')
        return std::string();
    static const std::regex kName(R"(([A-Za-z_~][A-Za-z_0-9]*(::~?[A-Za-z_][A-Za-z_0-9]*)*)\s*\()");
    std::smatch m;
    if (!std::regex_search(line, m, kName)) return std::string();
    return m[1];
}

// The sites of the folders' (or files') .cpp sources, relative to the
// source tree, where the code matches `call`: each function once however many
// matches it holds.
inline std::set<std::string> CodeSites(const std::vector<std::string>& paths, const std::regex& call) {
    namespace fs = std::filesystem;
    const fs::path root = SourceDir();
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        if (fs::is_regular_file(root / p)) {
            files.push_back(root / p);
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / p))
            if (entry.is_regular_file() && entry.path().extension() == ".cpp") files.push_back(entry.path());
    }
    std::set<std::string> sites;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::istringstream lines(Code(buffer.str()));
        std::string line, function;
        while (std::getline(lines, line)) {
            const std::string opened = OpenedFunction(line);
            if (!opened.empty()) function = opened;
            if (std::regex_search(line, call))
                sites.insert(fs::relative(file, root).generic_string() + ":" + function);
        }
    }
    return sites;
}

// The sites of the folders' (or files') .cpp sources that declare a query
// of the board.
inline std::set<std::string> QuerySites(const std::vector<std::string>& paths) {
    static const std::regex kQuery(R"(\bReplyWait\s+[A-Za-z_][A-Za-z_0-9]*\s*[{(])");
    return CodeSites(paths, kQuery);
}

// The sweep's table against the scan: every site has a row, and every row
// a site.
inline void ExpectEverySiteHasARow(const std::set<std::string>& found, const std::set<std::string>& rows) {
    for (const std::string& site : found)
        EXPECT_TRUE(rows.count(site)) << site << ": a query with no road in the no-answer sweep";
    for (const std::string& row : rows)
        EXPECT_TRUE(found.count(row)) << row << ": a row of the sweep whose query is no longer there";
    EXPECT_FALSE(found.empty());
}

}  // namespace stelmar_test
