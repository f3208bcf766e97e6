/*
 * Loads a task list or group file into memory in one go and cuts it into records, and builds the
 * same layout in memory before it replaces a file. Read opens the file, ReadAll gathers its bytes,
 * and ReadRecords parses them after the descriptor is closed, putting status, announced count and
 * tasks into one result. Write puts the count and the records into a buffer and hands it to
 * platform::ReplaceFileWhole. No state is kept between calls.
 */
#include "tasks/TaskRecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SafeFileWrite.h"
#include "tasks/TaskRecord.h"

namespace {

constexpr size_t kCountBytes = 4;

std::string Quote(const std::string& path) { return "\"" + path + "\""; }

// The whole file, or false when it cannot be read.
bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the read before a byte arrives; that is no fault of the file, so
        // the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

std::string Damage(const std::string& path, int32_t announced, size_t whole, size_t rest) {
    return "Task file " + Quote(path) + ": " + std::to_string(announced) +
           " tasks announced, " + std::to_string(whole) + " whole records read, " +
           std::to_string(rest) + " bytes not read";
}

void ReadRecords(const std::string& path, const std::vector<uint8_t>& bytes,
                 TaskRecordFileRead& result) {
    if (bytes.size() < kCountBytes) {
        result.status = TaskRecordFileRead::Status::Damaged;
        result.message = "Task file " + Quote(path) + ": " + std::to_string(bytes.size()) +
                         " bytes, too short for its count";
        return;
    }
    // Lowest byte first: bytes 02 01 00 00 give 2 + 256 = 258. The widening to uint32_t comes
    // before the shifts so that a top byte of 0x80 or more is not shifted into the sign of an int.
    result.announced = static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                            uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
    size_t at = kCountBytes;
    for (int32_t i = 0; i < result.announced && at < bytes.size(); ++i) {
        auto task = std::make_unique<TaskItem>();
        const size_t took = TaskRecord::Read(bytes.data() + at, bytes.size() - at, *task);
        // Zero means the bytes ran out inside this record. Its partly filled task is dropped here
        // and at stays on the record's start, so the count of bytes not read includes it.
        if (took == 0) break;
        at += took;
        result.tasks.push_back(std::move(task));
    }
    // A negative count runs no loop above and is refused here before the cast to size_t; the last
    // test catches bytes left behind the final record.
    const bool whole = result.announced >= 0 &&
                       result.tasks.size() == static_cast<size_t>(result.announced) &&
                       at == bytes.size();
    if (whole) {
        result.status = TaskRecordFileRead::Status::Whole;
        return;
    }
    result.status = TaskRecordFileRead::Status::Damaged;
    result.message = Damage(path, result.announced, result.tasks.size(), bytes.size() - at);
}

}  // namespace

TaskRecordFileRead TaskRecordFile::Read(const std::string& path) {
    TaskRecordFileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.status = TaskRecordFileRead::Status::Unreadable;
        result.message = "Task file " + Quote(path) + " cannot be opened: " + std::strerror(errno);
        return result;
    }
    std::vector<uint8_t> bytes;
    const bool read = ReadAll(fd, bytes);
    // close may overwrite errno, so the cause of a failed read is kept for the message.
    const int readErrno = errno;
    ::close(fd);
    if (!read) {
        result.status = TaskRecordFileRead::Status::Unreadable;
        result.message = "Task file " + Quote(path) + " cannot be read: " + std::strerror(readErrno);
        return result;
    }
    ReadRecords(path, bytes, result);
    return result;
}

bool TaskRecordFile::Write(const std::string& path, const std::vector<const TaskItem*>& tasks,
                           std::string* error) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kCountBytes + tasks.size() * TaskRecord::kSize);
    const auto count = static_cast<uint32_t>(tasks.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(count >> (8 * i)));
    for (const TaskItem* task : tasks) TaskRecord::Write(*task, bytes);

    // Flushed to the disk like the settings files: a power cut right after
    // the save finds the new list or the old one, never an empty file.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (platform::ReplaceFileWhole(path, data, platform::FileFlush::ToDisk)) return true;
    if (error) *error = "Task file " + Quote(path) + " cannot be written: " + std::strerror(errno);
    return false;
}
