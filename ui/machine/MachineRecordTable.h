#pragma once

// The printer models of every configuration file as the parameters page
// lists them: the records, the distinct values its filter lists offer, and
// the grid rows a choice of filters leaves.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "config/PrinterModelInfo.h"

// The columns of a grid row after the running number.
enum MachineColumn { kColName, kColSeries, kColHead, kColColours, kColHeads, kColDrop, kColCount };

struct MachineFilter {
    // Empty: the list does not filter.
    std::string series;
    std::string colours;
    std::string head;
    std::string drop;
};

class MachineRecordTable {
public:
    void Load(std::vector<PrinterModelInfo> records);
    const std::vector<PrinterModelInfo>& Records() const { return m_records; }

    // Distinct values in ascending text order.
    const std::set<std::string>& SeriesSet() const { return m_series; }
    const std::set<std::string>& HeadSet() const { return m_heads; }
    const std::set<std::string>& DropSet() const { return m_drops; }
    const std::set<std::string>& ColourSet() const { return m_colours; }
    const std::set<std::string>& HeadCountSet() const { return m_headCounts; }

    // The rows the filter leaves, in record order (showAll: every record).
    std::vector<std::array<std::string, kColCount>> Rows(const MachineFilter& filter,
                                                         bool showAll) const;
    // The first record of the name (exact), or null.
    const PrinterModelInfo* FindByName(const std::string& name) const;

    // "<head type> x<heads per head unit>": two channels share a KM512, KM1024,
    // Polaris or SG head, a Ricoh Gen6 head has one, the others four.
    static std::string HeadCountText(const PrinterModelInfo& record);

private:
    std::vector<PrinterModelInfo> m_records;
    std::set<std::string> m_series, m_heads, m_drops, m_colours, m_headCounts;
};
