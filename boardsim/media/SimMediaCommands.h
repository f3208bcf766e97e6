#pragma once

// The control commands of the rebuilt media, on the stand-in's control
// channel. The printer model is the store of the stand-in's process
// (STELMAR_HOME), the job's shape is the RIP file's header.
//
//   image compare FILE.prt [FIRST_ROWS]        the media against the file
//   image save FILE.prt FOLDER [FIRST_ROWS]    one PNG per channel into FOLDER
//   image clear                                forgets the printed passes
//
// FIRST_ROWS: the rows the program loaded before the first pass (default:
// the rows of the first pass's feed).
//
// The heads sit where the model's calibration says they are (its horizontal
// and vertical errors): the program's corrections for them cancel out, and
// a job printed with the model as shipped rebuilds as its file.
//
// A test pattern has no file: XDPIxYDPI:BYTES[:BITS] in place of FILE.prt
// for "image save" gives its shape (e.g. 720x720:1277, or 600x600:2696:2 for
// two bits a dot); its media runs from the first pass's band, put
// at the top (default FIRST_ROWS), to below the last feed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boardsim {

class BoardSim;
class SimBoardModel;
class SimControlChannel;

class SimProgramMachine;

// With a machine, each command holds its lock: the store it reads is
// reloaded when a job starts.
void AddMediaCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model,
                      std::shared_ptr<SimProgramMachine> machine = nullptr);

// The stand-in runs in a folder of its own: the control client makes the
// paths of an image command line (FILE, and FOLDER of "image save") that are
// relative absolute against the caller's folder before it sends the line.
std::string ResolveCallerPaths(const std::string& line, const std::string& callerFolder);

// One "image" command line's arguments (after "image"); the reply line.
// With `ownStore` the store is the stand-in's own read of the program folder
// (the stand-in program): a RIP job is then rebuilt with the heads'
// horizontal tables of its dot depth, which the program's print thread
// chose; a store shared with the program has them already.
std::string RunMediaCommand(SimBoardModel& model, const std::vector<std::string>& args,
                            bool ownStore = false);

}  // namespace boardsim
