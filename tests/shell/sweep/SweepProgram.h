#pragma once

// The program as the operator starts it on one of the sample printer models:
// its own program folder holding the defaults and the sample models as
// shipped, the model chosen as the system settings choose one, the board
// stand-in playing that model's machine (its cards or its USB board), and
// the main window up and ready once the board answered. What the program
// keeps (its folder, byte for byte) and what the board took (its frames) can
// be read at any time; message boxes are answered with their default button
// and written down.

#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "shell/ShellTestHome.h"

class CMainFrame;
namespace boardsim {
class BoardSim;
class SimBoardModel;
}  // namespace boardsim

namespace dialog_sweep {

// The service password of the program folder ("stelmar.apw"), as a site
// sets it, so that the dialogs behind the password prompt can be reached.
inline constexpr char kServicePassword[] = "sweep";

// A file's bytes as a folder image holds them: images taken while the file
// stayed as it was share one copy (a sweep takes two images a control, and
// under the address checker every copy of a language module is a fresh
// mapping of its own).
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::string bytes) : m_bytes(std::make_shared<const std::string>(std::move(bytes))) {}
    const std::string& Text() const { return m_bytes ? *m_bytes : Empty(); }
    operator const std::string&() const { return Text(); }
    friend bool operator==(const FileBytes& a, const FileBytes& b) {
        return a.m_bytes == b.m_bytes || a.Text() == b.Text();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> m_bytes;
};

// Every file of the program folder but the dated logs of "Test" (which grow
// with the board traffic whatever the operator does): its path inside the
// folder and its bytes.
using FolderImage = std::map<std::string, FileBytes>;

// The files that differ between two images, with the lines that differ, for
// a failure message; empty when the images are equal.
std::string FolderChanges(const FolderImage& before, const FolderImage& after);

class SweepProgram {
public:
    SweepProgram();
    ~SweepProgram();
    SweepProgram(const SweepProgram&) = delete;
    SweepProgram& operator=(const SweepProgram&) = delete;

    // Chooses the model, starts the stand-in and the main window; false with
    // the reason when the program does not come up ready.
    bool Start(const std::string& modelFile, std::string* why);
    // Ends the program and the stand-in as a close and a new start do,
    // keeping the program folder, so that Start runs it again there (on
    // another model, as the operator tries one).
    void Stop();

    CMainFrame& Frame() { return *m_frame; }
    const std::string& Model() const { return m_model; }

    FolderImage Folder() const;

    // Puts values into the store in memory that its files do not hold, as
    // the program's own start-up and connection do at times (a board time-out
    // clamped, a printer version switched): a window that saves the store
    // when the operator changed nothing writes them, and the folder shows it,
    // whether or not the values it saves differ from the files. One value is
    // of those every save writes, one of those the board save writes.
    void PutUnsavedValues();

    // What the board took since the last ClearFrames, as hex, every card
    // and a USB board's command transfers;
    // the reads the program repeats on its own while it runs (the main
    // window's ink level and alarm queries, the temperature page's head
    // temperatures) are left out: they go out whatever the operator does.
    std::vector<std::string> Frames() const;
    void ClearFrames();

    // The texts of the message boxes shown since the last ClearBoxes.
    std::vector<std::string> Boxes();
    void ClearBoxes();
    // Calls watch with each box's text as the box shows, on the thread that
    // asks for it (the program as it stands then); none when empty.
    void WatchBoxes(std::function<void(const std::string&)> watch);

private:
    // Everything the board took since the last ClearFrames, as hex: the
    // frames of every card, the command transfers of a USB board.
    std::vector<std::string> Traffic() const;
    // The board took a frame that starts so (hex).
    bool Received(const std::string& head) const;

    // A file as Folder last read it: its bytes are taken again without a read
    // while it is provably the same file, unwritten since (see Folder).
    struct ReadFile {
        struct stat status {};
        struct timespec readAt {};
        FileBytes bytes;
    };

    std::string m_model;
    mutable std::map<std::string, ReadFile> m_read;
    // The values PutUnsavedValues puts in (one past those the model loaded).
    std::pair<int, int> m_unsaved;
    // The program's waits for the board pass quickly.
    platform::ScopedClockScale m_fast{20};
    stelmar_test::ShellTestHome m_home;
    platform::qt::QtPlatform m_qt;
    std::mutex m_boxMutex;
    std::vector<std::string> m_boxes;
    std::function<void(const std::string&)> m_watchBoxes;
    platform::MessageBoxHandler m_previousBoxes;
    std::unique_ptr<boardsim::BoardSim> m_sim;
    std::shared_ptr<boardsim::SimBoardModel> m_board;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace dialog_sweep
