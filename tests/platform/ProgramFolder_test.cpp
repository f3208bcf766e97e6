#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempProgramFolder.h"

namespace {

TEST(ProgramFolder, FollowsStelmarHomeAtEveryCall) {
    {
        TempProgramFolder home;
        EXPECT_EQ(platform::ProgramFolder(), home.Path());
        ::setenv("STELMAR_HOME", (home.Path() + "/").c_str(), 1);
        EXPECT_EQ(platform::ProgramFolder(), home.Path());
    }
    // Without it, the folder of the executable.
    ::unsetenv("STELMAR_HOME");
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::ProgramFolder(), exe.parent_path().string());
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
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ProgramPath(c.name), home.PathOf(c.expected)) << c.name;
    }
}

TEST(ProgramFolder, AnExactMatchWinsOverOtherCases) {
    TempProgramFolder home;
    home.Write("a.ini", "1");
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
    std::filesystem::create_directories(home.PathOf("cfg/dir.ini"));
    EXPECT_EQ(platform::ListFiles(home.PathOf("cfg"), ".ini"),
              (std::vector<std::string>{"A.INI", "b.ini"}));
    EXPECT_TRUE(platform::ListFiles(home.PathOf("none"), ".ini").empty());
}

TEST(ProgramFolder, MakesFolders) {
    TempProgramFolder home;
    EXPECT_TRUE(platform::MakeFolder(home.PathOf("Test")));
    EXPECT_TRUE(platform::MakeFolder(home.PathOf("Test")));
    home.Write("file", "");
    EXPECT_FALSE(platform::MakeFolder(home.PathOf("file")));
    EXPECT_FALSE(platform::MakeFolder(home.PathOf("a/b")));
}

}  // namespace
