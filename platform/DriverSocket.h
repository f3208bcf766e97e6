#pragma once

// Socket helpers shared by both ends of the board driver's protocol (see
// DriverProtocol.h): local stream sockets, whole reads and writes, and a
// short spin before a blocking read so a call answered within microseconds
// does not pay for a sleep and a wake-up on either side.

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <string>

namespace platform::driver {

// How long a reader polls before it blocks. A reply to a register call comes
// within a few microseconds; the poll ends long before a scheduler tick.
inline constexpr int kReplySpinMicros = 60;

// Connects to a listening local socket; -1 when nobody listens there or the
// server runs as another user.
int ConnectLocal(const std::string& path);

// Binds and listens on path, replacing a stale socket file of a dead server.
// The socket is owner-only from the moment it appears under path; the
// process's umask is left alone. -1 when the path is taken by a live server
// or cannot be bound.
int ListenLocal(const std::string& path);

// True when the peer of a connected local socket runs as our own (effective)
// user.
bool PeerIsSameUser(int fd);

// Writes every byte of the pieces; false on error or a closed peer.
bool SendAll(int fd, iovec* parts, int count);

// Reads exactly size bytes, polling up to spinMicros before blocking; false
// on error, time-out or a closed peer.
bool RecvExact(int fd, void* buffer, std::size_t size, int spinMicros);

// Large socket buffers let a data write stream without stalls.
void TuneForBulk(int fd);

// A blocked read gives up after this long, so a peer that hangs cannot hang
// us for ever.
void SetReceiveTimeout(int fd, int milliseconds);

}  // namespace platform::driver
