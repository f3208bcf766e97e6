/*
 * Runs the application object inside the test process, on a settings home made for each test, and
 * checks how a start chooses its language, finds another running copy, tidies its folder and ends.
 * A test first writes "stelmar.ini", then builds the application, gives it folders or a system
 * language where needed, and calls LoadLanguageModule or InitInstance. The outcome is read from
 * the settings store, the window registry, the files on disk and the message boxes shown. The
 * store is one object for the whole process, so a test that starts the program repeatedly destroys
 * it in between to have the settings read afresh. Threads play the other copy of the program where
 * one is needed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Event.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowRegistryEntry.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarApp.h"
#include "shell/RunningInstance.h"
#include "shell/ShellTestHome.h"
#include "TestPaths.h"

namespace fs = std::filesystem;
using stelmar_test::AnswerNextBox;
using stelmar_test::ProcessEventsUntil;
using stelmar_test::SeenBox;

namespace {

// Tests call this with a ShellTestHome in place and before the start that is to read the value.
void WriteSystemKey(const char* key, int value) {
    CIniFile("stelmar.ini").WriteInt("SYSTEM", key, value);
}

// A missing key reads as -99, a value no case expects, so it cannot pass for a saved language.
int SavedSystemKey(const char* key) { return CIniFile("stelmar.ini").GetInt("SYSTEM", key, -99); }

// Records the message boxes shown and answers them as told.
class BoxRecorder {
public:
    // The handler keeps a pointer to this recorder, which must therefore stay where it is while
    // installed. The handler found before is kept and put back at the end, so recorders may be
    // nested.
    explicit BoxRecorder(int answer) {
        previous_ = platform::SetMessageBoxHandler(
            [this, answer](const std::string& text, const std::string&, unsigned flags) {
                texts.push_back(text);
                // The handler's own parameter hides the member of the same name, hence the
                // explicit this.
                this->flags.push_back(flags);
                return answer;
            });
    }
    ~BoxRecorder() { platform::SetMessageBoxHandler(std::move(previous_)); }

    std::vector<std::string> texts;
    std::vector<unsigned> flags;

private:
    platform::MessageBoxHandler previous_;
};

// One start of the language choice: the settings and system it meets, the answer to a box, and
// what must come of it. The text fields use "" for none and must not be null, since the test looks
// at their first character.
struct LanguageCase {
    const char* name;
    int language;  // position in CHS&ENG&TUR
    int systemLanguage;
    int boxAnswer;
    const char* removedModule;  // deleted from the program folder first
    bool result;
    const char* module;   // loaded module file, "" for the built-in Chinese
    const char* boxText;  // start of the one box shown, "" for none
    int savedLanguage;    // Language in "stelmar.ini" afterwards
};

// Makes googletest print the case's name instead of the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoiceTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoiceTest, ChoosesAndLoadsTheModule) {
    const LanguageCase& c = GetParam();
    stelmar_test::ShellTestHome home;
    WriteSystemKey("Language", c.language);
    // The module is deleted from the home. As the install folder is set to the same home below, no
    // second copy can stand in for it.
    if (*c.removedModule) fs::remove(home.Home() + "/" + c.removedModule);

    CStelmarApp app;
    // The program folder alone holds the modules here.
    app.SetInstallFolder(home.Home());
    app.SetSystemLanguageId(c.systemLanguage);
    BoxRecorder boxes(c.boxAnswer);
    EXPECT_EQ(app.LoadLanguageModule(), c.result);

    const auto* module = app.LanguageModule();
    // No module object and an object that loaded nothing both count as running on the built-in
    // texts.
    const bool loaded = module && module->IsLoaded();
    if (*c.module) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(fs::path(module->Path()).filename(), c.module);
        // String 40 shows whether the module is really in use: with one loaded its text must
        // differ from the built-in one, without one it must be the same.
        EXPECT_NE(platform::LoadStringRes(40), platform::BuiltinString(40));
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(platform::LoadStringRes(40), platform::BuiltinString(40));
    }
    if (*c.boxText) {
        ASSERT_EQ(boxes.texts.size(), 1u);
        // A search that may only match at position 0 is a test for the beginning, so the rest of
        // the box's text is left open.
        EXPECT_EQ(boxes.texts[0].rfind(c.boxText, 0), 0u) << boxes.texts[0];
    } else {
        EXPECT_TRUE(boxes.texts.empty());
    }
    // The file and the store in memory must agree on the language, also where the answer to the
    // box changed it.
    EXPECT_EQ(SavedSystemKey("Language"), c.savedLanguage);
    EXPECT_EQ(CGlobalParam::GetInstance()->Language, c.savedLanguage);
}

const char kQuestion[] =
    "Language setting in Stelmar may not be compatible with system!\n"
    "Force to use this language?\nyes = Force to use it,  no = Use English";

// System language 2052 is simplified Chinese, 1033 US English. Position 0 on 1033 brings up the
// question: "no" loads the English module and saves 1, "yes" keeps the built-in Chinese and saves
// 0. A missing module makes the load fail but leaves the chosen position saved, and position 7 is
// handled as 0 yet stays 7 in the file. The case names become test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{"TurkishOnChineseSystem", 2, 2052, platform::IDOK, "", true, "StResTur_x64.qm",
                     "", 2},
        LanguageCase{"EnglishOnChineseSystem", 1, 2052, platform::IDOK, "", true, "StResEng_x64.qm",
                     "", 1},
        LanguageCase{"ChineseOnChineseSystem", 0, 2052, platform::IDOK, "", true, "", "", 0},
        LanguageCase{"ChineseOnEnglishSystemAnsweredNo", 0, 1033, platform::IDNO, "", true,
                     "StResEng_x64.qm", kQuestion, 1},
        LanguageCase{"ChineseOnEnglishSystemAnsweredYes", 0, 1033, platform::IDYES, "", true, "",
                     kQuestion, 0},
        LanguageCase{"EnglishModuleMissing", 1, 2052, platform::IDOK, "StResEng_x64.qm", false, "",
                     "The language resource file StResEng_x64.qm missing!", 1},
        LanguageCase{"TurkishModuleMissingOnEnglishSystem", 2, 1033, platform::IDOK,
                     "StResTur_x64.qm", false, "",
                     "The language resource file StResTur_x64.qm missing!", 2},
        // A language position outside the list falls back to its first entry.
        LanguageCase{"PositionOutsideTheList", 7, 2052, platform::IDOK, "", true, "", "", 7}),
    [](const auto& info) { return std::string(info.param.name); });

class StelmarAppTest : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so the folder outlives an application
    // declared in the body.
    stelmar_test::ShellTestHome home_;
};

TEST_F(StelmarAppTest, StartShowsTheTitledMaximisedWindowAndRegistersIt) {
    // A printer position outside the list takes the first printer.
    WriteSystemKey("Printer", 9);
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    const std::string model = CGlobalParam::GetInstance()->PrinterList.at(0);
    EXPECT_EQ(frame->windowTitle().toStdString(), " Stelmar for " + model);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(CGlobalParam::GetInstance()->ShowWhitePreview, 0);
    EXPECT_EQ(QCoreApplication::organizationName(), QString("Stelmar - Tarsk Vorn"));

    // The main window is registered with the property "ST Printer" set to 1. Searching by that
    // property and by part of the title must lead to the same window.
    auto found = platform::FindWindowByProperty("ST Printer", 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->title, " Stelmar for " + model);
    EXPECT_EQ(found->showState, platform::ShowState::Maximized);
    EXPECT_EQ(platform::FindWindowByTitleText("Stelmar for")->handle, found->handle);
    EXPECT_EQ(app.ExitInstance(), 0);
    // The entry must be gone after ExitInstance, while the application object still exists.
    EXPECT_FALSE(platform::FindWindowByProperty("ST Printer", 1));
}

TEST_F(StelmarAppTest, SecondStartBringsTheFirstWindowToTheFrontAndEnds) {
    WriteSystemKey("Language", 1);
    CStelmarApp first;
    ASSERT_TRUE(first.InitInstance());
    // Minimised first, so that finding the window maximised later shows that the second start
    // really brought it up.
    first.MainFrame()->showMinimized();
    ASSERT_TRUE(first.MainFrame()->isMinimized());

    // The second start must not touch the store: it ends before loading it.
    CGlobalParam* store = CGlobalParam::GetInstance();
    // The file says 1, so a 2 put only into memory works as a marker: if the second start loaded
    // the store again, the 2 would be lost.
    store->Language = 2;
    CStelmarApp second;
    EXPECT_FALSE(second.InitInstance());
    // Giving way to a running copy is a normal end with code 0, unlike the missing language
    // module, which must give another code.
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(second.MainFrame(), nullptr);
    EXPECT_EQ(second.LanguageModule(), nullptr);
    EXPECT_EQ(CGlobalParam::GetInstance()->Language, 2);

    EXPECT_TRUE(first.MainFrame()->isMaximized());
    EXPECT_EQ(platform::EnumWindows().size(), 1u);
}

TEST_F(StelmarAppTest, MissingLanguageModuleEndsTheStartWithAnErrorCode) {
    WriteSystemKey("Language", 2);
    fs::remove(home_.Home() + "/StResTur_x64.qm");
    CStelmarApp app;
    app.SetInstallFolder(home_.Home());
    SeenBox seen;
    // The answer is arranged before the start, because InitInstance does not get past the box
    // until it is answered.
    AnswerNextBox(seen, "OK");
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(seen.text, QString("The language resource file StResTur_x64.qm missing!"));
    EXPECT_NE(app.ExitCode(), 0);
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_TRUE(platform::EnumWindows().empty());
}

TEST_F(StelmarAppTest, RecentFileListIsReadFromTheProfile) {
    {
        // The block ends the QSettings object, which writes its values out, before the application
        // reads them.
        QSettings settings("Stelmar - Tarsk Vorn", "Stelmar");
        settings.setValue("Recent File List/File1", "/jobs/b.prt");
        settings.setValue("Recent File List/File2", "/jobs/a.prn");
    }
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    ASSERT_TRUE(app.InitInstance());
    // The order follows the numbers in the keys, File1 then File2, not the alphabet.
    EXPECT_EQ(app.RecentFiles().Files(), (QStringList{"/jobs/b.prt", "/jobs/a.prn"}));
    // Size is not the number of files found: two are stored, and it is 4.
    EXPECT_EQ(app.RecentFiles().Size(), 4);
}

}  // namespace

namespace {

// Binary mode keeps line ends as they are, so two files compare byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(StelmarAppTest, StartGivesAnEmptyProgramFolderTheDefaultsAndKeepsTheUsersSettings) {
    const std::string bin = stelmar_test::BinDir();
    // Leaves the home without settings, model files or language modules, so that whatever is there
    // after the start was put there by it.
    fs::remove(home_.Home() + "/stelmar.ini");
    fs::remove_all(home_.Home() + "/cfg");
    for (const char* module : {"StResEng_x64.qm", "StResTur_x64.qm"})
        fs::remove(home_.Home() + "/" + module);
    {
        CStelmarApp app;
        app.SetInstallFolder(bin);
        app.SetSystemLanguageId(2052);
        ASSERT_TRUE(app.InitInstance());
        // Byte equality also shows that this first start changed nothing in the copied defaults.
        EXPECT_EQ(ReadFile(home_.Home() + "/stelmar.ini"), ReadFile(bin + "/stelmar.ini"));
        EXPECT_TRUE(fs::exists(home_.Home() + "/cfg"));
        EXPECT_FALSE(CGlobalParam::GetInstance()->PrinterList.empty());
        app.ExitInstance();
    }
    // Without this the second start would find the store of the first one still in memory instead
    // of reading the file as a new process does.
    CGlobalParam::DestroyInstance();
    // The user chooses English; the next start keeps it, and finds the
    // module where the program is installed.
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    app.SetInstallFolder(bin);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(SavedSystemKey("Language"), 1);
    ASSERT_NE(app.LanguageModule(), nullptr);
    // The modules were deleted from the home above, so the English one can only come from the
    // install folder.
    EXPECT_EQ(fs::path(app.LanguageModule()->Path()).parent_path(), fs::path(bin));
    app.ExitInstance();
}

// The model file's feather lines lie beyond its heads' rows: the warning
// found as the store loads comes once the chosen language module is loaded,
// in that language (the store loads before it), and once.
TEST_F(StelmarAppTest, AWarningOfTheModelFilesLoadIsToldInTheLanguageChosen) {
    const struct {
        int language;
        const char* begins;  // the module's own words, written out
    } cases[] = {
        {1, "The model file's FeatherLinesList entry 1 is "},
        {2, "Model dosyasındaki FeatherLinesList öğesi 1 değeri "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        std::string model, printer;
        int most = 0;
        {
            // This store is loaded only to learn the file, the printer and the limit. It is
            // destroyed before the file is changed, so that the application's own load meets the
            // new entry; the reference must not be used after that.
            const CGlobalParam& store = *CGlobalParam::GetInstance();
            model = store.ModelFileName();
            printer = store.CurrentPrinterName();
            most = store.MaxFeatherLines();
            CGlobalParam::DestroyInstance();
        }
        const std::string beyond = std::to_string(most + 100);
        // Entry 0 is valid and entry 1 lies 100 above the limit, so the warning has to name entry
        // 1.
        CIniFile(model).WriteString(printer + "_LIST", "FeatherLinesList", "0," + beyond);
        WriteSystemKey("Language", c.language);

        CStelmarApp app;
        SeenBox seen;
        AnswerNextBox(seen, "OK");
        ASSERT_TRUE(app.InitInstance());
        // The box need not be up when InitInstance returns, so events are run until its text has
        // been seen.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !seen.text.isEmpty(); }));
        const std::string shown = seen.text.toStdString();
        const std::vector<std::string> values{"FeatherLinesList", "1", beyond, std::to_string(most),
                                              std::to_string(most)};
        EXPECT_EQ(shown, platform::FillTextArgs(platform::LoadStringRes(62563), values));
        // The comparison above takes its expected text from the same string lookup the program can
        // use. This one checks against words written out in the test, and the next against the
        // built-in text.
        EXPECT_EQ(shown.rfind(c.begins + beyond, 0), 0u) << shown;
        EXPECT_NE(shown, platform::FillTextArgs(platform::BuiltinString(62563), values));
        // The entry that was too large is brought down to the limit, not dropped.
        EXPECT_EQ(CGlobalParam::GetInstance()->Feather.FeatherLinesList.at(1), most);
        {
            // The note was used up when it was shown, so asking for held notes again must bring no
            // box.
            BoxRecorder again(platform::IDOK);
            CGlobalParam::GetInstance()->ShowHeldLoadNotes();
            EXPECT_TRUE(again.texts.empty()) << "told once";
        }
        app.ExitInstance();
        CGlobalParam::DestroyInstance();
    }
}

// A run killed while it saved left temporary files beside the settings it
// saves: the next start removes them, and only them; a file of that pattern
// that a running process writes stays.
TEST_F(StelmarAppTest, StartRemovesTheTemporaryFilesOfSavesALastRunLeft) {
    // Yields a process number that no longer belongs to a running process. The child leaves by
    // _exit, so it does not run the test program's exit handlers, and waitpid is needed because an
    // ended child keeps its number until it is collected.
    const pid_t killed = ::fork();
    if (killed == 0) ::_exit(0);
    ::waitpid(killed, nullptr, 0);
    const std::string run = "-" + std::to_string(killed) + "-";
    const std::vector<std::string> stale = {"stelmar.ini.tmp" + run + "0", "cfg/KM1024i_8C.ini.tmp" + run + "1",
                                            "Test/KM1024i_8C_CALI.ini.tmp" + run + "4"};
    // The first name carries the number of this test's parent, a process that is running. The
    // second has the ended process's number, but it is not named after an ini file and has no
    // number at the end.
    const std::vector<std::string> kept = {"stelmar.ini.tmp-" + std::to_string(::getppid()) + "-0",
                                           "job.tmp" + run};
    for (const auto* names : {&stale, &kept})
        for (const std::string& name : *names) {
            // Some of the folders in these names may not exist yet, and opening the file would not
            // create them.
            fs::create_directories(fs::path(home_.Home() + "/" + name).parent_path());
            std::ofstream(home_.Home() + "/" + name) << "half a save";
        }
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    ASSERT_TRUE(app.InitInstance());
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(home_.Home() + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(home_.Home() + "/" + name)) << name;
    EXPECT_TRUE(fs::exists(home_.Home() + "/stelmar.ini"));
}

TEST_F(StelmarAppTest, TheProgramFoldersOwnLanguageModuleComesFirst) {
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    app.SetInstallFolder(stelmar_test::BinDir());
    ASSERT_TRUE(app.LoadLanguageModule());
    // Both folders hold the English module here, so the full path, not just the file name, shows
    // which one was taken.
    EXPECT_EQ(app.LanguageModule()->Path(), home_.Home() + "/StResEng_x64.qm");
}

// A copy of the program whose close was accepted: its main window stays in
// the registry, marked closing, for as long as the copy takes to end.
class ClosingCopy {
public:
    // The registry entry lives on the thread and goes away when the thread's function ends. The
    // constructor waits up to ten seconds for it to be registered, so the test begins with the
    // window in place.
    explicit ClosingCopy(std::chrono::milliseconds lifetime) {
        thread_ = std::thread([this, lifetime] {
            platform::WindowRegistryEntry window(" Stelmar for M1");
            window.SetProp("ST Printer", 1);
            window.SetProp(running_instance::kClosingProp, 1);
            window.SetHandler([this](const platform::WindowMessage& m) {
                if (m.msg == platform::kMsgShowWindow) ++showRequests;
                return int64_t{0};
            });
            registered.Set();
            std::this_thread::sleep_for(lifetime);
            // Set while the window is still registered, as the entry is only destroyed at the end
            // of this function. Whoever sees the window gone therefore also finds this flag set.
            gone = true;
        });
        registered.Wait(10000);
    }
    // The thread uses this object's members, so it has to end before they do.
    ~ClosingCopy() { thread_.join(); }
    ClosingCopy(const ClosingCopy&) = delete;
    ClosingCopy& operator=(const ClosingCopy&) = delete;

    platform::Event registered{true, false};
    std::atomic<bool> gone{false};
    std::atomic<int> showRequests{0};

private:
    std::thread thread_;
};

TEST_F(StelmarAppTest, StartWhileTheOldCopyClosesWaitsForItAndThenStarts) {
    WriteSystemKey("Language", 1);
    ClosingCopy old(std::chrono::milliseconds(800));
    CStelmarApp app;
    ASSERT_TRUE(app.InitInstance()) << "the start must not end on a copy that is going";
    EXPECT_TRUE(old.gone) << "it started only once the old copy had ended";
    EXPECT_EQ(old.showRequests, 0);
    ASSERT_NE(app.MainFrame(), nullptr);
    auto found = platform::FindWindowByProperty("ST Printer", 1);
    ASSERT_TRUE(found);
    // The old copy's window carried the closing mark, so a window without it is the new one.
    EXPECT_EQ(found->Prop(running_instance::kClosingProp), std::nullopt);
    app.ExitInstance();
}

TEST_F(StelmarAppTest, ClosingMainWindowIsMarkedAndNoLongerComesToTheFront) {
    WriteSystemKey("Language", 1);
    CStelmarApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(frame->RegistryEntry()->GetProp(running_instance::kClosingProp), std::nullopt);
    // Minimised before closing, so that a show request wrongly carried out would be noticed by the
    // checks below.
    frame->showMinimized();
    ASSERT_TRUE(frame->close());
    EXPECT_EQ(frame->RegistryEntry()->GetProp(running_instance::kClosingProp), 1);
    platform::WindowMessage show{platform::kMsgShowWindow,
                                 static_cast<uint64_t>(platform::ShowState::Maximized), 0, {}};
    std::optional<int64_t> shown;
    std::atomic<bool> answered{false};
    // The request is sent from a second thread, as another copy would do, while this one keeps
    // running events so that the window can answer.
    std::thread asker([&] {
        shown = platform::SendWindowMessage(frame->RegistryEntry()->Handle(), show,
                                            std::chrono::seconds(10));
        answered = true;
    });
    const bool done = ProcessEventsUntil([&] { return answered.load(); });
    // The join comes before the ASSERT: leaving the test with the thread still joinable would end
    // the whole process.
    asker.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_TRUE(frame->isHidden());
    // A copy that stays closing past the wait is given back, to be shown.
    auto running = running_instance::WaitForRunningInstance(std::chrono::milliseconds(300));
    ASSERT_TRUE(running);
    EXPECT_EQ(running->handle, frame->RegistryEntry()->Handle());
    app.ExitInstance();
    EXPECT_FALSE(running_instance::WaitForRunningInstance(std::chrono::milliseconds(300)));
}

}  // namespace
