#pragma once

// The Ricoh waveform table as a CSV file ("wave.csv"): a header row of the
// 24 quoted column names T1, V1, ... T8, V8, NM0 ... NM7, then one row per
// waveform with times and voltages as "%f" and the NM flags as integers;
// lines end in CR LF. Reading finds the columns by name, in any order and
// case; a missing column leaves its values as they were.

#include <string>

#include "ui/headwave/WaveTable.h"

namespace headwave {

class RicohWaveCsv {
public:
    // False when the file cannot be written whole.
    static bool Write(const std::string& path, const WaveTable& table);
    // False, with the table unchanged, when the file cannot be read.
    static bool Read(const std::string& path, WaveTable& table);
    // The file name's extension is exactly "csv".
    static bool HasCsvExtension(const std::string& path);
};

}  // namespace headwave
