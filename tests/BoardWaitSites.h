#pragma once

// Every place where the program waits for a report of the board: a move
// done, a pass printed, a job's end taken, a flash or cleaning step done, a
// state the board's messages bring the machine to. Each is named by its file
// and its function ("engine/PassControl.cpp:PassControl::FirstPass"), or, for
// the working states of the machine's gate, by the operation that enters it
// ("shell/MachineGate.cpp:OP_FLASH_RETURN"). The sweep of the board's waits
// holds a row for each, with the road the operator takes to it; its table is
// checked against this scan, so a new wait without a row fails, and so does
// a row whose wait is gone.
//
// What counts as a wait on a report of the board:
//  - a use of a report event, other than its Set, Reset or TryWait: a report
//    event is one the status thread's message table sets for a message of
//    the board (shell/StatusMessageTable.cpp), so the use hands the event to
//    a wait (WaitWhileConnected, WaitInSlices, WaitAnyPumping,
//    machine_wait::SendAndWait, a step table the function waits through) or
//    waits on it itself. The helpers that wait on whatever event they are
//    given (WaitInSlices, PassControl::WaitReport) are not sites: their
//    callers, which name the report, are;
//  - a poll of the machine's state: a loop that reads MachineState() and
//    sleeps (Clock::Sleep, SleepPumping, a sleep of its own) within a few
//    lines of its head, as the hot folder's waits for a print's end and for
//    the flash return, and the print's waits for a state (WaitForStates);
//  - a wait for a condition the board's reports bring about (a machine
//    state, the position a move reaches): a function that makes a
//    BoardWait and waits with its Until;
//  - a working state of the machine's gate that an operation enters and
//    only the board's report (or the print that waits for it) leaves: the
//    op table's rows that enter a state (moving, flashing, returning,
//    cleaning, printing, ...), for the operations some source outside the
//    gate enters. A source enters an operation by its name (OP_FLASH), or
//    by a constant of its code that it hands the gate (kOpPurge = 20, then
//    TryEnterOperation(kOpPurge) or Purge(kOpPurge, ...): the layers below
//    the shell have their own names for the codes). An operation handed on
//    in a variable (MachineControl::Purge(op, ...)) is entered by the
//    callers that name it. A state no source enters has no wait.
// Not counted: the bounded queries of the board's values (ReplyWait, with
// the no-answer sweeps of their own), and waits on the program's own
// threads (the pass sender, the hot folder's thread, the status thread's
// exit), which no silence of the board leaves waiting for ever.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QuerySites.h"
#include "SourceCode.h"
#include "TestPaths.h"

namespace stelmar_test {

// The folders of the program whose .cpp sources the scan reads.
inline const std::vector<std::string>& BoardWaitFolders() {
    static const std::vector<std::string> kFolders = {"engine", "shell",     "ui",    "jobs",
                                                      "tasks",  "testprint", "device", "plugin"};
    return kFolders;
}

inline std::string CodeOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Code(buffer.str());
}

// The events the status thread's message table sets for the board's
// messages.
inline std::set<std::string> BoardReportEvents() {
    static const std::regex kSet(R"(&(g_evt[A-Za-z0-9_]+))");
    const std::string code = CodeOfFile(std::filesystem::path(SourceDir()) / "shell/StatusMessageTable.cpp");
    std::set<std::string> events;
    for (std::sregex_iterator it(code.begin(), code.end(), kSet), end; it != end; ++it)
        events.insert((*it)[1]);
    return events;
}

// The lines of one function of a source file, as code.
struct FunctionCode {
    std::string site;  // file:function
    std::vector<std::string> lines;
};

inline std::vector<FunctionCode> FunctionsOf(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    const fs::path root(SourceDir());
    std::vector<FunctionCode> functions;
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::istringstream lines(CodeOfFile(entry.path()));
            functions.push_back({file + ":", {}});
            for (std::string line; std::getline(lines, line);) {
                const std::string opened = OpenedFunction(line);
                if (!opened.empty()) functions.push_back({file + ":" + opened, {}});
                functions.back().lines.push_back(line);
            }
        }
    }
    return functions;
}

// The functions that name a report event other than to set, reset or try it.
inline std::set<std::string> ReportEventWaitSites(const std::vector<FunctionCode>& functions) {
    const std::set<std::string> events = BoardReportEvents();
    static const std::regex kName(R"(\b(g_evt[A-Za-z0-9_]+)\b)");
    static const std::regex kNotAWait(R"(^\s*\.\s*(Set|Reset|TryWait)\s*\()");
    std::set<std::string> sites;
    for (const FunctionCode& f : functions) {
        // Where the events are made, and the table that sets them.
        if (f.site.rfind("device/DeviceGlobals.cpp:", 0) == 0 ||
            f.site.rfind("shell/StatusMessageTable.cpp:", 0) == 0)
            continue;
        for (const std::string& line : f.lines)
            for (std::sregex_iterator it(line.begin(), line.end(), kName), end; it != end; ++it) {
                if (!events.count((*it)[1])) continue;
                const std::string rest = line.substr(static_cast<std::size_t>(it->position() + it->length()));
                if (!std::regex_search(rest, kNotAWait)) sites.insert(f.site);
            }
    }
    return sites;
}

// The functions with a loop that reads the machine's state and sleeps near
// its head.
inline std::set<std::string> StatePollSites(const std::vector<FunctionCode>& functions) {
    static const std::regex kLoop(R"(\bfor\s*\(\s*;\s*;\s*\)|\bwhile\s*\()");
    static const std::regex kState(R"(\bMachineState\s*\(\s*\))");
    static const std::regex kSleep(R"(\bSleep[A-Za-z]*\s*\()");
    constexpr std::size_t kLoopLines = 12;
    std::set<std::string> sites;
    for (const FunctionCode& f : functions)
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (!std::regex_search(f.lines[i], kLoop)) continue;
            bool state = false, sleep = false;
            for (std::size_t k = i; k < f.lines.size() && k < i + kLoopLines; ++k) {
                state = state || std::regex_search(f.lines[k], kState);
                sleep = sleep || std::regex_search(f.lines[k], kSleep);
            }
            if (state && sleep) sites.insert(f.site);
        }
    return sites;
}

// The functions that wait with a BoardWait until a condition holds.
inline std::set<std::string> BoardWaitUntilSites(const std::vector<FunctionCode>& functions) {
    static const std::regex kWait(R"(\bBoardWait\b)");
    static const std::regex kUntil(R"(\.\s*Until\s*\()");
    std::set<std::string> sites;
    for (const FunctionCode& f : functions) {
        bool wait = false, until = false;
        for (const std::string& line : f.lines) {
            wait = wait || std::regex_search(line, kWait);
            until = until || std::regex_search(line, kUntil);
        }
        if (wait && until) sites.insert(f.site);
    }
    return sites;
}

// The gate's operations, their names by their codes.
inline std::map<int, std::string> GateOpNames() {
    static const std::regex kOp(R"(\b(OP_[A-Z_0-9]+)\s*=\s*(\d+)\s*,)");
    const std::string code = CodeOfFile(std::filesystem::path(SourceDir()) / "shell/MachineGate.h");
    std::map<int, std::string> names;
    for (std::sregex_iterator it(code.begin(), code.end(), kOp), end; it != end; ++it)
        names[std::stoi((*it)[2].str())] = (*it)[1].str();
    return names;
}

// The gate's operations that a source of the program outside the gate
// enters, by their names: named (OP_...), or handed to the gate as a
// constant of its code (TryEnterOperation(kOpX), Purge(kOpX, ...), the
// constant defined in the same file or, qualified by its class, in a
// header).
inline std::set<std::string> GateOpsEntered() {
    static const std::regex kName(R"(\bOP_[A-Z_0-9]+\b)");
    static const std::regex kConstant(R"(\b(kOp[A-Za-z0-9_]+)\s*=\s*(\d+)\s*;)");
    static const std::regex kHanded(R"(\b(?:TryEnterOperation|Purge)\s*\(\s*((?:[A-Za-z_]\w*::)*)(kOp[A-Za-z0-9_]+)\b)");
    const std::map<int, std::string> ops = GateOpNames();
    const std::vector<SourceFile> files = SourceFiles(SourceDir(), BoardWaitFolders());
    const auto isGate = [](const std::string& path) {
        return path == "shell/MachineGate.cpp" || path == "shell/MachineGate.h";
    };
    // The constants of the headers, by their names: a constant a class
    // holds is handed on qualified by it.
    std::map<std::string, std::set<int>> headerConstants;
    for (const SourceFile& f : files) {
        if (f.path.size() < 2 || f.path.compare(f.path.size() - 2, 2, ".h") != 0) continue;
        for (std::sregex_iterator it(f.code.begin(), f.code.end(), kConstant), end; it != end; ++it)
            headerConstants[(*it)[1].str()].insert(std::stoi((*it)[2].str()));
    }
    std::set<std::string> entered;
    for (const SourceFile& f : files) {
        if (isGate(f.path)) continue;
        for (std::sregex_iterator it(f.code.begin(), f.code.end(), kName), end; it != end; ++it)
            if (std::any_of(ops.begin(), ops.end(), [&](const auto& op) { return op.second == it->str(); }))
                entered.insert(it->str());
        std::map<std::string, int> own;
        for (std::sregex_iterator it(f.code.begin(), f.code.end(), kConstant), end; it != end; ++it)
            own[(*it)[1].str()] = std::stoi((*it)[2].str());
        for (std::sregex_iterator it(f.code.begin(), f.code.end(), kHanded), end; it != end; ++it) {
            const std::string constant = (*it)[2].str();
            std::set<int> codes;
            if ((*it)[1].length() == 0 && own.count(constant))
                codes.insert(own.at(constant));
            else if (headerConstants.count(constant))
                codes = headerConstants.at(constant);
            for (int code : codes)
                if (ops.count(code)) entered.insert(ops.at(code));
        }
    }
    return entered;
}

// The gate's operations that enter a working state and that a source
// outside the gate enters, by their names.
inline std::set<std::string> GateWorkingStateSites() {
    static const std::regex kRow(
        R"(\{\s*(OP_[A-Z_0-9]+)\s*,\s*OpEffect::(Enter|Jog|KeepPurge|KeepMoist)\s*,\s*MS_[A-Z_0-9]+)");
    const std::string code = CodeOfFile(std::filesystem::path(SourceDir()) / "shell/MachineGate.cpp");
    const std::set<std::string> entered = GateOpsEntered();
    std::set<std::string> sites;
    for (std::sregex_iterator it(code.begin(), code.end(), kRow), end; it != end; ++it)
        if (entered.count((*it)[1].str())) sites.insert("shell/MachineGate.cpp:" + (*it)[1].str());
    return sites;
}

// Every wait of the program on a report of the board.
inline std::set<std::string> BoardWaitSites() {
    const std::vector<FunctionCode> functions = FunctionsOf(BoardWaitFolders());
    std::set<std::string> sites = ReportEventWaitSites(functions);
    for (const std::string& s : StatePollSites(functions)) sites.insert(s);
    for (const std::string& s : BoardWaitUntilSites(functions)) sites.insert(s);
    for (const std::string& s : GateWorkingStateSites()) sites.insert(s);
    return sites;
}

}  // namespace stelmar_test
