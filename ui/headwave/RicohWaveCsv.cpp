/*
 * Saves a waveform table as CSV text and loads it back, matching columns by their header names
 * rather than by position. Write assembles the whole text before sending it to the stream; Read
 * splits the file into lines, maps lower-case names to column numbers and then fills the table one
 * waveform per row. Table entries lie waveform after waveform, so both directions use the index
 * kWavePoints * w + j.
 */
#include "ui/headwave/RicohWaveCsv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <vector>

namespace headwave {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// One CSV line into its fields: quoted fields may hold commas and doubled
// quotes.
std::vector<std::string> Fields(const std::string& line) {
    // As an example, the line a,"b,""c""" gives two fields: a and b,"c". An empty line gives one
    // empty field, and a quote left open runs to the end of the line.
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

int TextToInt(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (text[i] == '+') ++i;
    int value = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // Text without a number and numbers too large for int both give 0; trailing text is ignored,
    // so "12.0" gives 12.
    return r.ec == std::errc() ? value : 0;
}

std::string Fixed6(double value) {
    char buffer[64];
    // std::to_chars ignores the locale, so the decimal separator stays a point and can't be
    // mistaken for the field comma.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, r.ptr);
}

}  // namespace

bool RicohWaveCsv::Write(const std::string& path, const WaveTable& t) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string text;
    // T and V names count from 1 but NM names from 0; Read builds its lookup names with the same
    // offsets, so the two must change together.
    for (int j = 1; j <= kWavePoints; ++j)
        text += "\"T" + std::to_string(j) + "\",\"V" + std::to_string(j) + "\",";
    for (int j = 0; j < kWavePoints; ++j)
        text += "\"NM" + std::to_string(j) + "\"" + (j + 1 < kWavePoints ? "," : "\r\n");
    for (int w = 0; w < kWaveforms; ++w) {
        for (int j = 0; j < kWavePoints; ++j) {
            const int i = kWavePoints * w + j;
            text += Fixed6(t.Time[i]) + "," + Fixed6(t.Voltage[i]) + ",";
        }
        for (int j = 0; j < kWavePoints; ++j)
            text += std::to_string(t.NM[kWavePoints * w + j]) + (j + 1 < kWavePoints ? "," : "\r\n");
    }
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

bool RicohWaveCsv::Read(const std::string& path, WaveTable& t) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // An empty file counts as a successful read that leaves the table as it was, and so does one
    // with only a header row.
    if (lines.empty()) return true;
    std::map<std::string, std::size_t> column;
    const std::vector<std::string> names = Fields(lines[0]);
    // emplace keeps the first entry, so when a name is repeated the leftmost column wins.
    for (std::size_t k = 0; k < names.size(); ++k) column.emplace(Lower(names[k]), k);

    int w = 0;
    for (std::size_t r = 1; r < lines.size() && w < kWaveforms; ++r) {
        // Only a blank last line is skipped; a blank line further up still uses up a waveform's
        // row.
        if (lines[r].empty() && r + 1 == lines.size()) break;
        const std::vector<std::string> fields = Fields(lines[r]);
        // Returns false only when the header lacks the column, which leaves the table value alone.
        // A row too short for a known column yields empty text, which is converted and stored, as
        // 0 for an NM flag.
        auto field = [&](const std::string& name, std::string* text) {
            const auto it = column.find(name);
            if (it == column.end()) return false;
            *text = it->second < fields.size() ? fields[it->second] : std::string();
            return true;
        };
        for (int j = 0; j < kWavePoints; ++j) {
            const int i = kWavePoints * w + j;
            std::string text;
            if (field("t" + std::to_string(j + 1), &text)) t.Time[i] = TextToDouble(text);
            if (field("v" + std::to_string(j + 1), &text)) t.Voltage[i] = TextToDouble(text);
            if (field("nm" + std::to_string(j), &text)) t.NM[i] = TextToInt(text);
        }
        ++w;
    }
    return true;
}

bool RicohWaveCsv::HasCsvExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "a.csv/wave" has no extension. The
    // comparison below is case-sensitive.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return path.substr(dot + 1) == "csv";
}

}  // namespace headwave
