/*
 * Gives a test a private print scheduler that it can start, feed and inspect. The constructor lays
 * out the folder tree and writes the configuration, Start launches cupsd and waits until its port
 * answers, and AddQueue registers the queue. Configure must come before the Print whose job should
 * use its settings. Jobs then go through the ordinary command-line clients, and their progress is
 * read back from the scheduler's error log. The destructor stops the process and deletes the
 * folder, logs included.
 */
#pragma once

// A CUPS scheduler of the test's own: its configuration, spool and log
// folders in a temporary folder, listening on a free port of 127.0.0.1 only,
// with the backend "vornpt" and the filter "rastertovornrip" of this build
// and the system's own filters. The queue "stelmar" uses the project's PPD.

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "RunProgram.h"
#include "TestPaths.h"
#include "platform/WaitUntil.h"

// Start passes this on, so the scheduler inherits the test's environment.
extern char** environ;

namespace stelmar_test {

class CupsTestServer {
public:
    // Ask this before constructing: the constructor lists the system's filter folder and copies
    // built files, and std::filesystem throws when they are missing.
    static bool Available() {
        return ::access("/usr/sbin/cupsd", X_OK) == 0 && ::access("/usr/bin/lp", X_OK) == 0 &&
               ::access((std::string(stelmar_test::BinDir()) + "/rastertovornrip").c_str(), X_OK) == 0;
    }

    CupsTestServer() {
        namespace fs = std::filesystem;
        // mkdtemp replaces the X's in place, so this must be a writable array. The folder it makes
        // is open to its owner only, hence the chmod of root_ below.
        char pattern[] = "/tmp/stcups-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const char* d : {"conf/ppd", "bin/backend", "bin/filter", "spool/tmp", "cache", "state", "log"})
            fs::create_directories(root_ + "/" + d);
        // Filters run as the print service's user: they must reach their folder.
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_directory()) ::chmod(entry.path().c_str(), 0755);
        ::chmod(root_.c_str(), 0755);
        const std::string bin = stelmar_test::BinDir();
        // The filters are linked one by one, not as a whole folder, because this build's own
        // filter has to sit beside them.
        for (const auto& entry : fs::directory_iterator("/usr/lib/cups/filter"))
            fs::create_symlink(entry.path(), root_ + "/bin/filter/" + entry.path().filename().string());
        for (const char* d : {"daemon", "notifier", "monitor", "cgi-bin"})
            if (fs::exists(std::string("/usr/lib/cups/") + d))
                fs::create_symlink(std::string("/usr/lib/cups/") + d, root_ + "/bin/" + d);
        // A copy, not a link, so that the chmod does not touch the build's file.
        fs::copy_file(bin + "/rastertovornrip", root_ + "/bin/filter/rastertovornrip");
        ::chmod((root_ + "/bin/filter/rastertovornrip").c_str(), 0755);
        // Only its owner may run the backend: the service starts it as root,
        // and it becomes the configured user.
        fs::copy_file(bin + "/vornpt", root_ + "/bin/backend/vornpt");
        ::chmod((root_ + "/bin/backend/vornpt").c_str(), 0700);
        fs::copy_file(bin + "/cups/stelmar.types", root_ + "/conf/stelmar.types");
        // Chosen before the configuration is written, since the Listen line needs it.
        port_ = FreePort();
        // JobLog depends on this: MaxLogSize 0 turns log rotation off, so a job's lines stay in
        // one file. The open policy lets lpadmin and cancel work without a password.
        Write("conf/cupsd.conf",
              "LogLevel debug\nMaxLogSize 0\nListen 127.0.0.1:" + std::to_string(port_) +
                  "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // ServerBin makes the scheduler take its backends and filters from the folder filled
        // above, while DataDir stays the system's.
        Write("conf/cups-files.conf",
              "ServerRoot " + root_ + "/conf\nServerBin " + root_ + "/bin\nDataDir /usr/share/cups\n"
              "RequestRoot " + root_ + "/spool\nTempDir " + root_ + "/spool/tmp\nCacheDir " + root_ +
                  "/cache\nStateDir " + root_ + "/state\nErrorLog " + root_ + "/log/error_log\n"
              "AccessLog " + root_ + "/log/access_log\nPageLog " + root_ + "/log/page_log\n"
              "ServerKeychain " + root_ + "/state/ssl\nPrintcap " + root_ + "/state/printcap\n"
              "FileDevice No\n");
    }
    ~CupsTestServer() {
        // The scheduler has to end first, or it could still write into the folder being removed.
        Stop();
        std::filesystem::remove_all(root_);
    }

    // The backend's settings for the next job.
    void Configure(const std::string& windowDir, int waitSeconds) {
        // The backend is to run as the user running the test. The file is rewritten whole, so a
        // later call replaces the earlier settings.
        const passwd* pw = ::getpwuid(::geteuid());
        Write("conf/vornpt.conf", "User=" + std::string(pw->pw_name) + "\nLibrary=" + stelmar_test::BinDir() +
                                      "/libvornpt_x64.so\nWindowDir=" + windowDir +
                                      "\nWaitSeconds=" + std::to_string(waitSeconds) + "\n");
    }

    bool Start() {
        const std::string conf = root_ + "/conf/cupsd.conf", files = root_ + "/conf/cups-files.conf";
        // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and Stop can
        // signal and reap it.
        std::vector<std::string> args = {"/usr/sbin/cupsd", "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        // argv points into the strings of args, which must stay unchanged until the spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (root_ + "/log/stdout").c_str(), O_WRONLY | O_CREAT, 0644);
        // Runs after the open above, so error output lands in the same file as standard output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        // A successful spawn does not mean the port is open yet. On a timeout pid_ stays set, so
        // Stop still ends the process.
        return stelmar_test::WaitUntil([this] { return Connectable(); }, std::chrono::seconds(30));
    }

    void Stop() {
        // Makes a repeated Stop harmless and keeps -1 from reaching kill, where it would address
        // every process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Waits up to 100 x 100 ms, about 10 seconds, for a normal exit.
        for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // 0 means still running. If the loop already reaped the process, this returns -1 and the
        // kill is skipped.
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

    bool AddQueue() {
        int status = 0;
        // The -E after -p enables the queue and lets it accept jobs. With abort-job a failing
        // backend ends the job instead of stopping the queue.
        RunProgram({"lpadmin", "-h", Host(), "-p", "stelmar", "-E", "-v", "vornpt:/", "-P",
                    std::string(stelmar_test::BinDir()) + "/cups/stelmar.ppd", "-o",
                    "printer-error-policy=abort-job"},
                   &status);
        return status == 0;
    }

    // The job's number, 0 when lp refused.
    int Print(const std::string& file, const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {"lp", "-h", Host(), "-d", "stelmar"};
        for (const auto& o : options) {
            args.push_back("-o");
            args.push_back(o);
        }
        args.push_back(file);
        const std::string out = RunProgram(args);
        const auto at = out.find("stelmar-");
        // Skips the 8 characters of "stelmar-": from "stelmar-12 (1 file(s))" atoi reads 12 and
        // stops at the space.
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 8);
    }

    bool Cancel(int job) {
        int status = 0;
        RunProgram({"cancel", "-h", Host(), "stelmar-" + std::to_string(job)}, &status);
        return status == 0;
    }

    // The scheduler's log lines of one job.
    std::string JobLog(int job) const {
        std::ifstream in(root_ + "/log/error_log");
        std::string line, lines;
        // The closing bracket keeps job 1 from matching the lines of job 12.
        const std::string tag = "[Job " + std::to_string(job) + "]";
        while (std::getline(in, line))
            if (line.find(tag) != std::string::npos) lines += line + "\n";
        return lines;
    }

    // Waits until the job's log holds text; false after the bound.
    bool WaitForLog(int job, const std::string& text, std::chrono::seconds bound) const {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            // The log is read afresh on each pass, so text written before the call counts too.
            if (JobLog(job).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    const std::string& Root() const { return root_; }

private:
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the mode is set.
        std::ofstream(root_ + "/" + name) << text;
        ::chmod((root_ + "/" + name).c_str(), 0644);
    }
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port is left at 0, so bind lets the system pick a free one, which getsockname then
        // reports.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }
    bool Connectable() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        // Only tests that something accepts connections on the port; no request is sent.
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        ::close(fd);
        return ok;
    }

    std::string root_;
    int port_ = 0;
    // Positive while a started scheduler has not been stopped; -1 before Start and after Stop.
    pid_t pid_ = -1;
};

}  // namespace stelmar_test
