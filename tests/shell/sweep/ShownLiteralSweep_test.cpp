// No text reaches the operator from the code itself: every text handed to a
// message box, a tool tip, a caption, a title, a label, a list item, a status
// line or the painter in the user interface's sources (ui/, shell/ and the
// Qt side of platform/) comes from the language module in use (a
// translation of the dialog's own or an entry of the string table by id).
// The sweep reads every source file and finds each call of such a place
// whose text holds a word written out in the code, directly or through a
// named constant of the same sources; and it finds every text written for
// translation that the English or the Turkish module does not give.
//
// The print's core hands its refusals and boxes to the operator too: no
// sentence is written in them there.
//
// The runtime sweep (ShownTextSweep_test) reads what every window shows in
// each language; this one reaches the texts no window shows until something
// goes wrong (refusals, time-outs, alarms), on every road at once.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "platform/StringTable.h"
#include "shell/sweep/DialogSweep.h"

namespace {

namespace fs = std::filesystem;

struct Token {
    enum Kind { Word, Text, Mark } kind;
    std::string text;  // a text token holds the literal's contents
    int line;
};

// The tokens of a C++ source: names, string literals (adjacent ones joined,
// escapes kept as written), single marks; comments and character literals
// dropped.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            for (std::size_t k = i; k < std::min(end, s.size()); ++k) line += s[k] == '\n';
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (c == '"') {
            std::string text;
            ++i;
            while (i < s.size() && s[i] != '"') {
                if (s[i] == '\\' && i + 1 < s.size()) text += s[i++];
                if (s[i] == '\n') ++line;
                text += s[i++];
            }
            ++i;
            if (!out.empty() && out.back().kind == Token::Text)
                out.back().text += text;
            else
                out.push_back({Token::Text, text, line});
        } else if (c == '\'') {
            ++i;
            while (i < s.size() && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = i;
            while (end < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_'))
                ++end;
            // A prefix of a literal (u8"", L"") is no name.
            if (end < s.size() && s[end] == '"' && end - i <= 2) {
                i = end;
                continue;
            }
            out.push_back({Token::Word, s.substr(i, end - i), line});
            i = end;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            out.push_back({Token::Mark, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

// Texts that read the same in every language: units and the product's name.
const std::set<std::string> kNeutral = {"mm", "ms", "bit", "Pass", "Stelmar", "min",
                                        // names of modes, nozzles and head voltages
                                        "WCV", "NM", "VH"};

// The literal with its format marks (%1, %d, %.2f), markup and escapes
// taken out (each a space).
std::string Plain(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            std::size_t k = i + 1;
            while (k < text.size() && std::strchr("-+ #0123456789.l", text[k])) ++k;
            if (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k])))
                i = k;
            else
                i = k - 1;
            plain += ' ';
        } else if (text[i] == '<') {
            const std::size_t end = text.find('>', i);
            if (end == std::string::npos) break;
            i = end;
            plain += ' ';
        } else if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            plain += ' ';
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Whether the literal holds a word of a language: Chinese, or two letters
// in a row that are not a unit, once the format marks, the markup and
// escapes are taken out.
bool HoldsWord(const std::string& text) {
    const std::string plain = Plain(text);
    // Letters: the Latin ones (with their accents, as Turkish writes them)
    // and the Chinese ideographs; a full-width mark is no letter.
    std::string word;
    int letters = 0;
    auto ends = [&] {
        const bool counts = letters >= 2 && !kNeutral.count(word);
        word.clear();
        letters = 0;
        return counts;
    };
    for (std::size_t i = 0; i < plain.size();) {
        const auto u = static_cast<unsigned char>(plain[i]);
        const std::size_t length = u < 0x80 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? u : u & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < plain.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(plain[i + k]) & 0x3F);
        const bool chinese = code >= 0x3400 && code <= 0x9FFF;
        const bool latin = (code < 0x80 && std::isalpha(static_cast<int>(code))) ||
                           (code >= 0xC0 && code <= 0x24F);
        if (chinese) return true;
        if (latin) {
            word += plain.substr(i, length);
            ++letters;
        } else if (ends()) {
            return true;
        }
        i += length;
    }
    return ends();
}

// The places a text reaches the operator, by the name of the call.
const std::set<std::string> kSinks = {
    // message boxes, our own and the toolkit's, and the dialogs' helpers
    "MessageBox",
    "information",
    "warning",
    "critical",
    "question",
    "Box",
    "Show",
    "ShowMessage",
    "Warn",
    "Ask",
    "Tell",
    "PressRoller",
    "StatusText",
    "ShowAbout",
    // captions, titles, tips
    "setToolTip",
    "setStatusTip",
    "setWhatsThis",
    "setWindowTitle",
    "setText",
    "setTitle",
    "setPlaceholderText",
    "setTabText",
    "addTab",
    "insertTab",
    "setItemText",
    "addItem",
    "addItems",
    "insertItem",
    "setLabelText",
    "setHeaderData",
    "setHorizontalHeaderLabels",
    "setVerticalHeaderLabels",
    "showMessage",
    "drawText",
    "setSuffix",
    "setPrefix",
    "setSpecialValueText",
    "addAction",
    "addMenu",
    // widgets made with their caption
    "QLabel",
    "QPushButton",
    "QCheckBox",
    "QRadioButton",
    "QGroupBox",
    "QAction",
    "QMenu",
    "PropertySheet",
    "CSetupPropertySheet",
};

// Calls whose text comes from the language module: what is inside them is
// its key, not a shown text.
const std::set<std::string> kFromModule = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP",
                                           "LoadStringRes"};

// Texts shown before or without a language module: they cannot come from
// one.
struct Exempt {
    const char* file;
    const char* start;  // the literal's first characters
    const char* why;
};
const Exempt kExempt[] = {
    {"shell/CStelmarApp.cpp", "The language resource file ", "the module is missing"},
    {"shell/CStelmarApp.cpp", " missing!", "the module is missing"},
    {"shell/CStelmarApp.cpp", "Language setting in Stelmar may not be compatible",
     "asked before a module is chosen, of an operator whose system is not Chinese"},
    {"ui/printsettings/CPrintSettingCommon.cpp", "Yavas", "the speeds in Turkish, shown only in Turkish"},
    {"ui/printsettings/CPrintSettingCommon.cpp", "Orta", "the speeds in Turkish, shown only in Turkish"},
    {"ui/printsettings/CPrintSettingCommon.cpp", "Hizli", "the speeds in Turkish, shown only in Turkish"},
    {"ui/printsettings/CPrintSettingAdvanced.cpp", "Short", "a hidden list the operator never sees"},
    {"ui/printsettings/CPrintSettingAdvanced.cpp", "Medium", "a hidden list the operator never sees"},
    {"ui/printsettings/CPrintSettingAdvanced.cpp", "Long", "a hidden list the operator never sees"},
    {"shell/PrintSettingsDialogCommands.cpp", " Stelmar for ",
     "the main window's title, by which the print queue's side and a second start find the "
     "program"},
};

bool Exempted(const std::string& file, const std::string& text) {
    for (const Exempt& e : kExempt)
        if (file == e.file && text.rfind(e.start, 0) == 0) return true;
    return false;
}

struct Source {
    std::string name;  // relative to the source folder
    std::vector<Token> tokens;
};

std::vector<Source> SourcesOf(std::initializer_list<const char*> folders) {
    std::vector<Source> sources;
    const fs::path root = stelmar_test::SourceDir();
    for (const char* folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back(
                {fs::relative(entry.path(), root).generic_string(), Tokens(text.str())});
        }
    return sources;
}

std::vector<Source> UiSources() { return SourcesOf({"ui", "shell", "platform/qt"}); }

// The named constants of the sources that hold a word: `kName = "..."` and
// `kName[] = "..."` declared const or constexpr.
std::map<std::string, std::string> WordConstants(const std::vector<Source>& sources) {
    std::map<std::string, std::string> constants;
    auto declaredConstant = [](const std::vector<Token>& t, std::size_t name) {
        if (t[name].text.size() < 2 || t[name].text[0] != 'k' ||
            !std::isupper(static_cast<unsigned char>(t[name].text[1])))
            return false;
        for (std::size_t k = name; k-- > 0;) {
            if (t[k].text == ";" || t[k].text == "{" || t[k].text == "}") return false;
            if (t[k].text == "const" || t[k].text == "constexpr") return true;
        }
        return false;
    };
    for (const Source& source : sources) {
        const std::vector<Token>& t = source.tokens;
        for (std::size_t i = 0; i + 2 < t.size(); ++i) {
            if (t[i].kind != Token::Word || !declaredConstant(t, i)) continue;
            std::size_t k = i + 1;
            if (t[k].text == "[" && k + 1 < t.size() && t[k + 1].text == "]") k += 2;
            if (k + 1 < t.size() && t[k].text == "=" && t[k + 1].kind == Token::Text &&
                (k + 2 >= t.size() || t[k + 2].text == ";") && HoldsWord(t[k + 1].text))
                constants[t[i].text] = t[k + 1].text;
        }
    }
    return constants;
}

// The tokens of the call's arguments: from past the opening bracket at `open`
// to its closing one.
std::size_t CloseOf(const std::vector<Token>& t, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i].kind != Token::Mark) continue;
        if (t[i].text == "(") ++depth;
        if (t[i].text == ")" && --depth == 0) return i;
    }
    return t.size();
}

// The parameters of the sources' own helpers that a text reaches the
// operator through (a caption, a title, list items), by the helper's name:
// the places of those parameters among its arguments. A helper that makes a
// button or a label with its caption shows what it is given as the Qt call
// it makes does, and is found by its declaration, not named here.
const std::set<std::string> kShownParameters = {"caption", "title", "text", "items", "label", "prompt"};
// A helper by its namespace and name ("form", "Button"): two helpers of one
// name in two namespaces show different arguments.
using Helper = std::pair<std::string, std::string>;
std::map<Helper, std::set<std::size_t>> HelperSinks(const std::vector<Source>& sources) {
    std::map<Helper, std::set<std::size_t>> sinks;
    for (const Source& source : sources) {
        if (source.name.size() < 2 || source.name.compare(source.name.size() - 2, 2, ".h") != 0) continue;
        const std::vector<Token>& t = source.tokens;
        std::string space;  // the namespace the header declares its helpers in
        for (std::size_t i = 1; i + 1 < t.size(); ++i) {
            if (t[i - 1].text == "namespace" && t[i].kind == Token::Word && t[i + 1].text == "{") space = t[i].text;
            // A declaration: a type before the name, the bracket after it.
            const bool typed = t[i - 1].kind == Token::Word || t[i - 1].text == "*" || t[i - 1].text == "&";
            if (t[i].kind != Token::Word || t[i + 1].text != "(" || !typed) continue;
            const std::size_t close = CloseOf(t, i + 1);
            std::size_t place = 0;
            bool shownType = false;
            bool defaulted = false;
            std::string last;
            int depth = 0;
            for (std::size_t k = i + 2; k <= close && k < t.size(); ++k) {
                const std::string& x = t[k].kind == Token::Text ? std::string() : t[k].text;
                if (k == close || (x == "," && depth == 0)) {
                    if (shownType && kShownParameters.count(last)) sinks[{space, t[i].text}].insert(place);
                    ++place;
                    shownType = defaulted = false;
                    last.clear();
                    continue;
                }
                if (x == "(" || x == "{" || x == "<") ++depth;
                if (x == ")" || x == "}" || x == ">") --depth;
                if (x == "QString" || x == "QStringList") shownType = true;
                // A default value follows the parameter's name.
                if (x == "=" && depth == 0) defaulted = true;
                if (t[k].kind == Token::Word && depth == 0 && !defaulted) last = x;
            }
        }
    }
    return sinks;
}

// The arguments of a call: where each begins and ends (past its end), from
// past the opening bracket to its closing one.
std::vector<std::pair<std::size_t, std::size_t>> Arguments(const std::vector<Token>& t, std::size_t open,
                                                           std::size_t close) {
    std::vector<std::pair<std::size_t, std::size_t>> arguments;
    std::size_t begin = open + 1;
    int depth = 0;
    for (std::size_t k = open + 1; k < close; ++k) {
        const std::string& x = t[k].text;
        if (t[k].kind != Token::Mark) continue;
        if (x == "(" || x == "{" || x == "[") ++depth;
        if (x == ")" || x == "}" || x == "]") --depth;
        if (x == "," && depth == 0) {
            arguments.push_back({begin, k});
            begin = k + 1;
        }
    }
    arguments.push_back({begin, close});
    return arguments;
}

// The places a call shows: of the helper of its namespace (`form::Button`),
// or of every helper of its name when it names none (a call inside the
// helper's own namespace).
std::set<std::size_t> ShownPlaces(const std::map<Helper, std::set<std::size_t>>& helpers,
                                  const std::vector<Token>& t, std::size_t name) {
    std::string space;
    if (name >= 3 && t[name - 1].text == ":" && t[name - 2].text == ":" && t[name - 3].kind == Token::Word)
        space = t[name - 3].text;
    std::set<std::size_t> places;
    for (const auto& [helper, shown] : helpers)
        if (helper.second == t[name].text && (space.empty() || helper.first == space))
            places.insert(shown.begin(), shown.end());
    return places;
}

TEST(ShownLiteralSweep, TheHelpersThatShowACaptionAreFound) {
    const std::map<Helper, std::set<std::size_t>> helpers = HelperSinks(UiSources());
    // The settings pages' builders: a button's, a check box's and a label's
    // caption, a box's title, a row's caption, a list's items.
    const std::map<Helper, std::set<std::size_t>> expected = {
        {{"form", "Button"}, {2}}, {{"form", "Check"}, {2}}, {{"form", "Label"}, {2}},
        {{"form", "Box"}, {1}},    {{"form", "Row"}, {1}},   {{"form", "Combo"}, {2}},
        {{"form", "Fill"}, {1}}};
    for (const auto& [helper, places] : expected) {
        const auto it = helpers.find(helper);
        ASSERT_NE(it, helpers.end()) << helper.first << "::" << helper.second;
        EXPECT_EQ(it->second, places) << helper.first << "::" << helper.second;
    }
}

TEST(ShownLiteralSweep, NoTextReachesTheOperatorFromTheCode) {
    const std::vector<Source> sources = UiSources();
    ASSERT_GT(sources.size(), 100u);
    const std::map<std::string, std::string> constants = WordConstants(sources);
    const std::map<Helper, std::set<std::size_t>> helpers = HelperSinks(sources);
    std::vector<std::string> found;
    for (const Source& source : sources) {
        const std::vector<Token>& t = source.tokens;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind != Token::Word) continue;
            const bool sink = kSinks.count(t[i].text) != 0;
            const std::set<std::size_t> places = sink ? std::set<std::size_t>() : ShownPlaces(helpers, t, i);
            if (!sink && places.empty()) continue;
            // A call, or a widget or sheet made on the stack: `QLabel label(...)`.
            std::size_t open = i + 1;
            if (t[open].kind == Token::Word && open + 1 < t.size()) ++open;
            if (t[open].text != "(") continue;
            const std::size_t close = CloseOf(t, open);
            // A helper's call: only the arguments it shows (its others are
            // object names and keys).
            std::vector<bool> shown;
            if (!sink) {
                const auto arguments = Arguments(t, open, close);
                shown.assign(close + 1, false);
                for (std::size_t place : places)
                    if (place < arguments.size())
                        for (std::size_t k = arguments[place].first; k < arguments[place].second; ++k) shown[k] = true;
            }
            for (std::size_t k = open + 1; k < close; ++k) {
                if (!sink && !shown[k]) continue;
                if (t[k].kind == Token::Word && kFromModule.count(t[k].text) && k + 1 < close &&
                    t[k + 1].text == "(") {
                    k = CloseOf(t, k + 1);
                    continue;
                }
                std::string text;
                if (t[k].kind == Token::Text && HoldsWord(t[k].text)) text = t[k].text;
                if (t[k].kind == Token::Word && constants.count(t[k].text))
                    text = constants.at(t[k].text);
                if (text.empty() || Exempted(source.name, text)) continue;
                found.push_back(source.name + ":" + std::to_string(t[k].line) + ": " + t[i].text +
                                "(\"" + text + "\")");
            }
        }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_EQ(all, "") << found.size() << " texts written in the code reach the operator";
}

// Whether the literal reads as English words for a reader: a word followed
// by another, or ending in "!", "?" or a colon before more text ("File: ",
// "RIP Files (*.prt)", "Send Success!"). Keys, names, paths and units are
// single words.
bool ReadsAsProse(const std::string& text) {
    const std::string plain = Plain(text);
    // Each word with the mark right after it: a space, a sentence's end,
    // a colon before a space (':' before more of a name is 'k').
    std::vector<std::pair<std::string, char>> words;
    std::string word;
    for (std::size_t i = 0; i <= plain.size(); ++i) {
        const char c = i < plain.size() ? plain[i] : '\0';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (!word.empty()) {
            const bool colon = c == ':' && i + 1 < plain.size() && plain[i + 1] == ' ';
            words.push_back({word, c == ':' && !colon ? 'k' : c});
        }
        word.clear();
    }
    auto counts = [](const std::string& w) { return w.size() >= 2 && !kNeutral.count(w); };
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!counts(words[i].first)) continue;
        const char after = words[i].second;
        if (after == '!' || after == '?' || after == ':') return true;
        if (after == ' ' && i + 1 < words.size() && counts(words[i + 1].first)) return true;
    }
    return false;
}

// Calls that write to a log, a file or the console, not to the operator.
const std::set<std::string> kNotShown = {"WriteTestLog", "WriteLog", "fprintf", "printf",
                                         "qWarning", "qDebug", "qInfo", "qCritical",
                                         "setStyleSheet", "setObjectName", "QFont",
                                         // a fault of the program, not of the operator
                                         "logic_error"};

// Written-out English that is no shown text, or must stay as it is whatever
// the language, with why.
const Exempt kProseKept[] = {
    {"shell/CStelmarApp.h", "Stelmar - Tarsk Vorn", "the product's and maker's name"},
    {"shell/CRecentFileList.h", "Recent File List", "the settings file's section name"},
    {"shell/RunningInstance.h", "ST Closing", "the name of the event a second start signals"},
    {"ui/machine/CSystemSettingListPro.cpp", "MS Shell Dlg", "a font's name"},
    {"ui/machine/CSystemSettingMotionControl.cpp", "Ricoh Gen", "head names"},
    {"ui/machine/MachineRecordTable.cpp", "Ricoh Gen", "head names"},
    {"shell/CSkinMaker.cpp", "QToolBox::tab", "a style sheet"},
    {"shell/CMainFrameBars.cpp", "PCIE Debug",
     "the menu's key: the Chinese menu shows it as it stands, the modules give the others"},
    {"shell/CSkinMaker.cpp", " border-bottom", "a style sheet"},
    // The header check names what it read; its words are not shown (a
    // refused header is told by DriverJobReason, in both the queue's and the
    // operator's words).
    {"shell/DriverJobIntake.cpp", "driver job", "the name the header check is given"},
};

// Texts reach the operator through variables and return values the call
// sweep above cannot follow (a refusal built in a helper, a filter kept in
// a member): so no English sentence is written in these sources at all
// outside a translation, a log line, or the few kept above.
TEST(ShownLiteralSweep, NoEnglishSentenceIsWrittenInTheCode) {
    std::vector<std::string> found;
    for (const Source& source : UiSources()) {
        const std::vector<Token>& t = source.tokens;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind == Token::Word &&
                (kFromModule.count(t[i].text) || kNotShown.count(t[i].text)) && i + 1 < t.size() &&
                t[i + 1].text == "(") {
                i = CloseOf(t, i + 1);
                continue;
            }
            if (t[i].kind != Token::Text || !ReadsAsProse(t[i].text)) continue;
            bool kept = false;
            for (const Exempt& e : kProseKept)
                kept = kept || (source.name == e.file && t[i].text.rfind(e.start, 0) == 0);
            if (kept || Exempted(source.name, t[i].text)) continue;
            found.push_back(source.name + ":" + std::to_string(t[i].line) + ": \"" + t[i].text +
                            "\"");
        }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_EQ(all, "") << found.size() << " English texts written in the code";
}

// The texts of a language module as its sources hold them.
// A string id the module gives two different texts for is named in `twice`.
std::set<std::string> ModuleSources(const char* module, std::map<std::string, std::string>* texts,
                                    std::vector<std::string>* twice = nullptr) {
    std::set<std::string> sources;
    const fs::path lang = fs::path(stelmar_test::SourceDir()) / "resources" / "lang";
    std::vector<fs::path> files = {lang / (std::string(module) + ".ts")};
    for (const auto& entry : fs::directory_iterator(lang / module))
        if (entry.path().extension() == ".ts") files.push_back(entry.path());
    for (const fs::path& file : files) {
        QFile in(QString::fromStdString(file.string()));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
        QXmlStreamReader xml(&in);
        std::string source;
        // The module's builder takes one source and one translation from a
        // message: a second pair inside it loses one of the two.
        int sourcesInMessage = 0;
        int translationsInMessage = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("message")) {
                sourcesInMessage = 0;
                translationsInMessage = 0;
            } else if (xml.name() == QLatin1String("source")) {
                source = dialog_sweep::TsElementText(xml).toStdString();
                EXPECT_EQ(++sourcesInMessage, 1)
                    << file << ":" << xml.lineNumber() << ": \"" << source << "\" shares its message";
            } else if (xml.name() == QLatin1String("translation")) {
                EXPECT_EQ(++translationsInMessage, 1)
                    << file << ":" << xml.lineNumber() << ": \"" << source << "\" shares its message";
                const std::string text = dialog_sweep::TsElementText(xml).toStdString();
                const auto [it, added] = texts->emplace(source, text);
                // A window's text may read otherwise in another window's
                // context; a string id is one text wherever it shows.
                const bool id =
                    !source.empty() && source.find_first_not_of("0123456789") == std::string::npos;
                if (!added && it->second != text && id && twice)
                    twice->push_back(std::string(module) + " gives \"" + source +
                                     "\" two texts: \"" + it->second + "\" and \"" + text + "\"");
            }
        }
        EXPECT_FALSE(xml.hasError()) << file;
    }
    for (const auto& [source, text] : *texts) sources.insert(source);
    return sources;
}

// A literal as the program holds it: its escapes read.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[++i];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
    }
    return out;
}

bool HasChinese(const std::string& text) {
    // The CJK ideographs are E3-E9 lead bytes in UTF-8.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xE3 && u <= 0xE9) return true;
    }
    return false;
}

// The places of the core where a text sets out for the operator's box: a
// job's refusal and layout error, a loader's refusal, a box of the job, an
// error or report kept for the window to show, a refused record's line, and
// what a function gives back (a refusal built in a helper and returned).
const std::set<std::string> kPrintRoadSinks = {"Refuse", "ReportError", "ShowJobMessage", "MessageBox",
                                               "ShowMessage", "m_strRefusal", "m_strLayoutError",
                                               "m_error", "error", "m_strLoadReport", "message", "Fail",
                                               "push_back", "return"};
// Sources whose words at such a name stay for the log, with why.
const Exempt kPrintRoadKept[] = {
    {"engine/load/RipFileHeader.cpp", "", "the header check's own Refuse words the log line; the "
     "operator reads the refused field through the reason table"},
    {"engine/load/RipRasterFile.cpp", "", "Error() is the log's English; the operator reads Refusal(), a reason"},
    {"tasks/TaskRecordFile.cpp", "", "the read's message and the write's error are the log's: the task "
     "list tells a damaged file with string 164"},
    {"testprint/JetHoleTestBase.cpp", "", "head names"},
    {"jobs/CRipRead.cpp", "", "the preview maker's errors are the log's, the operator reads the result's "
     "string, Refusal() and, for a preview not saved, the save's error number in the box's own words"},
};

// The core (engine/, jobs/, testprint/, tasks/) writes its log lines and
// its errors for the log in English; what it hands to the box goes as words
// the language modules tell (a reason, a string id): so no sentence, English
// or Chinese, is written in a refusal, a box, a kept error or a returned
// text of the core.
TEST(ShownLiteralSweep, NoRefusalOfThePrintIsWrittenInTheCode) {
    const std::vector<Source> sources = SourcesOf({"engine", "jobs", "testprint", "tasks"});
    ASSERT_GT(sources.size(), 100u);
    std::vector<std::string> found;
    for (const Source& source : sources) {
        const std::vector<Token>& t = source.tokens;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind != Token::Word || !kPrintRoadSinks.count(t[i].text)) continue;
            // A call: its arguments; an assignment: up to its end.
            std::size_t from = i + 1, to = t.size();
            if (t[i].text == "return") {
                // What is given back, up to the statement's end.
                from = i;
                to = i + 1;
                while (to < t.size() && t[to].text != ";") ++to;
            } else if (t[from].text == "(") {
                to = CloseOf(t, from);
            } else if (t[from].text == "=" && from + 1 < t.size() && t[from + 1].text != "=") {
                to = from;
                while (to < t.size() && t[to].text != ";") ++to;
            } else {
                continue;
            }
            for (std::size_t k = from + 1; k < to; ++k) {
                if (t[k].kind == Token::Word && kFromModule.count(t[k].text) && k + 1 < to &&
                    t[k + 1].text == "(") {
                    k = CloseOf(t, k + 1);
                    continue;
                }
                if (t[k].kind != Token::Text || (!ReadsAsProse(t[k].text) && !HasChinese(t[k].text)))
                    continue;
                bool kept = false;
                for (const Exempt& e : kPrintRoadKept) kept = kept || source.name == e.file;
                if (kept) continue;
                found.push_back(source.name + ":" + std::to_string(t[k].line) + ": " + t[i].text +
                                "(\"" + t[k].text + "\")");
            }
        }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_EQ(all, "") << found.size() << " texts of the print written in the code reach the operator";
}

TEST(ShownLiteralSweep, EveryTextForTranslationHasItsEnglishAndTurkish) {
    std::map<std::string, std::string> english, turkish;
    std::vector<std::string> found;
    ModuleSources("StResEng_x64", &english, &found);
    ModuleSources("StResTur_x64", &turkish, &found);
    for (const platform::StringEntry& entry : platform::BuiltinStringTable())
        for (const auto& [name, module] :
             {std::pair{"English", &english}, std::pair{"Turkish", &turkish}}) {
            const auto it = module->find(std::to_string(entry.id));
            if (it == module->end() || it->second.empty() || HasChinese(it->second))
                found.push_back("string " + std::to_string(entry.id) + " has no " + name);
        }
    for (const Source& source : UiSources()) {
        const std::vector<Token>& t = source.tokens;
        for (std::size_t i = 0; i + 2 < t.size(); ++i) {
            if (t[i].kind != Token::Word || !kFromModule.count(t[i].text) || t[i + 1].text != "(")
                continue;
            if (t[i].text == "LoadStringRes") continue;
            // translate("Context", "text"): the text is the second literal.
            std::size_t k = i + 2;
            if ((t[i].text == "translate" || t[i].text == "QT_TRANSLATE_NOOP") &&
                t[k].kind == Token::Text && k + 2 < t.size() && t[k + 1].text == ",")
                k += 2;
            if (t[k].kind != Token::Text || !HoldsWord(t[k].text)) continue;
            const std::string text = Unescaped(t[k].text);
            for (const auto& [name, module] :
                 {std::pair{"English", &english}, std::pair{"Turkish", &turkish}}) {
                const auto it = module->find(text);
                if (it == module->end() || it->second.empty() || HasChinese(it->second))
                    found.push_back(source.name + ":" + std::to_string(t[k].line) + ": \"" + text +
                                    "\" has no " + name);
            }
            // The built-in language is Chinese: a text written in English for
            // translation would read English in Chinese.
            if (!HasChinese(text))
                found.push_back(source.name + ":" + std::to_string(t[k].line) + ": \"" + text +
                                "\" is no Chinese text");
        }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_EQ(all, "") << found.size() << " texts without their translations";
}

}  // namespace
