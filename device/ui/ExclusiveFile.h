#pragma once

// A file the DMA tests hold for themselves while they run, as a file opened
// without sharing: a second test on the same file cannot open it and ends.

#include <cstddef>
#include <cstdint>
#include <string>

class ExclusiveFile {
public:
    enum class Mode { Read, Create };

    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Create makes the file anew (emptied when it exists). False when the
    // file does not open or another holds it.
    bool Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Bytes read (up to size; fewer only at the end), -1 on error.
    long long Read(uint8_t* buffer, std::size_t size);
    bool Write(const uint8_t* data, std::size_t size);
    long long Length() const;

private:
    int m_fd = -1;
};
