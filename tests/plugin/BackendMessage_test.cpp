// The lines the backend gives the print service: one line each, whatever
// the program's reason holds, and short enough for the queue's state
// message, cut between characters.

#include "plugin/cups/BackendMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(BackendMessage, EveryTextBecomesOneLineOfItsLevelWithinTheQueuesBound) {
    const struct {
        const char* level;
        std::string text;
        std::string line;
    } cases[] = {
        {"ERROR", "the program is not running", "ERROR: the program is not running\n"},
        // A box's text of two lines, a tab and a carriage return: blanks.
        {"ERROR", "refused: 作业的分辨率（360 * 360）\n请选择\r\tx",
         "ERROR: refused: 作业的分辨率（360 * 360） 请选择  x\n"},
        {"INFO", "", "INFO: \n"},
        // 1000 bytes go whole; 1001 are cut to 997 and "...".
        {"ERROR", std::string(1000, 'a'), "ERROR: " + std::string(1000, 'a') + "\n"},
        {"ERROR", std::string(1001, 'a'), "ERROR: " + std::string(997, 'a') + "...\n"},
        // 400 characters of three bytes: the cut falls inside the 333rd,
        // which goes whole.
        {"ERROR", Times("作", 400), "ERROR: " + Times("作", 332) + "...\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(BackendMessageLine(c.level, c.text), c.line) << c.text.substr(0, 40);
}

}  // namespace
