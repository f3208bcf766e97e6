#pragma once

// The machine the stand-in program plays, as the printer model of its
// program folder (STELMAR_HOME) describes it: the bytes of a pass column on
// each card, the program's pass time-out, the carriage encoder. The folder
// is read again whenever the board model asks (at a job's start), so that a
// stand-in started before the program set up its folder, or whose operator
// switched models since, plays the machine the program prints on; the image
// commands rebuild the media with the store read then, with the mask preset
// the program lays over it (its feather lines set the feed). The store is the
// process's one parameter store: everything that reads it in the stand-in
// program holds Lock().

#include <mutex>
#include <optional>

#include "boardsim/SimBoardModel.h"

class CGlobalParam;

namespace boardsim {

class SimProgramMachine {
public:
    // Reads the program folder's store afresh; nothing before the program
    // has set the folder up (reading it would make the program's folders).
    std::optional<SimMachine> Reload();
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }
    // Whether a read found the folder set up, so that the process's store
    // holds its model (under Lock()). Until then nothing may read the store:
    // it would stop the stand-in for the folder's missing configuration.
    bool HasModel() const { return m_hasModel; }

    // The machine of a store as it stands.
    static SimMachine Of(const CGlobalParam& store);

private:
    std::mutex m_mutex;
    bool m_hasModel = false;
};

}  // namespace boardsim
