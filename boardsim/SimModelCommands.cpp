/*
 * Turns text commands into calls on the board model. AddBoardModelCommands registers the handlers
 * with the control channel, which later passes each one the words of a command, its own name at
 * index 0. A handler checks the word count and the ranges before it calls the model, so a reply
 * starting with ERR means the model was left alone. Byte lists and key codes are read as hex, the
 * other numbers parsed here as decimal.
 */
#include "boardsim/SimModelCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include "boardsim/SimBoardModel.h"
#include "boardsim/SimControlChannel.h"

namespace boardsim {

namespace {

using Args = std::vector<std::string>;

// Succeeds only when the whole text is one number that fits: "12x", an empty text and an overflow
// all fail. The value may have been written even then ("12x" leaves 12), so callers must test the
// result first. Negative numbers pass, which is why callers check the lower bound themselves.
bool ParseNumber(const std::string& text, long long* value, int base = 10) {
    std::string digits = text;
    // from_chars takes no 0x prefix, so it is cut off here. A bare "0x" keeps its two characters
    // and fails on the x left over.
    if (base == 16 && digits.size() > 2 && digits[0] == '0' &&
        (digits[1] == 'x' || digits[1] == 'X'))
        digits = digits.substr(2);
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, *value, base);
    return !digits.empty() && ec == std::errc() && ptr == end;
}

// Hex bytes of args[from..], at most max.
bool ParseHexBytes(const Args& args, std::size_t from, std::size_t max,
                   std::vector<uint8_t>* bytes) {
    bytes->clear();
    for (std::size_t i = from; i < args.size(); ++i) {
        long long v = 0;
        // One byte too many is an error rather than being dropped; too few is for the caller to
        // notice by the size.
        if (!ParseNumber(args[i], &v, 16) || v < 0 || v > 0xFF || bytes->size() >= max)
            return false;
        bytes->push_back(static_cast<uint8_t>(v));
    }
    return true;
}

struct KeyName {
    const char* name;
    int subCode;
};

const KeyName kKeys[] = {
    {"start", 0x01},  {"pause", 0x02},      {"continue", 0x03},
    {"height", 0x20}, {"head-cycle", 0x21}, {"start2", 0xC1},
};

// Names are tried first, then the word is read as a hex byte. No name in the table is valid hex,
// so the two forms cannot clash: "height" and "20" both send 0x20.
std::string Key(SimBoardModel& model, const Args& a) {
    if (a.size() != 2) return "ERR key NAME|HEX";
    for (const KeyName& k : kKeys) {
        if (a[1] == k.name) {
            model.SendKey(k.subCode);
            return "OK";
        }
    }
    long long code = 0;
    if (!ParseNumber(a[1], &code, 16) || code < 0 || code > 0xFF) return "ERR unknown key " + a[1];
    model.SendKey(static_cast<int>(code));
    return "OK";
}

// Both numbers are decimal, unlike the key code: "16" is sixteen, and "0x10" is refused because
// parsing stops at the x.
std::string Alarm(SimBoardModel& model, const Args& a) {
    long long group = 0;
    long long code = 0;
    if (a.size() != 3 || !ParseNumber(a[1], &group) || !ParseNumber(a[2], &code) || group < 0 ||
        group > 0xFF || code < 0 || code > 0xFF)
        return "ERR alarm GROUP CODE";
    model.SendAlarm(static_cast<int>(group), static_cast<int>(code));
    return "OK";
}

std::string Inputs(SimBoardModel& model, const Args& a) {
    std::vector<uint8_t> bytes;
    // The parser refuses a ninth byte and the size test refuses fewer than eight, so the model
    // gets exactly eight.
    if (!ParseHexBytes(a, 1, 8, &bytes) || bytes.size() != 8) return "ERR inputs HEX*8";
    model.SendInputs(bytes);
    return "OK";
}

std::string Input(SimBoardModel& model, const Args& a) {
    long long v[4] = {};
    if (a.size() != 5) return "ERR input TARGET GROUP NUMBER VALUE";
    // All four numbers are checked before the model is called, so a bad last one does not leave an
    // input half set.
    for (int i = 0; i < 4; ++i)
        if (!ParseNumber(a[i + 1], &v[i]) || v[i] < 0 || v[i] > 0xFF)
            return "ERR input TARGET GROUP NUMBER VALUE";
    model.SetInput(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                   static_cast<int>(v[3]));
    return "OK";
}

std::string Maintenance(SimBoardModel& model, const Args& a) {
    if (a.size() != 2 || (a[1] != "begin" && a[1] != "end")) return "ERR maintenance begin|end";
    model.SendMaintenance(a[1] == "begin");
    return "OK";
}

std::string Pin(SimBoardModel& model, const Args& a) {
    if (a.size() != 3 || (a[1] != "1" && a[1] != "2") || (a[2] != "raise" && a[2] != "release"))
        return "ERR pin 1|2 raise|release";
    // Only "1" or "2" gets this far, so anything but "2" here is pin 1.
    model.SendPin(a[1] == "2" ? 2 : 1, a[2] == "raise");
    return "OK";
}

std::string Message(SimBoardModel& model, const Args& a) {
    long long number = 0;
    std::vector<uint8_t> values;
    // The word count is tested first because a[1] must exist before it is parsed. The values may
    // be missing altogether: "message 5" sends number 5 with an empty list.
    if (a.size() < 2 || !ParseNumber(a[1], &number) || number < 0 || number > 0x7FF ||
        !ParseHexBytes(a, 2, 10, &values))
        return "ERR message NUMBER [HEX...] (at most 10 bytes)";
    model.SendMessage(0, 0x20, static_cast<int>(number), values);
    return "OK";
}

std::string SystemAlarms(SimBoardModel& model, const Args& a) {
    std::vector<uint8_t> bytes;
    if (!ParseHexBytes(a, 1, 1, &bytes) || bytes.size() != 1) return "ERR system-alarms HEX";
    model.SetSystemAlarms(bytes[0]);
    return "OK";
}

std::string Ink(SimBoardModel& model, const Args& a) {
    std::vector<uint8_t> bytes;
    // The order matters: the size test guards a[1], and the bytes start at index 2, after the tank
    // word.
    if (a.size() < 2 || (a[1] != "main" && a[1] != "sub") || !ParseHexBytes(a, 2, 8, &bytes) ||
        bytes.size() != 8)
        return "ERR ink main|sub HEX*8";
    std::array<uint8_t, 8> levels{};
    // Fits the array exactly, since any count other than eight was refused above.
    std::copy(bytes.begin(), bytes.end(), levels.begin());
    model.SetInkLevels(a[1] == "sub", levels);
    return "OK";
}

std::string ColumnBytes(SimBoardModel& model, const Args& a) {
    long long n = 0;
    // The upper bound is inclusive, 16777216, and keeps the cast to 32 bits below from losing
    // anything.
    if (a.size() != 2 || !ParseNumber(a[1], &n) || n < 0 || n > (1 << 24))
        return "ERR column-bytes N";
    model.SetColumnBytes(static_cast<uint32_t>(n));
    return "OK";
}

// The travel an axis reports (pulses): the default X travel is too short for
// the wide patterns of a wide machine, whose carriage the range check then
// refuses to send.
std::string Travel(SimBoardModel& model, const Args& a) {
    long long axis = 0, pulses = 0;
    // The pulse limit is the largest int32_t, so the narrowing cast below keeps the value.
    if (a.size() != 3 || !ParseNumber(a[1], &axis) || axis < 0 || axis > 4 ||
        !ParseNumber(a[2], &pulses) || pulses < 0 || pulses > 0x7FFFFFFF)
        return "ERR travel AXIS PULSES (axis 0 X, 1 Y, 2 Z, 3, 4)";
    model.SetAxisTravel(static_cast<int>(axis), static_cast<int32_t>(pulses));
    return "OK";
}

// How much printed pass data is kept for the image commands (K/M/G allowed);
// past it the oldest passes lose theirs.
std::string KeptData(SimBoardModel& model, const Args& a) {
    uint64_t bytes = 0;
    // A size of zero is refused even when it parses, so the budget set from here is at least one
    // byte.
    if (a.size() != 2 || !ParseByteCount(a[1], &bytes) || bytes == 0) return "ERR kept-data SIZE";
    model.SetKeptDataBudget(bytes);
    return "OK";
}

}  // namespace

// The closures share ownership of the model, so it lives at least as long as the channel keeps
// them. The table itself is local and ends with this function.
void AddBoardModelCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model) {
    using Handler = std::string (*)(SimBoardModel&, const Args&);
    const struct {
        const char* name;
        const char* usage;
        Handler handler;
    } commands[] = {
        {"key", "key pause|continue|start|start2|height|head-cycle|HEX", Key},
        {"alarm", "alarm GROUP CODE", Alarm},
        {"inputs", "inputs HEX*8", Inputs},
        {"input", "input TARGET GROUP NUMBER VALUE", Input},
        {"maintenance", "maintenance begin|end", Maintenance},
        {"pin", "pin 1|2 raise|release", Pin},
        {"message", "message NUMBER [HEX...]", Message},
        {"system-alarms", "system-alarms HEX", SystemAlarms},
        {"ink", "ink main|sub HEX*8", Ink},
        {"column-bytes", "column-bytes N", ColumnBytes},
        {"travel", "travel AXIS PULSES", Travel},
        {"kept-data", "kept-data SIZE", KeptData},
    };
    for (const auto& c : commands) {
        // Copied out so that the closure holds the function pointer itself and not a reference
        // into the local table.
        Handler handler = c.handler;
        channel.AddCommand(c.name, c.usage, [model, handler](BoardSim&, const Args& args) {
            return handler(*model, args);
        });
    }
    // A pass waits for its data as long as data keeps coming; a pass that
    // printed short had none come for the program's own pass time-out.
    channel.AddCommand("passes", "passes", [model](BoardSim&, const Args&) {
        const std::size_t shortPasses = model->ShortPassCount();
        // Cut to whole seconds, so a limit of 2.5 s would show as 2 s.
        const auto wait =
            std::chrono::duration_cast<std::chrono::seconds>(model->StalledPassLimit()).count();
        std::string reply = "OK passes=" + std::to_string(model->PassCount());
        // The short count appears only when it is not zero; otherwise the reply is just "OK
        // passes=12", say.
        if (shortPasses != 0)
            reply += " short=" + std::to_string(shortPasses) + " (no data came for " +
                     std::to_string(wait) + " s, the program's pass time-out)";
        return reply;
    });
}

}  // namespace boardsim
