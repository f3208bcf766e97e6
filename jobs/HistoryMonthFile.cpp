/*
 * Turns the end or stop of a job into one history line and appends it to the file of the month the
 * job ended in. The task, its passes and times first become a HistoryRecord; that record's text
 * then goes through Append, which makes the folder, takes the lock and writes the bytes. No state
 * is kept between calls, so the end time handed in picks both the file and the date inside the
 * line. A file job also yields a number of copies, which does not depend on whether the line could
 * be written.
 */
#include "jobs/HistoryMonthFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace {

// Text mode on the system the files come from wrote each line feed as
// carriage return and line feed.
std::string InTextMode(const std::string& line) {
    // A carriage return already present is copied as it is, so "a\r\n" comes out as "a\r\r\n".
    std::string out;
    out.reserve(line.size() + 2);
    for (char c : line) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool WriteAll(int fd, const std::string& bytes) {
    // The system may take only part of the bytes, so the loop goes on from done. A call
    // interrupted by a signal is repeated; a result of 0 counts as failure, since the loop would
    // otherwise make no progress.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

int PassesOfMode(const CGlobalParam& store, int passIndex) {
    const auto& list = store.ToTalPassList;
    // An index outside the list gives 0 passes, which the line shows as "00".
    if (passIndex < 0 || static_cast<size_t>(passIndex) >= list.size()) return 0;
    return platform::ParseIntPrefix(list[static_cast<size_t>(passIndex)]);
}

}  // namespace

std::string HistoryMonthFile::Folder() { return platform::ProgramPath("History"); }

std::string HistoryMonthFile::PathFor(const HistoryTime& when) {
    char name[48];
    std::snprintf(name, sizeof name, "%04d%02d.dat", when.year, when.month);
    return platform::ResolvePath(Folder(), name);
}

bool HistoryMonthFile::Append(const std::string& line, const HistoryTime& when) {
    platform::MakeFolder(Folder());
    // O_APPEND puts the bytes at the end as it is at the write, even when another writer
    // lengthened the file while this one waited for the lock.
    const int fd = ::open(PathFor(when).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Writers of other processes (and the statistics reading a whole file)
    // take turns on the file.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const bool written = WriteAll(fd, InTextMode(line));
    ::flock(fd, LOCK_UN);
    // The close comes first in the condition so that the descriptor is released after a failed
    // write too.
    return (::close(fd) == 0) && written;
}

HistoryRecord HistoryMonthFile::FileJobRecord(const TaskItem& task, const CGlobalParam& store,
                                              double area, int passesDone, int totalPasses,
                                              const HistoryTime& start, const HistoryTime& now) {
    const HistoryProgress progress = HistoryProgress::Of(passesDone, totalPasses);
    HistoryRecord record;
    record.end = now;
    record.fileName = HistoryFileName(task.m_strRipPath);
    record.passes = PassesOfMode(store, task.m_nPassIndex);
    record.direction = task.m_nDirectionIndex;
    record.xDpi = task.m_nPrintXDpi;
    record.yDpi = task.m_nPrintYDpi;
    // A job of 10 square metres stopped after 30 of 40 passes is recorded with 7.5 square metres
    // and 75 percent.
    record.area = area * progress.fraction;
    record.percent = progress.percent;
    record.start = start;
    return record;
}

int HistoryMonthFile::AppendFileJob(const TaskItem& task, const CGlobalParam& store, double area,
                                    int passesDone, int totalPasses, const HistoryTime& start,
                                    const HistoryTime& now, bool endedWhole) {
    // More than 90 % of the passes, compared in whole numbers so that 45 of
    // 50 is never taken for a hair above 90 %.
    const bool counted = endedWhole && !task.m_bCut && totalPasses > 0 &&
                         int64_t{passesDone} * 10 > int64_t{totalPasses} * 9;
    const HistoryRecord record =
        FileJobRecord(task, store, area, passesDone, totalPasses, start, now);
    Append(record.FileJobLine(), now);
    // With 3 copies across and 2 down, a counted job gives 6.
    return counted ? task.m_nHoriCopies * task.m_nVertCopies : 0;
}

bool HistoryMonthFile::AppendDriverJob(const TaskItem& task, double area, int passesDone,
                                       int totalPasses, const HistoryTime& now) {
    const HistoryProgress progress = HistoryProgress::Of(passesDone, totalPasses);
    // The fields not set here keep their defaults; the short line does not contain them.
    HistoryRecord record;
    record.end = now;
    record.fileName = HistoryFileName(task.m_strRipPath);
    record.area = area * progress.fraction;
    record.percent = progress.percent;
    return Append(record.DriverJobLine(), now);
}
