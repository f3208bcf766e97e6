#include "ui/machine/PrintModeTable.h"

#include "config/CGlobalParam.h"
#include "config/ModelKeys.h"
#include "platform/TextUtil.h"

namespace {

const std::array<PrintModeRow, PrintModeColumn::kRows> kRows = {{
    {4112, "", 0, 0},
    {4113, "x1", 1, 2},
    {4114, "x1", 1, 1},
    {4113, "x2", 2, 2},
    {4114, "x2", 2, 1},
    {4113, "x4", 3, 2},
    {4114, "x4", 3, 1},
}};

void SplitHeader(const std::string& header, int& x, int& y) {
    model_keys::SplitResolutionItem(header, x, y);
}

}  // namespace

const std::array<PrintModeRow, PrintModeColumn::kRows>& PrintModeTable::Rows() { return kRows; }

int PrintModeTable::RowOf(int passIndex, int maskKind) {
    if (passIndex == 0) return 0;
    for (std::size_t r = 1; r < kRows.size(); ++r)
        if (kRows[r].passIndex == passIndex && kRows[r].maskKind == maskKind)
            return static_cast<int>(r);
    return -1;
}

void PrintModeTable::Load(CGlobalParam& store) {
    m_columns.clear();
    for (const std::string& resolution : store.ResolutionList) {
        PrintModeColumn column;
        column.header = resolution;
        m_columns.push_back(column);
    }
    for (int k = 0; k < static_cast<int>(store.PrintTypeParamList.size()); ++k) {
        int resolution = 0;
        int passIndex = 0;
        int maskKind = 0;
        if (!store.ParsePrintModeEntry(k, resolution, passIndex, maskKind)) continue;
        if (resolution < 0 || resolution >= static_cast<int>(m_columns.size())) continue;
        PrintModeColumn& column = m_columns[static_cast<std::size_t>(resolution)];
        const std::string text = k < static_cast<int>(store.PrintTypeDisplayList.size())
                                     ? store.PrintTypeDisplayList[static_cast<std::size_t>(k)]
                                     : std::string();
        const int row = RowOf(passIndex, maskKind);
        if (row < 0) {
            column.others.push_back({passIndex, maskKind, text});
            continue;
        }
        column.checked[static_cast<std::size_t>(row)] = true;
        column.text[static_cast<std::size_t>(row)] = text;
    }
}

std::string PrintModeTable::DefaultName(const CGlobalParam& store, const std::string& header,
                                        int row) {
    const int d = kRows[static_cast<std::size_t>(row)].passIndex;
    const int passes = d < static_cast<int>(store.PassList.size())
                           ? platform::ParseIntPrefix(store.PassList[static_cast<std::size_t>(d)])
                           : 0;
    const std::size_t star = header.find('*');
    const int y = star == std::string::npos
                      ? 0
                      : platform::ParseIntPrefix(std::string_view(header).substr(star + 1));
    const int factor = store.PrinterResolution > 0 && y > 0 ? y / store.PrinterResolution : 1;
    return header + "(" + std::to_string(passes * factor) + " pass)";
}

void PrintModeTable::Store(CGlobalParam& store) const {
    store.ResolutionList.clear();
    store.PrintTypeParamList.clear();
    store.PrintTypeDisplayList.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const PrintModeColumn& column = m_columns[i];
        store.ResolutionList.push_back(column.header);
        for (int r = 0; r < PrintModeColumn::kRows; ++r) {
            if (!column.checked[static_cast<std::size_t>(r)]) continue;
            const PrintModeRow& row = kRows[static_cast<std::size_t>(r)];
            store.PrintTypeParamList.push_back(std::to_string(i) + "," +
                                               std::to_string(row.passIndex) + "," +
                                               std::to_string(row.maskKind));
            const std::string& text = column.text[static_cast<std::size_t>(r)];
            store.PrintTypeDisplayList.push_back(text.empty() ? DefaultName(store, column.header, r)
                                                              : text);
        }
        for (const PrintModeColumn::Other& other : column.others) {
            store.PrintTypeParamList.push_back(std::to_string(i) + "," +
                                               std::to_string(other.passIndex) + "," +
                                               std::to_string(other.maskKind));
            store.PrintTypeDisplayList.push_back(other.text);
        }
    }
}

int PrintModeTable::AddResolution(const std::string& xText, const std::string& yText, bool* added) {
    const std::string name = xText + "*" + yText;
    *added = false;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].header == name) return static_cast<int>(i);
    const int x = platform::ParseIntPrefix(xText);
    const int y = platform::ParseIntPrefix(yText);
    std::size_t at = m_columns.size();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        int cx = 0;
        int cy = 0;
        SplitHeader(m_columns[i].header, cx, cy);
        if (x < cx || (x == cx && y < cy)) {
            at = i;
            break;
        }
    }
    PrintModeColumn column;
    column.header = name;
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), column);
    *added = true;
    return static_cast<int>(at);
}
