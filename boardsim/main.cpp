// vornboard-sim: the board stand-in as a process. It serves the board's
// device objects in a device folder until it is told to end (SIGINT or
// SIGTERM), and takes commands on its control channel.

#include <signal.h>

#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/SimModelCommands.h"
#include "boardsim/media/SimMediaCommands.h"
#include "boardsim/media/SimProgramBoard.h"
#include "boardsim/media/SimProgramMachine.h"
#include "platform/DeviceFolder.h"
#include "platform/ProgramFolder.h"

namespace {

const char kUsage[] =
    "usage: vornboard-sim [options]\n"
    "  --device-dir DIR      folder of the device objects (default: STELMAR_DEVICE_DIR,\n"
    "                        else $XDG_RUNTIME_DIR/stelmar/devices, else "
    "/tmp/stelmar-UID/devices)\n"
    "  --cards N             number of output cards, 1 or 2 (default: those of the printer\n"
    "                        model of the program folder, followed when it changes; 1\n"
    "                        until the program has set up its folder)\n"
    "  --numbers A,B         device object numbers of the cards (default 0,1: VornPCIe_00, _01)\n"
    "  --card-index A,B      CARD_INDEX register of each card (default 1,2)\n"
    "  --data-rate RATE      bytes per second the data pipes drain, K/M/G allowed; 0 no limit\n"
    "  --pipe-size SIZE      bytes each data pipe buffers (default 64M)\n"
    "  --trace FILE          append a trace of the traffic to FILE\n"
    "  --usb PROTOCOL        play a USB board (device object VornUSB_00) instead of the\n"
    "                        PCIe cards: \"legacy\" for \"UV_USB\" (one-byte opcodes), \"v3\"\n"
    "                        for \"UV_USB_V3\" (16-byte frames)\n"
    "  --column-bytes N      bytes of one pixel column of a one-bit pass on each card\n"
    "                        (default: from the printer model of the program folder, read\n"
    "                        when a job starts; 0: a pass takes the data that has arrived\n"
    "                        when its commands have)\n"
    "  --kept-data SIZE      bytes of printed pass data kept for the image commands, K/M/G\n"
    "                        allowed (default 1G); past it the oldest passes lose theirs\n"
    "  --control COMMAND     send COMMAND to the running stand-in and print its reply\n"
    "                        (\"help\" lists the commands)\n";

// Splits at commas and takes whole decimal numbers only: "1,2" gives 1 and 2, while "1,", "1,,2"
// and "1 ,2" fail. A minus sign passes, so range checks are left to the caller. On failure
// `values` may hold the numbers before the bad one.
bool ParseList(const char* text, std::vector<long long>* values) {
    values->clear();
    std::string s = text;
    std::size_t start = 0;
    // `start` may equal the size, so that an empty last field is seen and refused. After a good
    // last field it is size + 1, which ends the loop.
    while (start <= s.size()) {
        const std::size_t comma = std::min(s.find(',', start), s.size());
        long long v = 0;
        const char* b = s.data() + start;
        const char* e = s.data() + comma;
        const auto [ptr, ec] = std::from_chars(b, e, v);
        if (b == e || ec != std::errc() || ptr != e) return false;
        values->push_back(v);
        start = comma + 1;
    }
    return !values->empty();
}

// What the command line gave. The flags tell an option left out from one given with its default
// value: "--cards 1" pins the board to one card, while the same count by default leaves the choice
// to the printer model.
struct Arguments {
    boardsim::BoardSimOptions options;
    int cards = 1;
    bool cardsGiven = false;
    uint32_t columnBytes = 0;
    bool columnBytesGiven = false;
    uint64_t keptData = 0;  // 0: the model's own budget
    bool numbersGiven = false;
    std::string control;

    // Reads options.usb at each call, so the answer turns false once main has taken a USB board
    // from the model.
    bool FollowsCards() const { return !cardsGiven && !numbersGiven && !options.usb; }
};

// How often the program folder is looked at for a switch of models.
constexpr std::chrono::milliseconds kFollowInterval{250};

// Returns false whenever the usage should be printed, for --help too. Other options come in pairs
// with a value, and the last one wins when an option is repeated. `args` may be partly filled on
// failure.
bool Parse(int argc, char** argv, Arguments* args) {
    std::vector<long long> list;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") return false;
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        uint64_t bytes = 0;
        if (opt == "--device-dir") {
            args->options.deviceFolder = value;
        } else if (opt == "--cards") {
            if (!ParseList(value, &list) || list.size() != 1 || list[0] < 1 || list[0] > 2)
                return false;
            args->cards = static_cast<int>(list[0]);
            args->cardsGiven = true;
        } else if (opt == "--numbers") {
            if (!ParseList(value, &list)) return false;
            // Default numbers have to go first, or the given ones would be added behind them.
            args->options.deviceNumbers.clear();
            for (long long n : list) {
                if (n < 0 || n > 99) return false;
                args->options.deviceNumbers.push_back(static_cast<int>(n));
            }
            args->numbersGiven = true;
        } else if (opt == "--card-index") {
            if (!ParseList(value, &list)) return false;
            args->options.cardIndex.clear();
            for (long long n : list) args->options.cardIndex.push_back(static_cast<uint32_t>(n));
        } else if (opt == "--data-rate") {
            if (!boardsim::ParseByteCount(value, &bytes)) return false;
            args->options.dataRate = bytes;
        } else if (opt == "--pipe-size") {
            // The limits are 4096 bytes and 4 GiB, both allowed.
            if (!boardsim::ParseByteCount(value, &bytes) || bytes < 4096 || bytes > (1ull << 32))
                return false;
            args->options.pipeSize = static_cast<std::size_t>(bytes);
        } else if (opt == "--trace") {
            args->options.tracePath = value;
        } else if (opt == "--column-bytes") {
            // Zero is a valid choice here, so columnBytesGiven has to record that the option was
            // used.
            if (!ParseList(value, &list) || list.size() != 1 || list[0] < 0 || list[0] > (1 << 24))
                return false;
            args->columnBytes = static_cast<uint32_t>(list[0]);
            args->columnBytesGiven = true;
        } else if (opt == "--kept-data") {
            // Zero is refused because a keptData of 0 stands for the option left out.
            if (!boardsim::ParseByteCount(value, &bytes) || bytes == 0) return false;
            args->keptData = bytes;
        } else if (opt == "--usb") {
            if (std::strcmp(value, "legacy") == 0)
                args->options.usb = boardsim::SimUsbProtocol::Legacy;
            else if (std::strcmp(value, "v3") == 0)
                args->options.usb = boardsim::SimUsbProtocol::Frames;
            else
                return false;
        } else if (opt == "--control") {
            args->control = value;
        } else {
            return false;
        }
    }
    // Without a count of the operator's the board has room for two cards
    // and serves those of the printer model.
    if (!args->numbersGiven) {
        // Following the model gives numbers 0 and 1, "--cards 1" gives only 0, and "--usb" without
        // a count also gives 0. With --numbers the given list stays and the count of --cards is
        // not used.
        const int slots = args->FollowsCards() ? 2 : args->cards;
        args->options.deviceNumbers.clear();
        for (int i = 0; i < slots; ++i) args->options.deviceNumbers.push_back(i);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, &args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder =
        args.options.deviceFolder.empty() ? platform::DeviceFolder() : args.options.deviceFolder;
    if (!args.control.empty()) {
        std::error_code ec;
        const std::string here = std::filesystem::current_path(ec).string();
        // When the current folder cannot be read, the command goes out as typed, since there is
        // nothing to resolve its relative paths against.
        const std::string reply = boardsim::SimControlChannel::Send(
            folder, ec ? args.control : boardsim::ResolveCallerPaths(args.control, here));
        std::puts(reply.c_str());
        // Only the start of the reply counts: "OK cleared" exits with 0, "ERR ..." with 1, so
        // scripts can test the result.
        return reply.rfind("OK", 0) == 0 ? 0 : 1;
    }

    // The signals are taken by sigwait below, not by a handler.
    sigset_t signals;
    // Blocking comes before the board and the control channel are started, because new threads
    // inherit the mask. A thread with these signals unblocked could be given one, and its default
    // action would end the process without the stops at the end of main.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a pipe or socket whose reader has gone then fails with an error instead of ending
    // the process.
    signal(SIGPIPE, SIG_IGN);

    // The machine comes from the program folder's printer model: read now,
    // when a job starts or the motor counter is read, and whenever the
    // folder's configuration changes (the folder may be set up only after
    // the stand-in started, and the operator may switch models). Without a
    // count of its own the cards take its column bytes, so that passes sent
    // ahead of their data are split by their columns, as the rebuilt media
    // needs; without one of the operator's the board serves its cards.
    auto machine = std::make_shared<boardsim::SimProgramMachine>();
    // A model that drives a USB board gets that board, as one with cards
    // gets its cards (read at start only: the device objects stay).
    if (args.FollowsCards())
        if (const auto usbBoard = boardsim::SimProgramBoard::UsbOf(machine->Reload()))
            args.options.usb = usbBoard;
    // The choice of board is final from here on. If the model chose USB, FollowsCards() is now
    // false although it was true in Parse, so the steps below no longer pick cards from the model.
    const bool usb = args.options.usb.has_value();
    boardsim::SimProgramBoard program(machine, usb, args.FollowsCards());
    // Must be read before the board is built, because the served cards are part of the options its
    // constructor takes.
    const std::optional<boardsim::SimMachine> first = program.ReadNow();
    if (args.FollowsCards()) args.options.servedCards = boardsim::SimProgramBoard::CardsOf(first);
    boardsim::BoardSim board(args.options);
    auto model = boardsim::SimBoardModel::Install(board);
    program.Attach(board, model, first);
    // The operator's values are set after Attach, so nothing set there from the model can replace
    // them. The flag decides and not the value, as 0 is a choice of its own.
    if (args.columnBytesGiven) model->SetColumnBytes(args.columnBytes);
    if (args.keptData != 0) model->SetKeptDataBudget(args.keptData);
    // The folder is examined only once the start has failed, to name a definite problem where
    // there is one. The general message is for the other cases.
    if (!board.Start()) {
        if (const std::string problem = platform::DeviceFolderProblem(folder); !problem.empty())
            std::fprintf(stderr, "vornboard-sim: %s\n", problem.c_str());
        else
            std::fprintf(
                stderr,
                "vornboard-sim: cannot serve the board in %s (is another stand-in running?)\n",
                folder.c_str());
        return 1;
    }
    // Commands are registered before the channel starts, so that the first client already finds
    // them.
    boardsim::SimControlChannel control(board);
    boardsim::AddBoardModelCommands(control, model);
    boardsim::AddMediaCommands(control, model, machine);
    // A missing control channel is reported but does not end the process: the board is already
    // being served.
    if (!control.Start())
        std::fprintf(stderr, "vornboard-sim: no control channel in %s\n", folder.c_str());
    // The board may have room for more cards than it serves, so only the plugged ones are listed.
    for (int i = 0; i < board.CardCount(); ++i)
        if (board.Card(i).IsPlugged())
            std::printf("vornboard-sim: serving %s/%s\n", folder.c_str(),
                        board.Card(i).DeviceName().c_str());
    if (args.FollowsCards())
        std::printf("vornboard-sim: the cards follow the printer model of %s\n",
                    platform::ProgramFolder().c_str());
    if (boardsim::SimUsbPort* usb = board.UsbPort())
        std::printf("vornboard-sim: serving %s/%s\n", folder.c_str(), usb->DeviceName().c_str());
    if (const uint32_t column = model->ColumnBytes(); column != 0)
        std::printf("vornboard-sim: a pass column is %u bytes on each card\n", column);
    else
        std::printf("vornboard-sim: the pass column is taken from the printer model when a job starts\n");
    // Output to a pipe or file is buffered in blocks, and without the flush these lines could stay
    // unseen for as long as the process runs.
    std::fflush(stdout);

    // 250 ms become 250000000 ns. The seconds are fixed at 0 and the nanoseconds must stay below
    // one billion, so an interval of a second or more needs both fields filled. Each wait that
    // ends without a signal calls Follow() on this thread; SIGINT or SIGTERM ends the loop.
    const timespec interval{0, std::chrono::nanoseconds(kFollowInterval).count()};
    while (sigtimedwait(&signals, nullptr, &interval) < 0) program.Follow();
    // The control channel stops first, because its commands work on the board.
    control.Stop();
    board.Stop();
    return 0;
}
