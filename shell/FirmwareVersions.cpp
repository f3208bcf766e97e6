/*
 * Asks the controller's boards one after another for their firmware version and joins the answers
 * into one text. The store's output interface picks a table of queries, one loop sends them in
 * table order, and each answer is formatted before the next query goes out. The line breaks sit in
 * the format strings, so the order of the table rows is also the order of the lines shown.
 */
#include "shell/FirmwareVersions.h"

#include <cstdio>
#include <span>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "shell/PumpingWait.h"

namespace {

enum class When : uint8_t { Always, SecondHeadUnit };

// The format must take exactly two integers and one character, because FormatLine passes those
// three to snprintf unchecked.
struct VersionQuery {
    int target;
    const char* format;
    int p2, p3, p4, card;
    int waitMs;
    When when;
};

// With no answers at all, the eight rows of the first PCIe card add up to about 7 x 200 + 500 =
// 1900 ms of waiting.
constexpr int kWait = 200;
constexpr int kLongWait = 500;

// The USB V3 board: a board that does not answer leaves nothing.
constexpr VersionQuery kUsbV3Queries[] = {
    {16, "MB_ROUTER:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {17, "\nMB_FIRE:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {32, "\nMCB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {48, "\nCB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {58, "\nCB_2:V%d.%02d%c", -1, -1, -1, 0, kWait, When::SecondHeadUnit},
    {64, "\nISB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {112, "\nKB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
};

// The PCIe board's first card: a board that does not answer leaves a line
// break.
constexpr VersionQuery kPcieQueries[] = {
    {16, "MB_ROUTER:V%d.%02d%c", 0, 0, 0, 0, kWait, When::Always},
    {17, "\nMB_FIRE:V%d.%02d%c", 0, 0, 0, 0, kWait, When::Always},
    {48, "\nCB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {58, "\nCB_2:V%d.%02d%c", -1, -1, -1, 0, kWait, When::SecondHeadUnit},
    {32, "\nMCB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {64, "\nISB:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
    {112, "\nKB:V%d.%02d%c", -1, -1, -1, 0, kLongWait, When::Always},
    {34, "\nEPC:V%d.%02d%c", -1, -1, -1, 0, kWait, When::Always},
};

// The PCIe board's second card, on two-card machines.
constexpr VersionQuery kPcieSecondCardQueries[] = {
    {16, "\nMB_ROUTER2:V%d.%02d%c", 0, 0, 0, 1, kWait, When::Always},
    {17, "\nMB_FIRE2:V%d.%02d%c", 0, 0, 0, 1, kWait, When::Always},
    {48, "\nCB2:V%d.%02d%c", 0, 0, 0, 1, kWait, When::Always},
    {58, "\nCB2_2:V%d.%02d%c", 0, 0, 0, 1, kWait, When::SecondHeadUnit},
};

// Appends to the text and adds to the count without resetting either, so that Query can run it
// once per card.
void AskAll(std::span<const VersionQuery> queries, const char* onSilence,
            CVornDeviceInterface& device, const CGlobalParam& param,
            const FirmwareVersions::ReplyReader& readReply, std::string& text,
            FirmwareVersions::Count& count) {
    for (const VersionQuery& q : queries) {
        // A skipped row counts as not asked and leaves no line break either.
        if (q.when == When::SecondHeadUnit && param.MoveCardNum != 2) continue;
        ReplyWait reply{MSG_VERSION};
        const bool answered = SendAndWait(reply.Event(), q.waitMs, [&] {
            device.SendCommand(CMD_QUERY_VERSION, q.target, q.p2, q.p3, q.p4, q.card);
        });
        ++count.asked;
        if (answered) ++count.answered;
        // The reader holds only the last answer's values, so it is called only after an answer; on
        // silence it could give the previous board's version.
        if (answered)
            text += FirmwareVersions::FormatLine(q.format, readReply());
        else
            text += onSilence;
    }
}

}  // namespace

std::string FirmwareVersions::FormatLine(const char* format,
                                         const std::array<uint8_t, 3>& version) {
    char line[64];
    // For example, "\nMCB:V%d.%02d%c" with 2, 5, 1 gives "MCB:V2.05b" on a new line; revision 0
    // gives "a".
    std::snprintf(line, sizeof line, format, version[0], version[1], 'a' + version[2]);
    return line;
}

std::string FirmwareVersions::Query(CVornDeviceInterface* device, const CGlobalParam& param,
                                    const ReplyReader& readReply, Count* count) {
    std::string text;
    Count counted;
    if (device && param.OutputInterface == kBoardUsbV3) {
        AskAll(kUsbV3Queries, "", *device, param, readReply, text, counted);
    } else if (device && param.OutputInterface == kBoardPcieV3) {
        AskAll(kPcieQueries, "\n", *device, param, readReply, text, counted);
        if (param.OutputCardNum == 2) {
            // Together with the break that starts the second card's first format, this leaves an
            // empty line between the cards.
            text += "\n";
            AskAll(kPcieSecondCardQueries, "\n", *device, param, readReply, text, counted);
        }
    }
    // Without a device or with another interface both counts are 0 and the text is empty.
    if (count) *count = counted;
    return text;
}
