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
// A test pattern has no file: XDPIxYDPI:BYTES in place of FILE.prt for
// "image save" gives its shape (e.g. 720x720:1277); its media runs from the first pass's band, put
// at the top (default FIRST_ROWS), to below the last feed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boardsim {

class BoardSim;
class SimBoardModel;
class SimControlChannel;

void AddMediaCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model);

// Bytes of one pixel column of a pass on each card for the printer model of
// the program folder (one word of the board's width per nozzle slot), so that
// a pass takes exactly its own columns however early the next pass's data
// arrives; 0 when the folder holds no configuration yet.
uint32_t ModelColumnBytes();

// One "image" command line's arguments (after "image"); the reply line.
std::string RunMediaCommand(SimBoardModel& model, const std::vector<std::string>& args);

}  // namespace boardsim
