#pragma once

// The stand-in program's board: it plays the machine of the printer model in
// its program folder (STELMAR_HOME). The model is read when the stand-in
// starts (when the folder is set up by then), whenever a job starts or the
// motor counter is read, and whenever the folder's configuration changed
// and has settled since (Follow, which the program calls every few tenths of
// a second): so a stand-in started before the program set up its folder, or
// whose operator switched models, serves the cards that model has, splits
// its passes by that model's columns and counts its encoder.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "boardsim/SimBoardModel.h"
#include "boardsim/SimUsbPort.h"

namespace boardsim {

class BoardSim;
class SimProgramMachine;

class SimProgramBoard {
public:
    // followCards false: the cards stay as they were started (a USB board,
    // or cards the operator named).
    SimProgramBoard(std::shared_ptr<SimProgramMachine> machine, bool usb, bool followCards);

    // The machine of the folder as it is now (nothing before the program set
    // it up); the board to serve its cards before it starts: one when unknown.
    std::optional<SimMachine> ReadNow();
    static int CardsOf(const std::optional<SimMachine>& machine);
    // The USB board a stand-in started on the folder plays, when its model
    // drives one: the stand-in then serves it in place of the cards.
    static std::optional<SimUsbProtocol> UsbOf(const std::optional<SimMachine>& machine);

    // Makes the board model learn the machine from the folder at a job's
    // start or a motor counter read, and applies what ReadNow read.
    void Attach(BoardSim& board, std::shared_ptr<SimBoardModel> model,
                const std::optional<SimMachine>& first);

    // Reads the model again when the folder's configuration differs from
    // the one last read and has not changed since the last look; true when
    // it read.
    bool Follow();

private:
    // What identifies the configuration files as they are: each file of the
    // folder's "stelmar.ini" and "cfg/" with its size and time.
    using Fingerprint = std::map<std::string, std::pair<std::uintmax_t, int64_t>>;
    static Fingerprint Look();
    void Remember();
    void Apply(const SimMachine& machine);

    std::shared_ptr<SimProgramMachine> m_machine;
    const bool m_followCards;
    BoardSim* m_board = nullptr;
    std::shared_ptr<SimBoardModel> m_model;
    Fingerprint m_read;          // as it was when last read
    Fingerprint m_seen;          // as it was at the last look
    bool m_readOnce = false;
};

}  // namespace boardsim
