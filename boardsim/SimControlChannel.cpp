/*
 * Turns lines of text from a local socket into calls on the board and answers each with one line.
 * The constructor fills a table of named commands. Start has a connection served by Serve, which
 * cuts the byte stream into lines for Execute; that splits a line into words and calls the
 * matching handler. Handlers check their arguments before they touch the board and report bad ones
 * as an ERR line. Send is the client's end of the same exchange.
 */
#include "boardsim/SimControlChannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <sstream>

#include "boardsim/BoardSim.h"
#include "platform/DriverSocket.h"

namespace boardsim {

namespace drv = platform::driver;

namespace {

constexpr std::size_t kMaxLine = 4096;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts the text only if it is a number to its very end: "12" and "-1" pass, while "12x", "+5"
// and an empty text fail. On failure *value may still have been written.
bool ParseInt(const std::string& text, long long* value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

// A number outside the board's ports is refused before it is narrowed to int, and *card is left
// alone on failure.
bool ParseCard(BoardSim& board, const std::vector<std::string>& args, std::size_t at, int* card) {
    long long v = 0;
    if (args.size() <= at || !ParseInt(args[at], &v) || v < 0 || v >= board.PortCount())
        return false;
    *card = static_cast<int>(v);
    return true;
}

// Hex bytes from args[from..]; each word one byte ("55" or "0x55").
bool ParseBytes(const std::vector<std::string>& args, std::size_t from, SimFrame* frame,
                std::size_t* count) {
    *frame = {};
    *count = 0;
    for (std::size_t i = from; i < args.size(); ++i) {
        std::string w = args[i];
        // A bare "0x" is too short to be stripped; parsing then stops at the x and the word is
        // refused.
        if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) w = w.substr(2);
        unsigned v = 0;
        const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v, 16);
        // The count is tested before the store below, so a 17th word is refused instead of being
        // written past the frame's 16 bytes.
        if (ec != std::errc() || ptr != w.data() + w.size() || v > 0xFF || *count >= 16)
            return false;
        (*frame)[(*count)++] = static_cast<uint8_t>(v);
    }
    return true;
}

// Serves both inject commands. Raw bytes must fill the frame, since nothing is added to them;
// otherwise the last byte is left free for the CRC, which the third argument of InjectMessage asks
// for.
std::string Inject(BoardSim& board, const std::vector<std::string>& args, bool raw) {
    int card = 0;
    SimFrame frame;
    std::size_t count = 0;
    if (!ParseCard(board, args, 1, &card)) return "ERR no such card";
    if (!ParseBytes(args, 2, &frame, &count)) return "ERR bytes are hexadecimal, at most 16";
    if (raw && count != 16) return "ERR inject-raw takes 16 bytes";
    if (!raw && count > 15) return "ERR inject takes at most 15 bytes";
    board.InjectMessage(card, frame, !raw);
    return "OK";
}

}  // namespace

// Suffixes are powers of ten: "1500K" gives scale 1000 and digits "1500", so 1500000. A lone "M"
// leaves no digits and fails, as does a sign, which from_chars does not take for an unsigned type.
bool ParseByteCount(const std::string& text, uint64_t* value) {
    if (text.empty()) return false;
    uint64_t scale = 1;
    std::string digits = text;
    switch (text.back()) {
        case 'K':
        case 'k':
            scale = 1000;
            break;
        case 'M':
        case 'm':
            scale = 1000 * 1000;
            break;
        case 'G':
        case 'g':
            scale = 1000 * 1000 * 1000;
            break;
        default:
            break;
    }
    if (scale != 1) digits.pop_back();
    uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return false;
    *value = v * scale;
    return true;
}

SimControlChannel::SimControlChannel(BoardSim& board) : m_board(board) { AddBuiltInCommands(); }

SimControlChannel::~SimControlChannel() { Stop(); }

std::string SimControlChannel::SocketPath(const std::string& deviceFolder) {
    return deviceFolder + "/vornboard-sim.ctl";
}

// Growing the vector can move its entries, so this must not run while Execute is walking the table
// or running a handler from it.
void SimControlChannel::AddCommand(std::string name, std::string usage, Handler handler) {
    m_commands.push_back({std::move(name), std::move(usage), std::move(handler)});
}

void SimControlChannel::AddBuiltInCommands() {
    AddCommand("status", "status", [](BoardSim& board, const std::vector<std::string>&) {
        std::string reply = "OK cards=" + std::to_string(board.PortCount());
        // A card the model does not fit is not there; one it fits and that
        // does not answer was dropped.
        for (int i = 0; i < board.CardCount(); ++i)
            reply += " " + board.Card(i).DeviceName() +
                     (board.Card(i).IsPlugged() ? "=present" : board.CardFitted(i) ? "=dropped" : "=not-fitted");
        if (SimUsbPort* usb = board.UsbPort())
            reply += " " + usb->DeviceName() + (usb->IsPlugged() ? "=present" : "=dropped");
        return reply;
    });
    AddCommand(
        "inject", "inject CARD HEX...",
        [](BoardSim& board, const std::vector<std::string>& a) { return Inject(board, a, false); });
    AddCommand(
        "inject-raw", "inject-raw CARD HEX*16",
        [](BoardSim& board, const std::vector<std::string>& a) { return Inject(board, a, true); });
    AddCommand("silent", "silent on|off", [](BoardSim& board, const std::vector<std::string>& a) {
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off"))
            return std::string("ERR silent on|off");
        board.SetSilent(a[1] == "on");
        return std::string("OK");
    });
    AddCommand("delay", "delay MS", [](BoardSim& board, const std::vector<std::string>& a) {
        long long ms = 0;
        if (a.size() != 2 || !ParseInt(a[1], &ms) || ms < 0) return std::string("ERR delay MS");
        board.SetAnswerDelay(std::chrono::milliseconds(ms));
        return std::string("OK");
    });
    // With a message number only messages of that number are spoilt and
    // counted (the final lamp status, 1426, to bring up its box).
    AddCommand("corrupt-crc", "corrupt-crc N [MESSAGE]",
               [](BoardSim& board, const std::vector<std::string>& a) {
                   // The number stays -1 when MESSAGE is left out, and a[2] is looked at only when
                   // there are three words. Both range checks keep the values within an int for
                   // the casts below.
                   long long n = 0;
                   long long number = -1;
                   if ((a.size() != 2 && a.size() != 3) || !ParseInt(a[1], &n) || n < -1 ||
                       n > 1000000 ||
                       (a.size() == 3 && (!ParseInt(a[2], &number) || number < 0 || number > 0x7FF)))
                       return std::string("ERR corrupt-crc N [MESSAGE]");
                   board.CorruptMessageCrc(static_cast<int>(n), static_cast<int>(number));
                   return std::string("OK");
               });
    AddCommand("drop", "drop CARD", [](BoardSim& board, const std::vector<std::string>& a) {
        int card = 0;
        if (!ParseCard(board, a, 1, &card)) return std::string("ERR no such card");
        board.DropCard(card);
        return std::string("OK");
    });
    AddCommand("restore", "restore CARD", [](BoardSim& board, const std::vector<std::string>& a) {
        int card = 0;
        if (!ParseCard(board, a, 1, &card)) return std::string("ERR no such card");
        return std::string(board.RestoreCard(card) ? "OK" : "ERR cannot serve the card");
    });
    AddCommand("rate", "rate BYTES_PER_SECOND",
               [](BoardSim& board, const std::vector<std::string>& a) {
                   uint64_t rate = 0;
                   if (a.size() != 2 || !ParseByteCount(a[1], &rate))
                       return std::string("ERR rate N[K|M|G]");
                   board.SetDataRate(rate);
                   return std::string("OK");
               });
    // Reads the table when called, not when registered, so commands added later are listed too.
    // The captured this stays valid because the channel can be neither copied nor moved.
    AddCommand("help", "help", [this](BoardSim&, const std::vector<std::string>&) {
        std::string reply = "OK";
        for (const Command& c : m_commands) reply += " | " + c.usage;
        return reply;
    });
}

std::string SimControlChannel::Execute(const std::string& line) {
    const auto args = Words(line);
    if (args.empty()) return "ERR empty command";
    // The first match wins, so a second command added under the same name is not reached. Handlers
    // get the name as word 0 and their parameters from word 1.
    for (const Command& c : m_commands)
        if (c.name == args[0]) return c.handler(m_board, args);
    return "ERR unknown command " + args[0];
}

bool SimControlChannel::Start() {
    // The callback owns the descriptor: Serve returns from several places without closing it, and
    // the close here covers them all.
    return m_listener.Start(SocketPath(m_board.DeviceFolder()), [this](int fd) {
        Serve(fd);
        close(fd);
    });
}

void SimControlChannel::Stop() { m_listener.Stop(); }

// Commands are short; a client that sends nothing within a second is let go
// so that it cannot block the channel.
void SimControlChannel::Serve(int fd) {
    drv::SetReceiveTimeout(fd, 1000);
    std::string pending;
    char buffer[512];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero means the client closed, a negative value an error or the timeout; a half-received
        // line is dropped either way.
        if (n <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(n));
        // One recv may bring several lines or part of one: "status\nhe" answers status and leaves
        // "he" in pending for the next round.
        for (auto eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n')) {
            std::string reply = Execute(pending.substr(0, eol)) + "\n";
            pending.erase(0, eol + 1);
            iovec part{reply.data(), reply.size()};
            if (!drv::SendAll(fd, &part, 1)) return;
        }
        // Checked after complete lines are taken out, so it bounds only the unfinished rest.
        if (pending.size() > kMaxLine) return;
    }
}

int SimControlChannel::ReplyWaitMs(const std::string& line) {
    constexpr int kCommandWaitMs = 5000;
    constexpr int kImageWaitMs = 600000;
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return kCommandWaitMs;
    const auto end = line.find_first_of(" \t", first);
    // For " image x" first is 1 and end is 6, which cuts out "image". With no blank after the word
    // end is npos, and the length then simply reaches to the end of the line.
    return line.substr(first, end - first) == "image" ? kImageWaitMs : kCommandWaitMs;
}

std::string SimControlChannel::Send(const std::string& deviceFolder, const std::string& line,
                                    int waitMs) {
    const int fd = drv::ConnectLocal(SocketPath(deviceFolder));
    if (fd < 0) return "ERR no stand-in runs in " + deviceFolder;
    drv::SetReceiveTimeout(fd, waitMs >= 0 ? waitMs : ReplyWaitMs(line));
    std::string request = line + "\n";
    iovec part{request.data(), request.size()};
    std::string reply;
    if (drv::SendAll(fd, &part, 1)) {
        // Stops at the line break instead of waiting for the connection to close, as Serve keeps
        // it open for further commands.
        char c = 0;
        while (recv(fd, &c, 1, 0) == 1 && c != '\n') reply += c;
    }
    close(fd);
    return reply.empty() ? "ERR no reply" : reply;
}

}  // namespace boardsim
