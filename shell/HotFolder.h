#pragma once

// Hot-folder printing: the RIP software drops finished job files into a
// folder and the program opens and prints them one after another. The
// thread never touches the task list or the board's print road itself: it
// sends frame commands to the main window, which opens, prints and marks
// the files on the user-interface thread; its questions are asked there
// too. At most one file is printed per scan.
//
// A file still being written is not taken: on Linux nothing stops a reader,
// so "being written" is a process holding the file open for writing (seen
// through a read lease, which the kernel refuses while any writer has it
// open), a lock on it, or the file having changed within the last two
// seconds (the only sign left where leases cannot be taken: a file of
// another user, a network file system).
//
// The print command names the file's own task: the window prints that task
// whatever row the operator selected meanwhile. A task the operator deleted
// (or a file changed) before the window took the command is not printed:
// the window says so, and the file is neither marked nor asked about.
//
// A file is marked done (its task removed and the file deleted) only after
// the print thread has reported a whole print of that very file; a refusal
// anywhere in the print start, a failed, aborted or cut-short print leaves
// it to the operator's question, asked once the print's own failure box is
// closed and with No as its default. A cancelled print is marked not done
// when files are kept on cancel: its task stays and the file is passed by.
// Nothing is marked or asked about a file whose task the operator deleted
// meanwhile. A file that does not open as a job is reported once (by the
// document's own message) and skipped until it changes; it never makes
// another task print. A file whose preview could not be written (a folder
// of the program that cannot be written) is no such file: it is tried again
// in a later scan. One that met a full disk is reported once and tried
// again once room has been freed on the disk of the previews.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WorkerThread.h"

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
    // A file that met a full disk is tried again once this much more room
    // is free than when it did.
    static constexpr int64_t kFreedBytes = 1 << 20;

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

    // At the close, once the print threads have ended: the file whose
    // print the thread was waiting for when it was stopped is marked as
    // after any print (deleted after a whole print, kept with its task
    // not done on a cancel that keeps files); a failed one keeps its file
    // and task, as the question's default would. UI thread only.
    void FinishAtClose();

    // The print thread's end: the print of the task with this RIP path
    // ended, whole or not (whole: every pass the job handed over was
    // reported printed by the board and the job ended on the board). Only
    // a whole print of the file the hot folder waits for sets
    // g_bHotFolderJobOk; called once per print, before the print thread
    // marks itself ended.
    void OnPrintEnded(const std::string& ripPath, bool whole);

private:
    // Sleeps in steps; false when the quit flag ended the wait.
    bool Wait(int ms, int stepMs);
    // One scan; false when the thread must end.
    bool Scan();
    bool PrintFile(const std::string& path);
    // Leaves the flash position and sends the print command of the file's
    // own task once the machine is ready, again while the window answers
    // busy.
    enum class Asked { Taken, Stale, Quit };
    Asked AskToPrint(const std::string& path);
    // Returns the carriage from flashing until the machine is ready; false
    // when the thread is to quit.
    bool BackFromFlashing();
    // After the print request: waits until the machine is back and the
    // print thread (if one started) has ended; false on quit.
    bool WaitForPrintEnd();
    void AskAtStart();
    // A file that did not open as a job, and has not changed since.
    bool IsKnownBadFile(const std::string& path);
    void RememberBadFile(const std::string& path);
    // Forgets the files that did not open, or wait for room, and are gone
    // from the folder.
    void ForgetGoneFiles(const std::vector<std::string>& listed);
    // A file whose preview met a full disk, while no room has been freed.
    bool WaitsForRoom(const std::string& path);
    // Sends the open command. No: the file does not open as a job (the
    // document has reported why; the file is remembered). NotSaved: its
    // preview could not be written (reported too; the file is tried again in
    // a later scan, after a full disk once room has been freed). Quit: the
    // quit flag ended the wait after it.
    enum class Opened { Yes, No, NotSaved, Quit };
    Opened OpenFile(const std::string& path, int command);
    // After the print of a listed file: marks it done or not done, or asks
    // about it; false on quit (or when the window closed before it took the
    // mark: the close marks it then).
    bool MarkFile(const std::string& path);
    // What the end of the print makes of its file.
    enum class Mark { Done, NotDone, Ask };
    Mark MarkAfterPrint() const;
    // Sends task done (the task and the file go) or not done; false when
    // the window is closing and took no command.
    bool SendMark(const std::string& path, bool done);
    // The file still has its task in the list and is on disk.
    bool IsListed(const std::string& path) const;
    // Question 4181 about a file whose print failed, once the failure's box
    // is closed, and only while the file is listed; false on quit.
    bool AskDeleteFailedFile(const std::string& path, bool& yes);

    // What identifies a file's contents for the skip of a file that did
    // not open: it is tried again once any of these changes.
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static bool IdentityOf(const std::string& path, FileIdentity& identity);

    PrintRoad& m_road;
    platform::WorkerThread m_thread;
    // The file whose print the thread waits for, until it is marked (or
    // the close marks it); empty otherwise.
    std::mutex m_waitMutex;
    std::string m_waitingFor;
    // Files that did not open, and files whose preview met a full disk with
    // the room then free (hot-folder thread only).
    std::map<std::string, FileIdentity> m_badFiles;
    std::map<std::string, int64_t> m_roomWaits;
};
