/*
 * Appends single lines to per-day log files, opening and closing the file for each line. One mutex
 * serves all logs, so lines from different threads do not mix.
 */
#include "config/TestLog.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/ProgramFolder.h"

std::mutex g_mtxCommandLog;

namespace {

constexpr size_t kMaxLineBytes = 255;  // with the line break

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Cuts the text to at most room bytes without splitting a UTF-8 character.
std::string_view CutText(std::string_view text, size_t room) {
    if (text.size() <= room) return text;
    // text[cut] is the first byte dropped; while it continues a character, the cut moves back to
    // that character's start. With a two-byte character at 4 and 5 and room 5, the cut becomes 4.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string FormatTime(const char* format, const std::tm& local) {
    char buffer[64];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace

void WriteTestLog(std::string_view name, std::string_view text, bool withTime) {
    WriteTestLogAt(name, text, withTime, std::time(nullptr));
}

void WriteTestLogAt(std::string_view name, std::string_view text, bool withTime, std::time_t when) {
    // Not recursive: a thread that already holds this mutex must not log.
    std::lock_guard lock(g_mtxCommandLog);
    std::tm local{};
    localtime_r(&when, &local);

    std::string line = withTime ? FormatTime("%Y/%m/%d %H:%M:%S ", local) : std::string();
    line += CutText(text, kMaxLineBytes - 1 - line.size());
    line += "\r\n";

    const std::string path =
        platform::ProgramPath("test/" + FormatTime("%Y_%m_%d_", local) + std::string(name));
    // Binary mode keeps the CRLF as written. Declared after the lock, the file is closed before
    // the mutex is released.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "ab"));
    if (!file) return;
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fflush(file.get());
}
