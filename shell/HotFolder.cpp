#include "shell/HotFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "config/CGlobalParam.h"
#include "config/HotFolderSettings.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/DiskSpace.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRequest.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintStart.h"
#include "tasks/TaskFolders.h"

namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("HotFolder", "自动检测打印");
enum : int {
    kStrFilesWaiting = 4180,
    kStrDeleteFailedFile = 4181,
};

// The hot folder's questions belong to no window, as a worker's box: the
// window still takes a close request while one is open.
bool Ask(int stringId, unsigned flags) {
    return platform::MessageBox(platform::LoadStringRes(stringId),
                                QCoreApplication::translate("HotFolder", kCaption).toStdString(),
                                flags | platform::MB_UNOWNED) == platform::IDYES;
}

// The folder's regular files in name order.
std::vector<std::string> JobFilesOf(std::string& folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const std::string name = entry.path().filename().string();
        if (HotFolder::IsJobFile(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + name;
    return names;
}

// Some process has the file open for writing: the kernel refuses a read
// lease then. Where no lease can be taken (a file of another user, a file
// system without leases) this cannot be told and the other signs decide.
bool OpenForWriting(int fd) {
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN || errno == EBUSY;
}

int64_t CreationTime(const std::string& path) {
    TaskFileStatus status;
    return PrintStart::ReadFileStatus(path, status) ? status.created : 0;
}

}  // namespace

HotFolder::~HotFolder() { Stop(); }

bool HotFolder::IsJobFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot);
    return ext == ".prt" || ext == ".prn" || ext == ".PRT" || ext == ".PRN";
}

bool HotFolder::IsBeingWritten(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool writer = OpenForWriting(fd);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    struct stat st {};
    const bool stat_ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (writer || locked || !stat_ok) return true;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t ageMs = (now.tv_sec - st.st_mtim.tv_sec) * 1000 +
                          (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
    return ageMs < kQuietMs;
}

void HotFolder::ListRipFiles(std::string& folder, std::vector<std::string>& files) {
    for (const std::string& path : JobFilesOf(folder))
        if (!IsBeingWritten(path)) files.push_back(path);
}

void HotFolder::ListRipFilesByTime(std::string& folder, std::vector<std::string>& files) {
    files = JobFilesOf(folder);
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CreationTime(a) < CreationTime(b);
    });
}

void HotFolder::Start() {
    if (m_thread.Joinable()) return;
    g_bHotFolderQuit = 0;
    g_evtHotFolderExit.Reset();
    m_thread.Start([this] { HotFolderThread(); });
}

void HotFolder::Stop() {
    g_bHotFolderQuit = 1;
    m_thread.Join();
}

bool HotFolder::Wait(int ms, int stepMs) {
    for (int waited = 0; waited < ms; waited += stepMs) {
        if (g_bHotFolderQuit) return false;
        platform::Clock::Sleep(stepMs);
    }
    return !g_bHotFolderQuit;
}

void HotFolder::AskAtStart() {
    CGlobalParam& p = m_road.Param();
    std::string folder = HotFolderSettings::Of(p).folder;
    platform::Clock::Sleep(1000);
    if (folder.empty()) return;
    std::vector<std::string> files;
    ListRipFilesByTime(folder, files);
    if (HotFolderSettings::Of(p).use != 1 || files.empty()) return;
    // The store is the user-interface thread's to change and save.
    m_road.RunOnUi([&p] {
        if (Ask(kStrFilesWaiting, platform::MB_YESNO)) return;
        {
            const auto lock = HotFolderSettings::Lock();
            p.AutoDetectFilePrintIfUse = 0;
        }
        p.SaveParam();
    });
}

bool HotFolder::IdentityOf(const std::string& path, FileIdentity& identity) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool HotFolder::IsKnownBadFile(const std::string& path) {
    const auto it = m_badFiles.find(path);
    if (it == m_badFiles.end()) return false;
    FileIdentity now;
    if (IdentityOf(path, now) && now == it->second) return true;
    // Replaced or written again: it gets another try.
    m_badFiles.erase(it);
    return false;
}

void HotFolder::RememberBadFile(const std::string& path) {
    FileIdentity identity;
    if (IdentityOf(path, identity)) m_badFiles[path] = identity;
}

void HotFolder::OnPrintEnded(const std::string& ripPath, bool whole) {
    std::lock_guard lock(m_waitMutex);
    if (whole && !m_waitingFor.empty() && ripPath == m_waitingFor) g_bHotFolderJobOk = 1;
}

bool HotFolder::WaitForPrintEnd() {
    if (!Wait(kPrintStartWaitMs, kStepMs)) return false;
    // The machine shows ready (or offline) before the print thread's last
    // steps; the outcome is known only once the thread has ended.
    for (;;) {
        const int state = m_road.Machine().MachineState();
        // Connecting is offline too: a board silent at the job's end is
        // reset, and the file's mark does not wait for its answer.
        const bool back = state == MS_READY || state == MS_OFFLINE || state == MS_CONNECTING ||
                          state == MS_AT_FLASH_POS;
        if (back && !m_road.Threads().Running()) return true;
        if (g_bHotFolderQuit) return false;
        platform::Clock::Sleep(kReadyPollMs);
    }
}

bool HotFolder::BackFromFlashing() {
    // A print that ends while the file waits (a loop's or queue's copy) may
    // send the carriage to flashing again: it is brought back each time it
    // is there, never waited for at the flash position.
    MachineControl& m = m_road.Machine();
    for (;;) {
        const int state = m.MachineState();
        if (state == MS_READY) return true;
        if (state == MS_AT_FLASH_POS) m.OnCleanReturn();
        if (g_bHotFolderQuit) return false;
        platform::Clock::Sleep(kStepMs);
    }
}

HotFolder::Asked HotFolder::AskToPrint(const std::string& path) {
    // Made now, while its row is the one just opened: the window prints
    // this task however long the file waits.
    const PrintRequest request =
        PrintRequest::OfTask(PrintRequest::Asker::Unattended, m_road.Tasks().ShareTaskOfFile(path));
    // The file waits here, off the user-interface thread, while the window
    // answers "busy": the last print still ends, or a box is open.
    for (;;) {
        if (!BackFromFlashing()) return Asked::Quit;
        const int answer =
            m_road.SendFrameCommand(FRAMECMD_PRINT, reinterpret_cast<intptr_t>(&request));
        if (answer == FRAMEPRINT_STALE) return Asked::Stale;
        if (answer != FRAMEPRINT_BUSY) return Asked::Taken;
        if (!Wait(kStepMs, kStepMs)) return Asked::Quit;
    }
}

bool HotFolder::PrintFile(const std::string& path) {
    // Nothing counts as printed until the print thread reports this file's
    // print whole: every refusal of the start, and every print that ends
    // otherwise, leaves the flag clear.
    {
        std::lock_guard lock(m_waitMutex);
        m_waitingFor = path;
        g_bHotFolderJobOk = 0;
    }
    // A quit before the print was taken leaves nothing for the close to
    // mark; nor does a task the window no longer had (the operator deleted
    // it, or its file changed): its file never printed and is not asked
    // about.
    const Asked asked = AskToPrint(path);
    if (asked != Asked::Taken) {
        {
            std::lock_guard lock(m_waitMutex);
            m_waitingFor.clear();
        }
        return asked == Asked::Stale && Wait(kAfterPrintMs, 100);
    }
    // A close meanwhile leaves the file waited for: the close marks it once
    // the print has ended (FinishAtClose).
    if (!WaitForPrintEnd()) return false;
    // The operator may have deleted the task (and the file with it) while
    // the print ended: nothing is left to mark or to ask about.
    if (IsListed(path) && !MarkFile(path)) return false;
    {
        std::lock_guard lock(m_waitMutex);
        m_waitingFor.clear();
    }
    return Wait(kAfterPrintMs, 100);
}

HotFolder::Mark HotFolder::MarkAfterPrint() const {
    // A file the board printed whole is done, also when a cancel came after
    // its last pass.
    if (g_bHotFolderJobOk == 1) return Mark::Done;
    const bool cancelled = g_bPrintCancelled != 0;
    if (cancelled && HotFolderSettings::Of(m_road.Param()).keepOnCancel == 1) return Mark::NotDone;
    // The operator's cancel with files not kept on cancel drops the file.
    if (g_bHotFolderJobOk == 1 || cancelled) return Mark::Done;
    return Mark::Ask;
}

bool HotFolder::SendMark(const std::string& path, bool done) {
    // -1: the window closes and took no command; the close marks the file.
    return m_road.SendFrameCommand(done ? FRAMECMD_TASK_DONE : FRAMECMD_TASK_UNDONE,
                                   reinterpret_cast<intptr_t>(path.c_str())) != -1;
}

bool HotFolder::MarkFile(const std::string& path) {
    const Mark mark = MarkAfterPrint();
    if (mark != Mark::Ask) return SendMark(path, mark == Mark::Done);
    if (m_road.Param().AutoFlash == 1) m_road.Machine().OnFlashSpray();
    platform::Clock::Sleep(kStepMs);
    bool yes = false;
    if (!AskDeleteFailedFile(path, yes)) return false;
    return !yes || SendMark(path, true);
}

void HotFolder::FinishAtClose() {
    std::string path;
    {
        std::lock_guard lock(m_waitMutex);
        path.swap(m_waitingFor);
    }
    if (path.empty() || !IsListed(path)) return;
    // As after any print of the folder, but straight in the task list (the
    // closing window takes no frame command) and without a question: a
    // failed print keeps its file and its suspended task, as the question's
    // default does.
    const Mark mark = MarkAfterPrint();
    if (mark != Mark::Ask) m_road.Tasks().MarkTaskFile(path, mark == Mark::Done);
}

bool HotFolder::IsListed(const std::string& path) const {
    return m_road.Tasks().HasTaskFile(path) && platform::PathExists(path);
}

bool HotFolder::AskDeleteFailedFile(const std::string& path, bool& yes) {
    // The print thread's box of the failure comes first and is closed
    // first: asked on top of it, the question would take the Enter meant for
    // the box and delete the file.
    if (!m_road.Notices().WaitAllClosed([] { return g_bHotFolderQuit != 0; })) return false;
    yes = false;
    m_road.RunOnUi([&] {
        // Asked about a file the operator still has; a wrong key keeps it.
        if (IsListed(path))
            yes = Ask(kStrDeleteFailedFile, platform::MB_YESNO | platform::MB_DEFBUTTON2);
    });
    return true;
}

HotFolder::Opened HotFolder::OpenFile(const std::string& path, int command) {
    const int result = m_road.SendFrameCommand(command, reinterpret_cast<intptr_t>(path.c_str()));
    if (!Wait(kStepMs, kStepMs)) return Opened::Quit;
    if (m_road.Tasks().HasTaskFile(path)) return Opened::Yes;
    // Only a file that itself does not open as a job waits until it
    // changes; one whose preview could not be written is tried again.
    if (result == FRAMEOPEN_NOT_SAVED) return Opened::NotSaved;
    if (result == FRAMEOPEN_DISK_FULL) {
        m_roomWaits[path] = platform::FreeDiskBytes(TaskFolders::WorksFolder());
        return Opened::NotSaved;
    }
    RememberBadFile(path);
    return Opened::No;
}

bool HotFolder::WaitsForRoom(const std::string& path) {
    const auto it = m_roomWaits.find(path);
    if (it == m_roomWaits.end()) return false;
    // Room counts as freed once clearly more is free than when the preview
    // did not fit (other programs' files come and go by a few bytes); a
    // disk whose room cannot be told is tried.
    const int64_t room = platform::FreeDiskBytes(TaskFolders::WorksFolder());
    if (room >= 0 && room < it->second + kFreedBytes) return true;
    m_roomWaits.erase(it);
    return false;
}

bool HotFolder::Scan() {
    if (!Wait(kScanWaitMs, kStepMs)) return false;
    const HotFolderSettings settings = HotFolderSettings::Of(m_road.Param());
    const uint8_t state = m_road.Machine().MachineState();
    if (settings.use == 0 || (state != MS_READY && state != MS_AT_FLASH_POS)) return true;
    // An empty folder setting turns the hot folder off.
    std::string folder = settings.folder;
    if (folder.empty()) return true;
    platform::Clock::Sleep(kStepMs);
    g_bPrintCancelled = 0;
    std::vector<std::string> files;
    const bool byTime = settings.byTime == 1;
    if (byTime)
        ListRipFilesByTime(folder, files);
    else
        ListRipFiles(folder, files);
    ForgetGoneFiles(files);
    const bool justOpen = settings.justOpen == 1;
    for (const std::string& path : files) {
        if (m_road.Tasks().HasTaskFile(path)) continue;
        if (IsKnownBadFile(path)) continue;
        // The operator was told once of the full disk: the file and those
        // after it wait, without another box, until room has been freed.
        if (WaitsForRoom(path)) return true;
        if (byTime && IsBeingWritten(path)) return true;
        const Opened opened =
            OpenFile(path, justOpen ? FRAMECMD_OPEN_FILE : FRAMECMD_OPEN_FILE_AUTO);
        if (opened == Opened::Quit) return false;
        // The next file's preview could not be written either: they all wait.
        if (opened == Opened::NotSaved) return true;
        // A file that does not open never lets the print command print
        // whichever task happens to be selected.
        if (justOpen || opened == Opened::No) continue;
        return PrintFile(path);
    }
    return true;
}

namespace {

// Forgets the remembered files that are gone from the folder.
template <typename Memory>
void ForgetGone(Memory& files, const std::vector<std::string>& listed) {
    for (auto it = files.begin(); it != files.end();) {
        if (std::find(listed.begin(), listed.end(), it->first) == listed.end() &&
            !platform::PathExists(it->first))
            it = files.erase(it);
        else
            ++it;
    }
}

}  // namespace

void HotFolder::ForgetGoneFiles(const std::vector<std::string>& listed) {
    ForgetGone(m_badFiles, listed);
    ForgetGone(m_roomWaits, listed);
}

unsigned HotFolder::HotFolderThread() {
    AskAtStart();
    while (Scan()) {
    }
    g_evtHotFolderExit.Set();
    return 0;
}
