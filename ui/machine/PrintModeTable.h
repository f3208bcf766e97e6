#pragma once

// The print-mode table of the head table page: one column per resolution of
// ResolutionList, one row per pass-list index and mask kind, a checked cell
// for every print mode. Seven rows are always there; a mode of the model
// whose pass-list index and mask kind none of them stands for (the sample
// models' modes of mask kind 0 with passes) gets a row of its own, so that
// the operator sees every mode the lists hold and storing keeps them.
// Storing rebuilds ResolutionList, PrintTypeParamList and
// PrintTypeDisplayList from the columns.

#include <array>
#include <string>
#include <vector>

class CGlobalParam;

struct PrintModeRow {
    int nameId;          // string of the mask name; 0 for a mask kind without one
    std::string suffix;  // pass-list suffix
    int passIndex;       // d: index into PassList
    int maskKind;        // e
};

struct PrintModeColumn {
    struct Cell {
        bool checked = false;
        std::string text;  // the mode's display name
    };
    std::string header;       // "<x>*<y>"
    std::vector<Cell> cells;  // one per row of the table
};

class PrintModeTable {
public:
    static constexpr int kFixedRows = 7;
    // The seven rows every table has.
    static const std::array<PrintModeRow, kFixedRows>& Rows();
    // The fixed row of a print mode's pass-list index and mask kind; -1 for
    // none. Pass-list index 0 has one row whatever the mask kind.
    static int RowOf(int passIndex, int maskKind);

    PrintModeTable();

    void Load(CGlobalParam& store);
    void Store(CGlobalParam& store) const;

    // The rows of this table: the fixed seven, then those of the modes
    // they do not stand for, in the order the lists first name them.
    const std::vector<PrintModeRow>& TableRows() const { return m_rows; }
    void SetRows(std::vector<PrintModeRow> rows) { m_rows = std::move(rows); }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The row's heading: its mask name and pass-list suffix, in the
    // language in use.
    static std::string RowHeading(const PrintModeRow& row);

    // The column of the resolution "<x>*<y>": the one that has it, or a new
    // unchecked one placed before the first column of a larger x, or of the
    // same x and a larger y (after the last otherwise). added tells which.
    int AddResolution(const std::string& x, const std::string& y, bool* added);

    // The display name of a checked cell of a fixed row left empty:
    // "<header>(<n> pass)", n = PassList[d] x (y / PrinterResolution).
    // Without a native resolution or a y the factor is 1; a pass list
    // without item d counts 0 passes.
    static std::string DefaultName(const CGlobalParam& store, const std::string& header, int row);
    // The same for pass-list index d.
    static std::string DefaultNameOfPass(const CGlobalParam& store, const std::string& header,
                                         int passIndex);

    std::vector<PrintModeColumn>& Columns() { return m_columns; }
    const std::vector<PrintModeColumn>& Columns() const { return m_columns; }
    // A column of the table's rows, all unchecked.
    PrintModeColumn EmptyColumn(const std::string& header) const;

private:
    // The row of a mode, added when no row stands for it yet.
    int RowFor(int passIndex, int maskKind);

    std::vector<PrintModeRow> m_rows;
    std::vector<PrintModeColumn> m_columns;
};
