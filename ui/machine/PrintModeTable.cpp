/*
 * Holds the print modes as a grid and converts it from and to the store's parallel lists. Load
 * makes one column per resolution, then places each parsed mode in a fixed row or in one appended
 * for it. Store walks the grid column by column and writes the lists anew, so a mode's resolution
 * number is its column's position. The cells of a column run parallel to m_rows, which is why
 * adding a row extends every column and a new column starts with as many cells as there are rows.
 */
#include "ui/machine/PrintModeTable.h"

#include "config/CGlobalParam.h"
#include "config/ModelKeys.h"
#include "config/StoreLock.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace {

constexpr int kNoMask = 4112;
constexpr int kEvenMask = 4113;
constexpr int kRandomMask = 4114;

// Row 0 has to stay the row of pass-list index 0: RowOf answers 0 for that index without searching
// and starts its search at row 1.
const std::array<PrintModeRow, PrintModeTable::kFixedRows> kRows = {{
    {kNoMask, "", 0, 0},
    {kEvenMask, "x1", 1, 2},
    {kRandomMask, "x1", 1, 1},
    {kEvenMask, "x2", 2, 2},
    {kRandomMask, "x2", 2, 1},
    {kEvenMask, "x4", 3, 2},
    {kRandomMask, "x4", 3, 1},
}};

// The mask name of a mask kind, as the fixed rows name it.
int MaskNameId(int maskKind) {
    // A result of 0 is no string id; RowHeading then builds the name from the number, as in "mask
    // 7" for mask kind 7.
    switch (maskKind) {
        case 0:
            return kNoMask;
        case 1:
            return kRandomMask;
        case 2:
            return kEvenMask;
        default:
            return 0;
    }
}

// The suffix the fixed rows give a pass-list index; "#<d>" for one they
// do not have.
std::string PassSuffix(int passIndex) {
    // Index 2 gives "x2" and index 5 gives "#5". Index 0 does not arrive here from RowFor, because
    // RowOf has already given it row 0.
    for (const PrintModeRow& row : kRows)
        if (row.passIndex == passIndex && passIndex != 0) return row.suffix;
    return "#" + std::to_string(passIndex);
}

void SplitHeader(const std::string& header, int& x, int& y) {
    model_keys::SplitResolutionItem(header, x, y);
}

}  // namespace

const std::array<PrintModeRow, PrintModeTable::kFixedRows>& PrintModeTable::Rows() { return kRows; }

int PrintModeTable::RowOf(int passIndex, int maskKind) {
    // The mask kind is dropped here, so a mode with index 0 and mask kind 2 is stored again with
    // the mask kind of row 0, which is 0.
    if (passIndex == 0) return 0;
    for (std::size_t r = 1; r < kRows.size(); ++r)
        if (kRows[r].passIndex == passIndex && kRows[r].maskKind == maskKind)
            return static_cast<int>(r);
    return -1;
}

PrintModeTable::PrintModeTable() : m_rows(kRows.begin(), kRows.end()) {}

std::string PrintModeTable::RowHeading(const PrintModeRow& row) {
    const std::string mask = row.nameId != 0 ? platform::LoadStringRes(row.nameId)
                                             : "mask " + std::to_string(row.maskKind);
    return mask + row.suffix;
}

int PrintModeTable::RowFor(int passIndex, int maskKind) {
    const int fixed = RowOf(passIndex, maskKind);
    if (fixed >= 0) return fixed;
    // Rows appended earlier are searched too, so two resolutions with the same extra mode share
    // one row.
    for (std::size_t r = kRows.size(); r < m_rows.size(); ++r)
        if (m_rows[r].passIndex == passIndex && m_rows[r].maskKind == maskKind)
            return static_cast<int>(r);
    m_rows.push_back({MaskNameId(maskKind), PassSuffix(passIndex), passIndex, maskKind});
    // Each existing column gets the matching unchecked cell; without it the new row number would
    // lie past the end of its cells.
    for (PrintModeColumn& column : m_columns) column.cells.emplace_back();
    return RowCount() - 1;
}

PrintModeColumn PrintModeTable::EmptyColumn(const std::string& header) const {
    PrintModeColumn column;
    column.header = header;
    column.cells.resize(m_rows.size());
    return column;
}

void PrintModeTable::Load(CGlobalParam& store) {
    // Starting again from the fixed rows drops the extra rows of the model loaded before.
    m_rows.assign(kRows.begin(), kRows.end());
    m_columns.clear();
    for (const std::string& resolution : store.ResolutionList)
        m_columns.push_back(EmptyColumn(resolution));
    // k counts entries, including the skipped ones, because the display names are looked up by the
    // same position.
    for (int k = 0; k < static_cast<int>(store.PrintTypeParamList.size()); ++k) {
        int resolution = 0;
        int passIndex = 0;
        int maskKind = 0;
        if (!store.ParsePrintModeEntry(k, resolution, passIndex, maskKind)) continue;
        if (resolution < 0 || resolution >= static_cast<int>(m_columns.size())) continue;
        // This must come before the cell reference is taken: a new row grows the cells of every
        // column, which may move them in memory.
        const int row = RowFor(passIndex, maskKind);
        PrintModeColumn::Cell& cell =
            m_columns[static_cast<std::size_t>(resolution)].cells[static_cast<std::size_t>(row)];
        // Two entries of the same resolution, pass index and mask kind fall on one cell, where the
        // later name wins and Store writes a single entry.
        cell.checked = true;
        cell.text = k < static_cast<int>(store.PrintTypeDisplayList.size())
                        ? store.PrintTypeDisplayList[static_cast<std::size_t>(k)]
                        : std::string();
    }
}

std::string PrintModeTable::DefaultName(const CGlobalParam& store, const std::string& header,
                                        int row) {
    // The row is looked up in the fixed rows and not checked, so it must be 0 to 6; for an added
    // row, pass its index to DefaultNameOfPass.
    return DefaultNameOfPass(store, header, kRows[static_cast<std::size_t>(row)].passIndex);
}

std::string PrintModeTable::DefaultNameOfPass(const CGlobalParam& store, const std::string& header,
                                              int d) {
    const int passes = d >= 0 && d < static_cast<int>(store.PassList.size())
                           ? platform::ParseIntPrefix(store.PassList[static_cast<std::size_t>(d)])
                           : 0;
    const std::size_t star = header.find('*');
    const int y = star == std::string::npos
                      ? 0
                      : platform::ParseIntPrefix(std::string_view(header).substr(star + 1));
    // The division is of integers. With header "720*1440", a PrinterResolution of 720 and a
    // PassList item of 4, the factor is 2 and the name "720*1440(8 pass)".
    const int factor = store.PrinterResolution > 0 && y > 0 ? y / store.PrinterResolution : 1;
    return header + "(" + std::to_string(passes * factor) + " pass)";
}

void PrintModeTable::Store(CGlobalParam& store) const {
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    store.ResolutionList.clear();
    store.PrintTypeParamList.clear();
    store.PrintTypeDisplayList.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const PrintModeColumn& column = m_columns[i];
        // The header is written even when no cell of the column is checked, so that i stays the
        // position in ResolutionList that the entries below refer to.
        store.ResolutionList.push_back(column.header);
        // SetRows does not resize the cells, so both lengths bound the loop and a row without a
        // cell counts as unchecked.
        for (std::size_t r = 0; r < m_rows.size() && r < column.cells.size(); ++r) {
            const PrintModeColumn::Cell& cell = column.cells[r];
            if (!cell.checked) continue;
            const PrintModeRow& row = m_rows[r];
            // The entry and its name are pushed as a pair, which keeps both lists in step. The
            // random "x2" row in column 1 gives "1,2,1".
            store.PrintTypeParamList.push_back(std::to_string(i) + "," +
                                               std::to_string(row.passIndex) + "," +
                                               std::to_string(row.maskKind));
            store.PrintTypeDisplayList.push_back(
                cell.text.empty() ? DefaultNameOfPass(store, column.header, row.passIndex)
                                  : cell.text);
        }
    }
}

int PrintModeTable::AddResolution(const std::string& xText, const std::string& yText, bool* added) {
    const std::string name = xText + "*" + yText;
    *added = false;
    // Resolutions are compared as text, so "0720*1440" is not the same column as "720*1440".
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].header == name) return static_cast<int>(i);
    const int x = platform::ParseIntPrefix(xText);
    const int y = platform::ParseIntPrefix(yText);
    std::size_t at = m_columns.size();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        int cx = 0;
        int cy = 0;
        SplitHeader(m_columns[i].header, cx, cy);
        // With 360*720, 720*720 and 720*1440 present, 720*1080 goes to position 2. The search
        // stops at the first larger column, and Load keeps the order of the store, so the result
        // is sorted only if the columns already were.
        if (x < cx || (x == cx && y < cy)) {
            at = i;
            break;
        }
    }
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), EmptyColumn(name));
    *added = true;
    return static_cast<int>(at);
}
