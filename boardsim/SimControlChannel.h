#pragma once

// The stand-in's control channel: a local socket "vornboard-sim.ctl" in the
// device folder on which a person or a script asks the running stand-in to
// send messages or to fail. One command per line, one reply line each,
// starting with "OK" or "ERR". Only processes of our own user are heard.
//
//   status                      cards, their device objects and modes
//   inject CARD HEX...          the board sends a message: up to 15 bytes,
//                               zero-filled, sealed with its CRC
//   inject-raw CARD HEX...      16 bytes sent exactly as given
//   silent on|off               the board stops or resumes sending messages
//   delay MS                    messages become readable MS later
//   corrupt-crc N               the next N messages carry a wrong CRC (-1 all, 0 off)
//   drop CARD / restore CARD    a card's device object vanishes / comes back
//   rate BYTES_PER_SECOND       speed of the data pipes (0 no limit; K, M, G)
//   help                        the commands
//
// Later features add their commands with AddCommand.

#include <functional>
#include <string>
#include <vector>

#include "boardsim/SimListener.h"

namespace boardsim {

class BoardSim;

class SimControlChannel {
public:
    using Handler = std::function<std::string(BoardSim&, const std::vector<std::string>& args)>;

    explicit SimControlChannel(BoardSim& board);
    ~SimControlChannel();
    SimControlChannel(const SimControlChannel&) = delete;
    SimControlChannel& operator=(const SimControlChannel&) = delete;

    static std::string SocketPath(const std::string& deviceFolder);

    bool Start();
    void Stop();

    void AddCommand(std::string name, std::string usage, Handler handler);
    // Runs one command line and gives the reply line (without line break).
    std::string Execute(const std::string& line);

    // Client side: sends one command to a running stand-in; the reply, or
    // "ERR ..." when none came within waitMs (-1: ReplyWaitMs of the line).
    static std::string Send(const std::string& deviceFolder, const std::string& line,
                            int waitMs = -1);
    // How long a client waits for the reply of a command line: the board's
    // commands answer at once, while the image commands rebuild the media of
    // every pass printed, which takes far longer with a large job.
    static int ReplyWaitMs(const std::string& line);

private:
    struct Command {
        std::string name;
        std::string usage;
        Handler handler;
    };

    void AddBuiltInCommands();
    void Serve(int fd);

    BoardSim& m_board;
    std::vector<Command> m_commands;
    SimListener m_listener;
};

// "200M" -> 200000000; false on anything else than digits and one suffix.
bool ParseByteCount(const std::string& text, uint64_t* value);

}  // namespace boardsim
