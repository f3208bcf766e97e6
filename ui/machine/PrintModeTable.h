#pragma once

// The print-mode table of the head table page: one column per resolution of
// ResolutionList, seven rows of pass-list index and mask kind, a checked cell
// for every print mode. Storing rebuilds ResolutionList, PrintTypeParamList
// and PrintTypeDisplayList from the columns.

#include <array>
#include <string>
#include <vector>

class CGlobalParam;

struct PrintModeRow {
    int nameId;          // string of the mask name
    const char* suffix;  // pass-list suffix
    int passIndex;       // d: index into PassList
    int maskKind;        // e
};

struct PrintModeColumn {
    static constexpr int kRows = 7;
    // A mode of the column that no row stands for (a mask kind the rows do
    // not have): kept as it is, so that storing the table never loses it.
    struct Other {
        int passIndex;
        int maskKind;
        std::string text;
    };
    std::string header;  // "<x>*<y>"
    std::array<bool, kRows> checked{};
    std::array<std::string, kRows> text{};
    std::vector<Other> others;
};

class PrintModeTable {
public:
    static const std::array<PrintModeRow, PrintModeColumn::kRows>& Rows();
    // The row of a print mode's pass-list index and mask kind; -1 for none.
    // Pass-list index 0 has one row whatever the mask kind.
    static int RowOf(int passIndex, int maskKind);

    void Load(CGlobalParam& store);
    void Store(CGlobalParam& store) const;

    // The column of the resolution "<x>*<y>": the one that has it, or a new
    // unchecked one placed before the first column of a larger x, or of the
    // same x and a larger y (after the last otherwise). added tells which.
    int AddResolution(const std::string& x, const std::string& y, bool* added);

    // The display name of a checked cell left empty: "<header>(<n> pass)",
    // n = PassList[d] x (y / PrinterResolution). Without a native resolution
    // or a y the factor is 1; a pass list without item d counts 0 passes.
    static std::string DefaultName(const CGlobalParam& store, const std::string& header, int row);

    std::vector<PrintModeColumn>& Columns() { return m_columns; }
    const std::vector<PrintModeColumn>& Columns() const { return m_columns; }

private:
    std::vector<PrintModeColumn> m_columns;
};
