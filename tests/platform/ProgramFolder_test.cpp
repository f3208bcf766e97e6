/*
 * Checks where the program folder lies, how it is filled from the installed defaults and how names
 * are resolved inside it. The location tests change environment variables and expect the next call
 * to follow. The seeding tests share a fixture with a folder of defaults and a target path that
 * does not exist until SeedProgramFolder makes it; calling that a second time stands for a later
 * program start. The remaining tests cover name lookup, listing and folder creation on real files,
 * and need a file system that tells upper from lower case.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TempProgramFolder.h"

namespace {

TEST(ProgramFolder, FollowsStelmarHomeAtEveryCall) {
    {
        TempProgramFolder home;
        EXPECT_EQ(platform::ProgramFolder(), home.Path());
        ::setenv("STELMAR_HOME", (home.Path() + "/").c_str(), 1);
        // A trailing slash in the variable is dropped from the result.
        EXPECT_EQ(platform::ProgramFolder(), home.Path());
    }
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does. The old value is copied into a string, because the pointer from getenv may not
    // survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset is unset again, not left as an empty string; the optional keeps
    // the two apart.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolder, WithoutStelmarHomeTheUsersDataFolderOutsideTheInstall) {
    // Asks the kernel for the path of the running test binary, so the expected folder does not
    // depend on the working directory.
    const std::string exeFolder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(platform::InstallFolder(), exeFolder);
    // Has to be cleared first, since a set STELMAR_HOME would decide the folder before the
    // variables under test.
    ScopedEnv noHome("STELMAR_HOME", nullptr);
    // nullptr unsets a variable and "" sets it to nothing; for XDG_DATA_HOME both fall back to
    // HOME. With neither variable set, the install folder itself is the result.
    const struct {
        const char* data;  // XDG_DATA_HOME
        const char* home;  // HOME
        std::string expected;
    } cases[] = {
        {"/x/data", "/x/home", "/x/data/stelmar"},
        {"/x/data/", "/x/home", "/x/data/stelmar"},
        {nullptr, "/x/home", "/x/home/.local/share/stelmar"},
        {"", "/x/home", "/x/home/.local/share/stelmar"},
        // A relative data folder is not a valid one.
        {"data", "/x/home", "/x/home/.local/share/stelmar"},
        {nullptr, nullptr, exeFolder},
    };
    for (const auto& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::ProgramFolder(), c.expected)
            << (c.data ? c.data : "-") << " " << (c.home ? c.home : "-");
    }
}

// The build's defaults, and a user's program folder seeded from them.
class SeedTest : public ::testing::Test {
protected:
    // Fills only the defaults. The user folder is just a path here, and its parent "share" does
    // not exist either, so the seeding has to make both.
    SeedTest() {
        defaults.Write("stelmar.ini", "[SYSTEM]\r\nLanguage=0\r\n");
        defaults.Write("cfg/A.ini", "a");
        defaults.Write("cfg/B.ini", "b");
        defaults.Write("StResEng_x64.qm", "module");
        user = home.PathOf("share/stelmar");
    }
    std::string User(const std::string& name) const { return user + "/" + name; }
    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // still fails when the file is missing.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& path, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before the next call looks at it.
        std::ofstream(path, std::ios::binary) << text;
    }

    TempProgramFolder defaults;
    TempProgramFolder home;
    std::string user;
};

TEST_F(SeedTest, AnEmptyProgramFolderGetsTheDefaults) {
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    EXPECT_EQ(Read(User("stelmar.ini")), defaults.Read("stelmar.ini"));
    EXPECT_EQ(Read(User("cfg/A.ini")), "a");
    EXPECT_EQ(Read(User("cfg/B.ini")), "b");
    EXPECT_FALSE(std::filesystem::exists(User("StResEng_x64.qm")))
        << "language modules are the program's, read where they are installed";
    // Listing every entry, folders included, catches extra files that checks by name would miss.
    // The names are sorted because directory iteration has no fixed order.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(user))
        names.push_back(e.path().lexically_relative(user).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cfg", "cfg/A.ini", "cfg/B.ini", "stelmar.ini"}))
        << "nothing left over from the copying";
}

TEST_F(SeedTest, TheUsersFilesSurviveAReseedWithNewDefaults) {
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    // The user saves settings and removes a model; then a new build brings
    // changed defaults and one more model.
    Write(User("stelmar.ini"), "[SYSTEM]\r\nLanguage=1\r\n");
    Write(User("cfg/A.ini"), "a of the user");
    std::filesystem::remove(User("cfg/B.ini"));
    defaults.Write("stelmar.ini", "[SYSTEM]\r\nLanguage=2\r\n");
    defaults.Write("cfg/A.ini", "a, new");
    defaults.Write("cfg/C.ini", "c");

    // The second seeding works by different rules for the two kinds of file: a cfg folder that
    // already exists is not topped up, so the removed B.ini stays away and the new C.ini is not
    // added, whereas a missing stelmar.ini is put back, as the steps below show.
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    EXPECT_EQ(Read(User("stelmar.ini")), "[SYSTEM]\r\nLanguage=1\r\n");
    EXPECT_EQ(Read(User("cfg/A.ini")), "a of the user");
    EXPECT_FALSE(std::filesystem::exists(User("cfg/B.ini"))) << "a removed model stays removed";
    EXPECT_FALSE(std::filesystem::exists(User("cfg/C.ini")));

    // A lost settings file comes back from the defaults.
    std::filesystem::remove(User("stelmar.ini"));
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    // The restored file has the defaults of now, Language=2, and neither the first defaults (0)
    // nor the user's lost choice (1).
    EXPECT_EQ(Read(User("stelmar.ini")), "[SYSTEM]\r\nLanguage=2\r\n");
    EXPECT_EQ(Read(User("cfg/A.ini")), "a of the user");
}

TEST_F(SeedTest, TheProgramFolderIsPrivateToItsOwner) {
    // Under this mask a folder made with 0777 would get 0755, so 0700 shows that the seeding asks
    // for private folders itself. The old mask is kept to be put back at the end.
    const mode_t umask = ::umask(022);
    const auto modeOf = [](const std::string& path) {
        struct stat st {};
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // one; after a failure the zeroed struct gives mode 0.
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // Drops the file type bits and keeps the permission, set-id and sticky bits.
        return st.st_mode & 07777;
    };
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    EXPECT_EQ(modeOf(user), 0700u) << "made private whatever the umask";
    EXPECT_EQ(modeOf(home.PathOf("share")), 0700u) << "a folder made on the way too";
    // A program folder an earlier version left open is closed.
    ASSERT_EQ(::chmod(user.c_str(), 0755), 0);
    ASSERT_TRUE(platform::SeedProgramFolder(defaults.Path(), user));
    EXPECT_EQ(modeOf(user), 0700u);
    ::umask(umask);
}

TEST_F(SeedTest, TheInstallFolderItselfIsLeftAlone) {
    const std::string before = defaults.Read("stelmar.ini");
    // Source and target are the same folder although the trailing slash makes the strings differ;
    // the call reports success and does not copy the files onto themselves.
    EXPECT_TRUE(platform::SeedProgramFolder(defaults.Path(), defaults.Path() + "/"));
    EXPECT_EQ(defaults.Read("stelmar.ini"), before);
}

TEST_F(SeedTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file now holds the name "share", so no folder can be made at or below it.
    home.Write("share", "a file where the folder should be");
    EXPECT_FALSE(platform::SeedProgramFolder(defaults.Path(), user));
}

TEST(ProgramFolder, NamesResolveIgnoringCase) {
    TempProgramFolder home;
    home.Write("test/x.txt", "");
    home.Write("cfg/KM.ini", "");
    const struct {
        const char* name;
        const char* expected;  // relative to the program folder
    } cases[] = {
        {"Test", "test"},                     // an existing entry of any case is used
        {"\\TEST\\new.log", "test/new.log"},  // a missing entry keeps its spelling
        {"\\cfg\\km.INI", "cfg/KM.ini"},
        {"cfg//KM.ini", "cfg/KM.ini"},
        {"Works\\Tasks.dat", "Works/Tasks.dat"},
    };
    // Each part of a name is matched on its own: in "\TEST\new.log" the first part finds the
    // folder test, and new.log, which has no entry, stays as written. A leading backslash does not
    // make the path absolute, doubled separators count as one, and parts that do not exist, such
    // as Works, still give a path.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ProgramPath(c.name), home.PathOf(c.expected)) << c.name;
    }
}

TEST(ProgramFolder, AnExactMatchWinsOverOtherCases) {
    TempProgramFolder home;
    home.Write("a.ini", "1");
    // Both spellings exist side by side, so a lookup that took the first match of any case would
    // return the same file for both names.
    home.Write("A.ini", "2");
    EXPECT_EQ(platform::ProgramPath("A.ini"), home.PathOf("A.ini"));
    EXPECT_EQ(platform::ProgramPath("a.ini"), home.PathOf("a.ini"));
}

TEST(ProgramFolder, ListsFilesByExtensionSorted) {
    TempProgramFolder home;
    home.Write("cfg/b.ini", "");
    home.Write("cfg/A.INI", "");
    home.Write("cfg/c.ini.bak", "");
    home.Write("cfg/notes.txt", "");
    // A folder with the right ending must not be listed as a file. Of the files, c.ini.bak drops
    // out because only the end of the name counts, and A.INI stays in because case does not.
    std::filesystem::create_directories(home.PathOf("cfg/dir.ini"));
    EXPECT_EQ(platform::ListFiles(home.PathOf("cfg"), ".ini"),
              (std::vector<std::string>{"A.INI", "b.ini"}));
    EXPECT_TRUE(platform::ListFiles(home.PathOf("none"), ".ini").empty());
}

TEST(ProgramFolder, MakesFolders) {
    TempProgramFolder home;
    EXPECT_TRUE(platform::MakeFolder(home.PathOf("Test")));
    // Making a folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(platform::MakeFolder(home.PathOf("Test")));
    home.Write("file", "");
    EXPECT_FALSE(platform::MakeFolder(home.PathOf("file")));
    // Only the last part of the path is made: without "a" the call fails, unlike the seeding,
    // which makes the folders on the way.
    EXPECT_FALSE(platform::MakeFolder(home.PathOf("a/b")));
}

}  // namespace
