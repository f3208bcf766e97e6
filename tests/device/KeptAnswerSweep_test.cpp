// A value the board answered that the program keeps past the function that
// asked for it (in a member, a global, a field of one) is kept as
// "answered, with its value" or "not answered": its type is std::optional
// or KeptAnswer, never a plain number whose 0 or -1 would stand both for an
// answer and for none (a carriage at 0 is at home). The sweep reads the
// program's sources, follows each answer's values (what a ReplyWait's
// Answer() gives and what the reply readers of the shell and the dialogs
// read out of it) through the locals and out-parameters of the function
// they are put in, and finds every store of them into a member or a global;
// each such member must be declared so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceCode.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;
using stelmar_test::SourceFile;

const std::vector<std::string> kProgram = {"platform", "config", "device", "engine", "jobs",
                                           "testprint", "tasks", "shell", "ui", "plugin"};

// Where an answer's values are read out of the board's answer.
const std::regex kAnswerRead(R"(\bAnswer\s*\(\s*\)|\bboard_reply::\w+|\bmachine_reply::\w+)");

struct Store {
    std::string file;
    int line;
    std::string target;  // the member or global as written
    std::string name;    // its last name, whose declaration is looked up
    std::string statement;
};

// A function's body and what lies between: a piece begins at every line
// that starts in its first column with anything but a closing brace or a
// preprocessor line, as the program's definitions do.
std::vector<std::pair<int, std::string>> Pieces(const std::string& code) {
    std::vector<std::pair<int, std::string>> pieces;
    std::istringstream lines(code);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const bool starts = !line.empty() && !std::isspace(static_cast<unsigned char>(line[0])) &&
                            line[0] != '}' && line[0] != '#';
        if (starts || pieces.empty()) pieces.push_back({number, ""});
        pieces.back().second += line + "\n";
    }
    return pieces;
}

// The position of the first plain assignment "=" outside parentheses and
// subscripts (a block's braces do not count), or npos.
std::size_t AssignmentAt(const std::string& s) {
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') depth = std::max(0, depth - 1);
        if (c != '=' || depth != 0) continue;
        const char before = i > 0 ? s[i - 1] : ' ';
        const char after = i + 1 < s.size() ? s[i + 1] : ' ';
        if (after == '=' || std::string("=!<>").find(before) != std::string::npos) continue;
        return i;
    }
    return std::string::npos;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool MentionsWord(const std::string& s, const std::string& word) {
    for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsWordChar(s[at - 1]);
        const bool endOk = at + word.size() >= s.size() || !IsWordChar(s[at + word.size()]);
        if (startOk && endOk) return true;
    }
    return false;
}

// The stores of answers' values into members and globals, file by file.
std::vector<Store> AnswerStores(const std::vector<SourceFile>& files) {
    // The lvalue at the end of an assignment's left side: a name with its
    // fields and subscripts, perhaps behind a "*".
    const std::regex lvalue(R"((\*?)\s*([A-Za-z_]\w*)((?:\s*(?:\.|->)\s*[A-Za-z_]\w*|\s*\[[^\]]*\])*)\s*$)");
    const std::regex lastName(R"(([A-Za-z_]\w*)(?:\s*\[[^\]]*\])*\s*$)");
    std::vector<Store> stores;
    for (const SourceFile& file : files) {
        for (const auto& [firstLine, piece] : Pieces(file.code)) {
            std::set<std::string> carrying;  // the locals that hold an answer's value
            int line = firstLine;
            std::size_t from = 0;
            while (from < piece.size()) {
                std::size_t end = piece.find(';', from);
                if (end == std::string::npos) end = piece.size();
                const std::string statement = piece.substr(from, end - from);
                // The statement's line is that of its first word.
                const std::size_t lead = statement.find_first_not_of(" \t\n{}");
                const auto leadAt = statement.begin() + static_cast<long>(lead == std::string::npos ? 0 : lead);
                const int statementLine = line + static_cast<int>(std::count(statement.begin(), leadAt, '\n'));
                line += static_cast<int>(std::count(statement.begin(), statement.end(), '\n'));
                from = end + 1;
                const std::size_t eq = AssignmentAt(statement);
                if (eq == std::string::npos) continue;
                const std::string left = statement.substr(0, eq);
                const std::string right = statement.substr(eq + 1);
                bool carries = std::regex_search(right, kAnswerRead);
                for (const std::string& local : carrying) carries = carries || MentionsWord(right, local);
                if (!carries) continue;
                std::smatch m;
                if (!std::regex_search(left, m, lvalue)) continue;
                const std::string base = m[2];
                if (base.rfind("m_", 0) != 0 && base.rfind("g_", 0) != 0) {
                    // A local or an out-parameter: it carries the value on.
                    carrying.insert(base);
                    continue;
                }
                const std::string target = m[0];
                std::smatch n;
                std::regex_search(target, n, lastName);
                stores.push_back({file.path, statementLine, target, n[1],
                                  statement.substr(lead == std::string::npos ? 0 : lead)});
            }
        }
    }
    return stores;
}

std::string Stem(const std::string& path) { return path.substr(0, path.find_last_of('.')); }

// The declared type of the name: its declaration in the header of the file
// that stores it, in the file itself, else in any other source.
std::string DeclaredType(const std::vector<SourceFile>& files, const Store& store) {
    const std::regex declaration("(^|\\n)[ \\t]*((?:[\\w:<>,*&]+[ \\t]+)*?[\\w:<>,*&\\]]+(?:<[^;=()\\n]*>)?)[ \\t]+" +
                                 store.name + "[ \\t]*(?:\\{[^;\\n]*\\}|=[^;\\n]*)?;");
    std::vector<const SourceFile*> order;
    for (const SourceFile& f : files)
        if (Stem(f.path) == Stem(store.file) && f.path != store.file) order.push_back(&f);
    for (const SourceFile& f : files)
        if (f.path == store.file) order.push_back(&f);
    for (const SourceFile& f : files)
        if (Stem(f.path) != Stem(store.file)) order.push_back(&f);
    for (const SourceFile* f : order) {
        std::smatch m;
        if (std::regex_search(f->code, m, declaration)) return m[2];
    }
    return "";
}

// Stores whose plain value claims nothing the board did not say, each with
// why.
struct Passed {
    const char* file;
    const char* name;
    const char* why;
};
const Passed kPassed[] = {
    {"shell/DeviceStatusThread.cpp", "g_bPressRollerAlarm",
     "an alarm flag: the status view shows an alarm the board reported, and no flag before one claims none"},
    {"shell/DeviceStatusThread.cpp", "g_bWaterFlowAlarm", "as the press roller's alarm flag"},
    {"ui/printsettings/CPrintSettingOriginSequences.cpp", "m_dX",
     "the origin field the operator edits; a read fills it only when the board answered"},
    {"ui/printsettings/CPrintSettingOriginSequences.cpp", "m_dY", "as the X origin field"},
};

bool IsPassed(const Store& s) {
    return std::any_of(std::begin(kPassed), std::end(kPassed),
                       [&](const Passed& p) { return s.file == p.file && s.name == p.name; });
}

bool KeepsAnsweredOrNot(const std::string& type) {
    return type.find("optional<") != std::string::npos || type.find("KeptAnswer<") != std::string::npos;
}

TEST(KeptAnswerSweepTest, EveryAnswerKeptPastItsQueryIsAnsweredOrNot) {
    const std::vector<SourceFile> files = stelmar_test::SourceFiles(stelmar_test::SourceDir(), kProgram);
    const std::vector<Store> stores = AnswerStores(files);
    for (const Store& s : stores) {
        if (IsPassed(s)) continue;
        const std::string type = DeclaredType(files, s);
        EXPECT_TRUE(KeepsAnsweredOrNot(type))
            << s.file << ":" << s.line << ": " << s.statement << "\n  " << s.name << " is declared "
            << (type.empty() ? "nowhere the sweep reads" : "\"" + type + "\"")
            << ": keep the answer as answered or not (std::optional, KeptAnswer), so that no value stands "
               "for both";
    }
    // The travels, the carriage's place and the board's posted answers among them.
    EXPECT_GE(stores.size(), 5u);
    for (const Passed& p : kPassed)
        EXPECT_TRUE(std::any_of(stores.begin(), stores.end(),
                                [&](const Store& s) { return s.file == p.file && s.name == p.name; }))
            << p.file << ": " << p.name << " stores no answer any more: take it off the list";
}

// The sweep's own reading, on a small source of each kind it must find and
// of each it must pass over.
TEST(KeptAnswerSweepTest, TheSweepFindsStoresThroughLocalsAndPassesOverLocalUse) {
    const std::string source =
        "bool Check::Query(int* pulses) {\n"
        "    ReplyWait reply{MSG_X_POSITION};\n"
        "    if (!reply.Wait(1)) return false;\n"
        "    *pulses = reply.Answer().axisPos0;\n"
        "    m_position = *pulses;\n"
        "    return true;\n"
        "}\n"
        "void Dialog::Open() {\n"
        "    const DeviceReplyBlock& answer = reply.Answer();\n"
        "    const int travel = machine_reply::XTravel(answer);\n"
        "    m_show->setText(travel == 0 ? 1 : 2);\n"
        "    if (travel != 0) m_kept.levels = travel;\n"
        "    int used = travel;\n"
        "}\n"
        "void Other::Unrelated() {\n"
        "    m_travel = travel;\n"
        "}\n";
    const std::vector<Store> stores = AnswerStores({{"x/Check.cpp", stelmar_test::Code(source)}});
    std::vector<std::string> found;
    for (const Store& s : stores) found.push_back(s.name + "@" + std::to_string(s.line));
    EXPECT_EQ(found, (std::vector<std::string>{"m_position@5", "levels@12"}));

    const std::vector<SourceFile> declared = {
        {"x/Check.h", "class Check {\n    std::optional<int> m_position;\n};\n"},
        {"x/Other.h", "struct Kept {\n    std::array<uint8_t, 8> levels{};\n};\n"},
    };
    EXPECT_TRUE(KeepsAnsweredOrNot(DeclaredType(declared, stores.at(0))));
    EXPECT_EQ(DeclaredType(declared, stores.at(1)), "std::array<uint8_t, 8>");
}

}  // namespace
