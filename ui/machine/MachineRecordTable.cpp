/*
 * Keeps the printer model records and derives from them the filter choices and the grid rows. Load
 * replaces the records and rebuilds the sets together, so both describe the same data; Rows and
 * FindByName then scan the records in order.
 */
#include "ui/machine/MachineRecordTable.h"

#include <cstring>

namespace {

struct HeadChannels {
    const char* head;
    int channels;
};

// Names are compared whole, so a type that merely starts like one of these gets kOtherChannels.
constexpr HeadChannels kHeadChannels[] = {
    {"KM512", 2},   {"KM512-2C", 2},  {"KM1024", 2},    {"Polaris512", 2}, {"KM512i", 2},
    {"KM1024i", 2}, {"SG1024-2C", 2}, {"SG1024-1C", 2}, {"KM1024a", 2},    {"Ricoh Gen6", 1},
};
constexpr int kOtherChannels = 4;

int ChannelsPerHead(const std::string& head) {
    for (const HeadChannels& h : kHeadChannels)
        if (head == h.head) return h.channels;
    return kOtherChannels;
}

}  // namespace

void MachineRecordTable::Load(std::vector<PrinterModelInfo> records) {
    m_records = std::move(records);
    m_series.clear();
    m_heads.clear();
    m_drops.clear();
    m_colours.clear();
    m_headCounts.clear();
    for (const PrinterModelInfo& r : m_records) {
        m_series.insert(r.PrinterSeries);
        m_heads.insert(r.HeadManufacturer);
        m_drops.insert(r.OneDropVol);
        // Numbers are kept as text and sort that way: "10" comes before "4".
        m_colours.insert(std::to_string(r.ColorCount));
        m_headCounts.insert(std::to_string(r.HeadCount));
    }
}

// Integer division drops a remainder: a KM1024i record with HeadCount 16 gives "KM1024i x8", and
// an unlisted head with 6 gives x1.
std::string MachineRecordTable::HeadCountText(const PrinterModelInfo& record) {
    return record.HeadManufacturer + " x" +
           std::to_string(record.HeadCount / ChannelsPerHead(record.HeadManufacturer));
}

std::vector<std::array<std::string, kColCount>> MachineRecordTable::Rows(
    const MachineFilter& filter, bool showAll) const {
    const auto passes = [](const std::string& wanted, const std::string& value) {
        return wanted.empty() || wanted == value;
    };
    std::vector<std::array<std::string, kColCount>> rows;
    for (const PrinterModelInfo& r : m_records) {
        const std::string colours = std::to_string(r.ColorCount);
        if (!showAll &&
            !(passes(filter.series, r.PrinterSeries) && passes(filter.head, r.HeadManufacturer) &&
              passes(filter.drop, r.OneDropVol) && passes(filter.colours, colours)))
            continue;
        // The order has to match MachineColumn, whose values index these cells.
        rows.push_back({r.PrinterName, r.PrinterSeries, r.HeadManufacturer, colours,
                        HeadCountText(r), r.OneDropVol});
    }
    return rows;
}

// The pointer leads into m_records and is valid only until the next Load.
const PrinterModelInfo* MachineRecordTable::FindByName(const std::string& name) const {
    for (const PrinterModelInfo& r : m_records)
        if (r.PrinterName == name) return &r;
    return nullptr;
}
