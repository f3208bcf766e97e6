/*
 * Runs the INI functions on files in temporary folders and compares the values read back and the
 * exact bytes left on disk. After lookup, edits, erasing and refused input, the tests turn to what
 * a save does to its surroundings: leftover files, permission bits, the umask and other writers at
 * the same time. The umask belongs to the whole process, so the tests that set it hold a scope
 * object that puts the old one back.
 */
#include "platform/IniProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempProgramFolder.h"

using platform::EraseIniKey;
using platform::EraseIniSection;
using platform::ReadIniValue;
using platform::WriteIniValue;

namespace {

// Mixes CRLF and LF lines and repeats the SYSTEM section in lower case. The Language=99 there is a
// trap: a lookup that took the last section of a name would give 99 where 2 is expected.
const char* const kSample =
    "; settings\r\n"
    "[SYSTEM]\r\n"
    "Language=2\r\n"
    "  PrinterIni = KM.ini  \r\n"
    "MergeBit=1,2&3\r\n"
    "Quoted=\"a b\"\r\n"
    "Empty=\r\n"
    "\r\n"
    "[Second]\n"
    "Language=7\n"
    "[system]\r\n"
    "Language=99\r\n";

// A missing key and an empty value are different results: "Empty=" must give a present, empty
// string, while nullptr stands for no value at all.
struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
};

TEST(IniProfileRead, NamesMatchIgnoringCaseAndEndBlanks) {
    TempProgramFolder home;
    const std::string path = home.Write("a.ini", kSample);
    const ReadCase cases[] = {
        {"SYSTEM", "Language", "2"},  // the first section of a name wins
        {"system", "LANGUAGE", "2"},        {" SYSTEM ", "language", "2"},
        {"SYSTEM", "PrinterIni", "KM.ini"},  // blanks around names and values go
        {"SYSTEM", "MergeBit ", "1,2&3"},    // the loader asks with a trailing blank
        {"SYSTEM", "Quoted", "a b"},        {"SYSTEM", "Empty", ""},
        {"Second", "Language", "7"},  // LF-only lines read as well
        {"SYSTEM", "Missing", nullptr},     {"NoSection", "Language", nullptr},
        {"SYSTEM", "; settings", nullptr},  // comments are no keys
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const auto value = ReadIniValue(path, c.section, c.key);
        if (c.expected == nullptr) {
            EXPECT_FALSE(value.has_value());
        } else {
            // Must stop the test here on failure, since the next line dereferences the optional.
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, c.expected);
        }
    }
    EXPECT_FALSE(ReadIniValue(home.PathOf("none.ini"), "SYSTEM", "Language").has_value());
}

TEST(IniProfileRead, LongValuesComeBackWhole) {
    TempProgramFolder home;
    const std::string path = home.PathOf("a.ini");
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(WriteIniValue(path, "S", "K", longValue));
    EXPECT_EQ(ReadIniValue(path, "S", "K").value_or(""), longValue);
}

// One write and the whole file before and after it. A null "before" means that the file does not
// exist yet.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// Comparing whole files also fixes where a new line lands: C=x goes right after A=1 and before the
// blank line that parts [S] from [T], while a new section gets a blank line in front of it.
TEST(IniProfileWrite, ReplacesInPlaceOrAppends) {
    const WriteCase cases[] = {
        {"new file", nullptr, "S", "K", "1", "[S]\r\nK=1\r\n"},
        {"replace keeps the stored spelling and position", "[S]\r\nFeatherMode=1\r\nB=2\r\n", "s",
         "feathermode ", "3", "[S]\r\nFeatherMode=3\r\nB=2\r\n"},
        {"new key after the section's last key", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "C", "x",
         "[S]\r\nA=1\r\nC=x\r\n\r\n[T]\r\nB=2\r\n"},
        {"new section at the end", "[S]\r\nA=1\r\n", "T", "B", "2",
         "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
        {"LF lines become CRLF, comments stay", "; c\n[S]\nA=1\n", "S", "A", "2",
         "; c\r\n[S]\r\nA=2\r\n"},
        {"UTF-8 and a byte order mark are kept", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "Name",
         "\xE7\x99\xBD", "\xEF\xBB\xBF[S]\r\nA=1\r\nName=\xE7\x99\xBD\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        const std::string path = home.PathOf("a.ini");
        if (c.before != nullptr) home.Write("a.ini", c.before);
        EXPECT_TRUE(WriteIniValue(path, c.section, c.key, c.value));
        EXPECT_EQ(home.Read("a.ini"), c.after);
    }
}

TEST(IniProfileWrite, ErasesSectionsAndKeys) {
    TempProgramFolder home;
    const std::string path =
        home.Write("a.ini", "[A]\r\nX=1\r\nY=2\r\n[B]\r\nX=3\r\n[a]\r\nZ=4\r\n");
    // Names match without regard to case here too, so "a" and "y" find Y=2 in [A]; the later [a]
    // has no such key and keeps its Z=4.
    EXPECT_TRUE(EraseIniKey(path, "a", "y"));
    EXPECT_EQ(home.Read("a.ini"), "[A]\r\nX=1\r\n[B]\r\nX=3\r\n[a]\r\nZ=4\r\n");
    // Every section of the name goes, so no later one shows through.
    EXPECT_TRUE(EraseIniSection(path, "A"));
    EXPECT_EQ(home.Read("a.ini"), "[B]\r\nX=3\r\n");
    // Erasing what is not there counts as success, and on a missing file it does not create one.
    EXPECT_TRUE(EraseIniSection(path, "Missing"));
    EXPECT_TRUE(EraseIniKey(home.PathOf("none.ini"), "A", "X"));
    EXPECT_FALSE(home.Exists("none.ini"));
}

TEST(IniProfileWrite, ErasingAKeyTakesEveryLineOfIt) {
    TempProgramFolder home;
    const std::string path =
        home.Write("a.ini", "[S]\r\nA=1\r\nB=2\r\n a =3\r\n[T]\r\nA=4\r\n[s]\r\nA=5\r\nC=6\r\n");
    // The repeated " a =3" goes as well as A=1, or the next read would give 3 for a key just
    // erased. The later [s] loses its A=5 too, while A=4 in [T] belongs to another section and
    // stays.
    EXPECT_TRUE(EraseIniKey(path, "S", "A"));
    EXPECT_FALSE(ReadIniValue(path, "S", "A").has_value());
    EXPECT_EQ(home.Read("a.ini"), "[S]\r\nB=2\r\n[T]\r\nA=4\r\n[s]\r\nC=6\r\n");
}

TEST(IniProfileWrite, RefusesTextThatWouldChangeTheFileStructure) {
    TempProgramFolder home;
    const std::string path = home.Write("a.ini", "[S]\r\nA=1\r\n");
    // Each refused text would read back as something else: a line break in the value starts new
    // lines, here a whole section [T]; "]" ends the section header early; "=" shifts the split
    // between key and value; and a key of blanks has no name left once trimmed.
    EXPECT_FALSE(WriteIniValue(path, "S", "A", "2\r\n[T]\r\nB=3"));
    EXPECT_FALSE(WriteIniValue(path, "S]x", "A", "2"));
    EXPECT_FALSE(WriteIniValue(path, "S", "A=B", "2"));
    EXPECT_FALSE(WriteIniValue(path, "S", "  ", "2"));
    EXPECT_EQ(home.Read("a.ini"), "[S]\r\nA=1\r\n");
}

TEST(IniProfileWrite, LeavesNoTemporaryFilesAndKeepsTheMode) {
    TempProgramFolder home;
    const std::string path = home.Write("a.ini", "[S]\r\nA=1\r\n");
    // Set explicitly, so that the check at the end shows the mode carried through all twenty saves
    // and not one that a newly created file happens to get.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WriteIniValue(path, "S", "K" + std::to_string(i), "v"));
    // Counting the entries makes an empty folder fail too; the name check in the loop alone would
    // pass without running.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path())) {
        EXPECT_EQ(entry.path().filename(), "a.ini");
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// Restores the process umask when the test ends.
class UmaskScope {
public:
    // umask() returns the mask it replaces, which is the value the destructor puts back.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

// The umask as the kernel reports it, read without changing it.
int CurrentUmask() {
    // The umask() call can report the mask only by setting another one, which would disturb the
    // very state the tests watch. If the file cannot be opened, the loop ends at once and the
    // result is -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The six characters of "Umask:" are cut off, stoi skips the blank space after them, and
        // base 8 reads the digits as octal: "0022" gives 022, which is 18 in decimal.
        if (line.rfind("Umask:", 0) == 0) return std::stoi(line.substr(6), nullptr, 8);
    }
    return -1;
}

TEST(IniProfileWrite, NewFilesTakeTheUmaskAndOldFilesKeepTheirMode) {
    // With this mask a new file asked for with 0666 ends up as 0640, as the group loses write and
    // others lose everything.
    const UmaskScope mask(027);
    TempProgramFolder home;
    ASSERT_TRUE(WriteIniValue(home.PathOf("new.ini"), "S", "A", "1"));
    EXPECT_EQ(std::filesystem::status(home.PathOf("new.ini")).permissions(),
              std::filesystem::perms(0640));
    const std::string old = home.Write("old.ini", "[S]\r\nA=1\r\n");
    // The mask would clear the read bit for others, so 0604 can survive the save only if the old
    // file's mode is applied past the umask.
    std::filesystem::permissions(old, std::filesystem::perms(0604));
    ASSERT_TRUE(WriteIniValue(old, "S", "A", "2"));
    EXPECT_EQ(std::filesystem::status(old).permissions(), std::filesystem::perms(0604));
}

// Another thread creating a file at any moment gets the mode the umask gives:
// the writer never changes the umask, not even for an instant.
TEST(IniProfileWrite, TheProcessUmaskNeverChanges) {
    if (CurrentUmask() < 0) GTEST_SKIP() << "no umask in /proc/self/status";
    const UmaskScope mask(022);
    TempProgramFolder home;
    std::atomic<bool> done{false};
    std::atomic<int> seen{0};
    std::atomic<int> changed{0};
    std::thread watcher([&] {
        while (!done) {
            if (CurrentUmask() != 022) ++changed;
            ++seen;
        }
    });
    // Goes on until there were at least 400 writes and 400 looks by the watcher, so a slow watcher
    // thread still gets its chances; the break at the end of the body bounds the loop if it hardly
    // runs.
    for (int i = 0; i < 400 || seen < 400; ++i) {
        // The names go round f0 to f49, and all fifty files are removed after each round, so every
        // write creates a new file, the case in which the umask matters.
        ASSERT_TRUE(WriteIniValue(home.PathOf("f" + std::to_string(i % 50) + ".ini"), "S",
                                  "K" + std::to_string(i), "v"));
        if (i % 50 == 49) {
            for (int f = 0; f < 50; ++f)
                std::filesystem::remove(home.PathOf("f" + std::to_string(f) + ".ini"));
        }
        if (i > 20000) break;
    }
    // Has to come before the join, because the watcher loops until it sees this flag.
    done = true;
    watcher.join();
    EXPECT_EQ(changed, 0) << "of " << seen << " looks";
}

TEST(IniProfileWrite, AnUnwritableFolderFailsWithoutHarm) {
    TempProgramFolder home;
    // The write does not create the missing parent folder; it returns false.
    EXPECT_FALSE(WriteIniValue(home.PathOf("missing/a.ini"), "S", "A", "1"));
}

TEST(IniProfileWrite, ConcurrentWritersLoseNoKey) {
    TempProgramFolder home;
    const std::string path = home.PathOf("a.ini");
    // Results are not checked in the threads; a failed or overwritten save shows up as a missing
    // key in the final count of 50 + 50 = 100. Both threads change the same section of one file,
    // which does not exist at the start, so even its creation is contested.
    auto writer = [&](const std::string& prefix) {
        for (int i = 0; i < 50; ++i) WriteIniValue(path, "S", prefix + std::to_string(i), "1");
    };
    std::thread a(writer, "A");
    std::thread b(writer, "B");
    a.join();
    b.join();
    EXPECT_EQ(platform::ReadIniKeyNames(path, "S").size(), 100u);
}

}  // namespace
