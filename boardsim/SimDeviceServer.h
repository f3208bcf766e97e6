#pragma once

// Serves one device object: listens on its socket in the device folder and
// answers each connection's driver calls from a SimDriverTarget, one thread
// per open handle (the program keeps two or three handles per card).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/SimDriverTarget.h"
#include "boardsim/SimListener.h"
#include "platform/DriverReader.h"

namespace boardsim {

class SimDeviceServer {
public:
    explicit SimDeviceServer(SimDriverTarget& target);
    ~SimDeviceServer();
    SimDeviceServer(const SimDeviceServer&) = delete;
    SimDeviceServer& operator=(const SimDeviceServer&) = delete;

    // Starts serving at path; false when the path cannot be served.
    bool Start(const std::string& path);
    // Removes the device object and cuts every open handle, as a card that
    // drops off the bus does.
    void Stop();
    bool IsRunning() const { return m_listener.IsRunning(); }

private:
    struct Connection {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void AddConnection(int fd);
    void Serve(Connection& connection);
    class Buffer;
    struct Session;
    bool Answer(Session& session);
    void ReapFinished();

    SimDriverTarget& m_target;
    SimListener m_listener;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

}  // namespace boardsim
