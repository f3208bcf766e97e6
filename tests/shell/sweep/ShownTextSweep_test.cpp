// Every text the operator reads in the main window and in every dialog and
// sheet of the settings, calibration, machine and head families comes from
// the language in use, on every sample model: the program is switched to
// English, to Turkish and back to Chinese from its menu, as the operator
// switches it, and in each language the main window and every surface
// (DialogSweep finds them) are read: captions of buttons, labels, group
// boxes, tabs, headers, combo box items, window and bar titles, menus.
//
// A text is taken to come from elsewhere than the language in use when
//   - in English or Turkish it holds Chinese;
//   - in Turkish it is the English module's text of an entry whose Turkish
//     text differs (a text the Turkish module was never asked for);
//   - in Turkish it is what English shows at the same place, Chinese shows
//     something else there, and the Turkish module never gives that text
//     (an English text chosen in code for every language but Chinese);
//   - in Chinese it is the English module's text of a Chinese entry and
//     English shows it there too (an English default of the toolkit's own,
//     or a caption made in English for every language).
// A text the same in all three languages is the operator's data (a model
// name, a number, a file name), not a caption.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolBox>
#include <QToolButton>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/COutlookBar.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using sample_model_test::ModelName;
using sample_model_test::SampleModelFiles;

// A caption as the operator reads it: without its mnemonic mark, its markup
// and its outer blanks.
QString Read(QString text) {
    if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text.simplified();
}

bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// A word of two letters or more: a text that reads as words in a language.
bool HasWord(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    return word.match(text).hasMatch();
}

// The entries of a language module as its sources hold them: (context,
// source) -> text, from the module's file and its subsystem files.
using ModuleEntries = std::map<std::pair<QString, QString>, QString>;

void ReadTs(const std::filesystem::path& file, ModuleEntries& entries) {
    QFile in(QString::fromStdString(file.string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    QXmlStreamReader xml(&in);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) source = TsElementText(xml);
        else if (xml.name() == QLatin1String("translation")) entries[{context, source}] = TsElementText(xml);
    }
    ASSERT_FALSE(xml.hasError()) << file << ": " << xml.errorString().toStdString();
}

ModuleEntries Module(const char* name) {
    ModuleEntries entries;
    const std::filesystem::path lang = std::filesystem::path(stelmar_test::SourceDir()) / "resources" / "lang";
    ReadTs(lang / (std::string(name) + ".ts"), entries);
    if (std::filesystem::is_directory(lang / name))
        for (const auto& file : std::filesystem::directory_iterator(lang / name))
            if (file.path().extension() == ".ts") ReadTs(file.path(), entries);
    return entries;
}

// What the modules say of a text read on screen.
class Modules {
public:
    Modules() {
        const ModuleEntries english = Module("StResEng_x64"), turkish = Module("StResTur_x64");
        for (const auto& [key, text] : turkish) m_turkish.insert(Read(text));
        for (const auto& [key, text] : english) {
            const auto it = turkish.find(key);
            if (it != turkish.end() && Read(it->second) != Read(text)) m_englishOf[Read(text)] = Read(it->second);
            if (HasChinese(key.second)) m_englishOfChinese.insert(Read(text));
            m_sources.insert(Read(key.second));
        }
    }
    // The Turkish text of an English module text that Turkish words otherwise.
    const QString* TurkishFor(const QString& english) const {
        const auto it = m_englishOf.find(english);
        return it == m_englishOf.end() ? nullptr : &it->second;
    }
    bool TurkishGives(const QString& text) const { return m_turkish.count(text) != 0; }
    // The English module's text of a Chinese entry that no entry has as its
    // source (the program never writes it so in Chinese).
    bool EnglishOfChinese(const QString& text) const {
        return m_englishOfChinese.count(text) != 0 && m_sources.count(text) == 0;
    }

private:
    std::map<QString, QString> m_englishOf;
    std::set<QString> m_turkish;
    std::set<QString> m_englishOfChinese;
    std::set<QString> m_sources;
};

// The texts on screen, by their place: the window, the widget's class and
// its place among the shown widgets of that class, the item.
using ShownTexts = std::map<std::string, QString>;

class TextReader {
public:
    TextReader(ShownTexts& texts, std::string where) : m_texts(texts), m_where(std::move(where)) {}

    void Window(QWidget* window) {
        Add(window, 0, window->windowTitle());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window)) continue;
            if (auto* tool = qobject_cast<QToolButton*>(w);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(w, 0, button->text());
            if (auto* label = qobject_cast<QLabel*>(w)) Add(w, 0, label->text());
            if (auto* box = qobject_cast<QGroupBox*>(w)) Add(w, 0, box->title());
            if (auto* dock = qobject_cast<QDockWidget*>(w)) Add(w, 0, dock->windowTitle());
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i) Add(w, i, tabs->tabText(i));
            if (auto* toolBox = qobject_cast<QToolBox*>(w))
                for (int i = 0; i < toolBox->count(); ++i) Add(w, i, toolBox->itemText(i));
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) Add(w, i, combo->itemText(i));
            if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
                for (int i = 0; i < header->count(); ++i)
                    if (!header->isSectionHidden(i))
                        Add(w, i, header->model()->headerData(i, header->orientation()).toString());
        }
        m_like.clear();
    }

    void Menus(QMenuBar* bar) {
        int n = 0;
        for (QAction* popup : bar->actions()) {
            AddText("menu " + std::to_string(n++), popup->text());
            if (!popup->menu()) continue;
            int m = 0;
            for (QAction* item : popup->menu()->actions()) {
                const int id = item->data().toInt();
                // The language items name themselves in both languages.
                if (id == ID_LANG_CHINESE || id == ID_LANG_ENGLISH || id == ID_LANG_TURKISH) continue;
                if (!item->isSeparator()) AddText("menu " + std::to_string(n) + "." + std::to_string(m++), item->text());
            }
        }
    }

    void AddText(const std::string& place, const QString& text) {
        const QString read = Read(text);
        if (!read.isEmpty()) m_texts[m_where + ": " + place] = read;
    }

private:
    void Add(QWidget* w, int item, const QString& text) {
        const std::string cls = w->metaObject()->className();
        auto [it, added] = m_seen.emplace(w, 0);
        if (added) it->second = m_like[cls]++;
        AddText(cls + " #" + std::to_string(it->second) + " item " + std::to_string(item), text);
    }

    ShownTexts& m_texts;
    std::string m_where;
    std::map<std::string, int> m_like;
    std::map<QWidget*, int> m_seen;
};

// Everything one language shows: the main window, its menus and shortcut
// bar, and every surface of every dialog and sheet.
ShownTexts ReadAll(SweepProgram& program) {
    ShownTexts texts;
    CMainFrame& frame = program.Frame();
    // Panes made anew by the switch: the old ones go once the events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TextReader main(texts, "main window");
    main.Window(&frame);
    main.Menus(frame.menuBar());
    if (COutlookBar* bar = frame.ShortcutBar())
        for (int f = 0; f < bar->FolderCount(); ++f) {
            const QStringList items = bar->FolderItems(f);
            for (int i = 0; i < items.size(); ++i)
                main.AddText("shortcut " + std::to_string(f) + "." + std::to_string(i), items[i]);
        }
    for (const Opener& opener : Openers(frame))
        Visit(program, opener, [&](Surface& surface) {
            TextReader(texts, opener.family + " " + std::to_string(opener.command) + " surface " +
                                  std::to_string(surface.index))
                .Window(surface.window);
        });
    return texts;
}

// The modules' sources are read once for the models a test program sweeps:
// their parse took a fifteenth of each model's sweep.
class ShownTextSweepTest : public ::testing::TestWithParam<std::string> {
public:
    static void SetUpTestSuite() { s_modules = std::make_unique<const Modules>(); }
    static void TearDownTestSuite() { s_modules.reset(); }

protected:
    static std::unique_ptr<const Modules> s_modules;
};

std::unique_ptr<const Modules> ShownTextSweepTest::s_modules;

TEST_P(ShownTextSweepTest, EveryShownTextComesFromTheLanguageInUse) {
    ASSERT_TRUE(s_modules);
    const Modules& modules = *s_modules;
    SweepProgram program;
    std::string why;
    ASSERT_TRUE(program.Start(GetParam(), &why)) << GetParam() << ": " << why;
    std::map<int, ShownTexts> shown;
    for (const int language : {ID_LANG_ENGLISH, ID_LANG_TURKISH, ID_LANG_CHINESE}) {
        ASSERT_TRUE(program.Frame().TriggerCommand(language));
        shown[language] = ReadAll(program);
        ASSERT_FALSE(shown[language].empty());
    }
    const ShownTexts& chinese = shown[ID_LANG_CHINESE];
    const ShownTexts& english = shown[ID_LANG_ENGLISH];
    const ShownTexts& turkish = shown[ID_LANG_TURKISH];
    auto at = [](const ShownTexts& texts, const std::string& place) {
        const auto it = texts.find(place);
        return it == texts.end() ? QString() : it->second;
    };
    std::vector<std::string> wrong;
    auto tell = [&](const char* language, const std::string& place, const QString& text, const std::string& why) {
        wrong.push_back(std::string(language) + ", " + place + ": \"" + text.toStdString() + "\" " + why);
    };
    for (const auto& [place, text] : english)
        if (HasChinese(text)) tell("English", place, text, "is Chinese");
    for (const auto& [place, text] : turkish) {
        if (HasChinese(text)) {
            tell("Turkish", place, text, "is Chinese");
        } else if (const QString* own = modules.TurkishFor(text)) {
            tell("Turkish", place, text, "is the English text of \"" + own->toStdString() + "\"");
        } else if (HasWord(text) && at(english, place) == text && at(chinese, place) != text &&
                   !modules.TurkishGives(text)) {
            tell("Turkish", place, text, "is what English shows (Chinese: \"" + at(chinese, place).toStdString() + "\")");
        }
    }
    for (const auto& [place, text] : chinese)
        if (!HasChinese(text) && modules.EnglishOfChinese(text) && at(english, place) == text)
            tell("Chinese", place, text, "is English");
    EXPECT_EQ(Join(wrong), "") << wrong.size() << " texts not from the language in use";
}

INSTANTIATE_TEST_SUITE_P(SampleModels, ShownTextSweepTest, ::testing::ValuesIn(SampleModelFiles()),
                         [](const auto& info) { return ModelName(info.param); });

}  // namespace
