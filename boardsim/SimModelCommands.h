#pragma once

// Control channel commands of the board model, so that a person or a script
// can make the running stand-in press its keys, raise alarms and pins, and
// look at what it printed:
//
//   key pause|continue|start|start2|height|head-cycle|HEX   message 262
//   alarm GROUP CODE                   message 265 (alarm record)
//   inputs HEX*8                       message 270 with these input bytes
//   input TARGET GROUP NUMBER VALUE    the input that a query 269 reports
//   maintenance begin|end              messages 1856, 1857
//   pin 1|2 raise|release              messages 1936/1937, 1968/1969
//   message NUMBER [HEX...]            any message of the main controller
//   system-alarms HEX                  the bits a query 260 reports
//   ink main|sub HEX*8                 ink levels of queries 1349, 1351
//   column-bytes N                     bytes of one pixel column of a one-bit pass
//   passes                             the number of passes printed, and of
//                                      those printed short (no data came for
//                                      the program's pass time-out), with it

#include <memory>

namespace boardsim {

class SimBoardModel;
class SimControlChannel;

void AddBoardModelCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model);

}  // namespace boardsim
