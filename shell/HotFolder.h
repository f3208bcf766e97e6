#pragma once

// Hot-folder printing: the RIP software drops finished job files into a
// folder and the program opens and prints them one after another. The
// thread never touches the task list or the board's print road itself: it
// sends frame commands to the main window, which opens, prints and marks
// the files on the user-interface thread; its questions are asked there
// too. At most one file is printed per scan.
//
// A file still being written is not taken: on Linux nothing stops a reader,
// so "being written" is another process holding a lock on the file, or the
// file having changed within the last two seconds.

#include <string>
#include <thread>
#include <vector>

class PrintRoad;

class HotFolder {
public:
    static constexpr int kScanWaitMs = 4000;
    static constexpr int kStepMs = 200;
    static constexpr int kPrintStartWaitMs = 2000;
    static constexpr int kReadyPollMs = 1000;
    static constexpr int kAfterPrintMs = 2000;
    // A file changed more recently than this is still being written.
    static constexpr int kQuietMs = 2000;

    explicit HotFolder(PrintRoad& road) : m_road(road) {}
    ~HotFolder();
    HotFolder(const HotFolder&) = delete;
    HotFolder& operator=(const HotFolder&) = delete;

    void Start();
    // Sets the quit flag and waits for the thread.
    void Stop();
    unsigned HotFolderThread();

    // A job file: its name ends in ".prt", ".prn", ".PRT" or ".PRN".
    static bool IsJobFile(const std::string& name);
    // Appends the job files of the folder in name order, leaving out those
    // still being written.
    static void ListRipFiles(std::string& folder, std::vector<std::string>& files);
    // Fills the list with all job files of the folder, oldest first by
    // creation time (equal times keep the name order).
    static void ListRipFilesByTime(std::string& folder, std::vector<std::string>& files);
    // Another process writes the file (or did within kQuietMs).
    static bool IsBeingWritten(const std::string& path);

private:
    // Sleeps in steps; false when the quit flag ended the wait.
    bool Wait(int ms, int stepMs);
    // Waits until the state is one of the two (or a third); false on quit.
    bool WaitForState(int a, int b, int c, int stepMs);
    // One scan; false when the thread must end.
    bool Scan();
    bool PrintFile(const std::string& path);
    void AskAtStart();

    PrintRoad& m_road;
    std::thread m_thread;
};
