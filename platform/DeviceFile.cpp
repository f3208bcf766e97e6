#include "platform/DeviceFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/DeviceFolder.h"
#include "platform/DriverProtocol.h"
#include "platform/DriverSocket.h"

namespace platform {
namespace {

// A driver call that has not been answered after this long is taken as
// failed, so a hung driver cannot hold a program thread for ever.
constexpr int kReplyTimeoutMs = 20000;

// A device object is reached only in a folder nobody else can put one into,
// and only when our own user serves it.
int ConnectDevice(std::string_view deviceName) {
    if (!DeviceFolderProblem(DeviceFolder()).empty()) {
        errno = EACCES;
        return -1;
    }
    return driver::ConnectLocal(DevicePath(deviceName));
}

}  // namespace

DeviceFile::~DeviceFile() { Close(); }

bool DeviceFile::Open(std::string_view deviceName) {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) close(m_fd);
    m_fd = ConnectDevice(deviceName);
    m_reader.Reset(m_fd);
    if (m_fd < 0) return false;
    driver::TuneForBulk(m_fd);
    driver::SetReceiveTimeout(m_fd, kReplyTimeoutMs);
    return true;
}

void DeviceFile::Close() {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_reader.Reset(-1);
}

bool DeviceFile::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_fd >= 0;
}

bool DeviceFile::Probe(std::string_view deviceName) {
    const int fd = ConnectDevice(deviceName);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool DeviceFile::Control(uint32_t code, const void* in, uint32_t inLength, void* out,
                         uint32_t outLength, uint32_t* bytesReturned) {
    const bool inDirect = driver::IsInDirect(code) && out != nullptr;
    uint32_t length = 0;
    const bool ok =
        Call(static_cast<uint16_t>(driver::Op::Control), code, in, inLength,
             inDirect ? out : nullptr, inDirect ? outLength : 0, out, outLength, &length);
    if (bytesReturned) *bytesReturned = ok ? length : 0;
    return ok;
}

bool DeviceFile::Read(void* buffer, std::size_t length, std::size_t* done) {
    uint32_t got = 0;
    if (length > driver::kMaxBody) length = driver::kMaxBody;
    const bool ok = Call(static_cast<uint16_t>(driver::Op::Read), 0, nullptr, 0, nullptr, 0, buffer,
                         static_cast<uint32_t>(length), &got);
    if (done) *done = got;
    return ok;
}

bool DeviceFile::Write(const void* buffer, std::size_t length, std::size_t* done) {
    uint32_t taken = 0;
    if (length > driver::kMaxBody) length = driver::kMaxBody;
    const bool ok = Call(static_cast<uint16_t>(driver::Op::Write), 0, buffer,
                         static_cast<uint32_t>(length), nullptr, 0, nullptr, 0, &taken);
    // A driver that claims more than it was given must not make the caller
    // count bytes that were never sent.
    if (done) *done = std::min<std::size_t>(taken, length);
    return ok;
}

// One request and its reply.
bool DeviceFile::Call(uint16_t op, uint32_t code, const void* in, uint32_t inLength,
                      const void* extra, uint32_t extraLength, void* out, uint32_t outLength,
                      uint32_t* length) {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    if (!in) inLength = 0;
    if (!extra) extraLength = 0;
    driver::RequestHeader request;
    request.op = op;
    request.code = code;
    request.inLength = inLength + extraLength;
    request.outLength = outLength;
    iovec parts[3] = {{&request, sizeof request},
                      {const_cast<void*>(in), inLength},
                      {const_cast<void*>(extra), extraLength}};
    if (!driver::SendAll(m_fd, parts, 3)) {
        Fail();
        return false;
    }
    return ReadReply(op, out, outLength, length);
}

// Reads one reply. The reply's status decides success; a broken connection
// closes the handle, as a vanished device invalidates a handle.
bool DeviceFile::ReadReply(uint16_t op, void* out, uint32_t outLength, uint32_t* length) {
    *length = 0;
    driver::ReplyHeader reply;
    if (!m_reader.ReadExact(&reply, sizeof reply, driver::kReplySpinMicros)) {
        Fail();
        return false;
    }
    // A Write reply carries the count taken and no body; the others carry
    // their output.
    const bool hasBody = op != static_cast<uint16_t>(driver::Op::Write);
    if (hasBody && reply.length > outLength) {
        Fail();
        return false;
    }
    if (hasBody && reply.length > 0 &&
        !m_reader.ReadExact(out, reply.length, driver::kReplySpinMicros)) {
        Fail();
        return false;
    }
    *length = reply.length;
    if (reply.status != 0) {
        errno = reply.status;
        return false;
    }
    return true;
}

bool DeviceFile::ControlBatch(ControlCall* calls, std::size_t count) {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        calls[i].ok = false;
        calls[i].returned = 0;
    }
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    // The requests are small records: they go out as one write.
    m_batch.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const ControlCall& c = calls[i];
        const bool inDirect = driver::IsInDirect(c.code) && c.out != nullptr;
        const uint32_t inLength = c.in ? c.inLength : 0;
        const uint32_t extraLength = inDirect ? c.outLength : 0;
        driver::RequestHeader request;
        request.op = static_cast<uint16_t>(driver::Op::Control);
        request.code = c.code;
        request.inLength = inLength + extraLength;
        request.outLength = c.outLength;
        const auto* h = reinterpret_cast<const uint8_t*>(&request);
        m_batch.insert(m_batch.end(), h, h + sizeof request);
        if (inLength) {
            const auto* in = static_cast<const uint8_t*>(c.in);
            m_batch.insert(m_batch.end(), in, in + inLength);
        }
        if (extraLength) {
            const auto* extra = static_cast<const uint8_t*>(c.out);
            m_batch.insert(m_batch.end(), extra, extra + extraLength);
        }
    }
    iovec part{m_batch.data(), m_batch.size()};
    if (!driver::SendAll(m_fd, &part, 1)) {
        Fail();
        return false;
    }
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
        ControlCall& c = calls[i];
        c.ok =
            ReadReply(static_cast<uint16_t>(driver::Op::Control), c.out, c.outLength, &c.returned);
        all = all && c.ok;
        if (m_fd < 0) break;
    }
    return all;
}

void DeviceFile::Fail() {
    close(m_fd);
    m_fd = -1;
    m_reader.Reset(-1);
}

}  // namespace platform
