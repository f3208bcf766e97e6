/*
 * Reads the month files line by line and adds up or lists what they hold. ReadLines and
 * HistoryLine::Parse turn text into fields and an area; the summaries filter these lines with
 * Passes, sum them per day, month or year and close with Finish. The date text of a summary row
 * can be split by DateOfRow and handed to Details, which lists the jobs behind it. Summaries walk
 * the file list made at construction, whereas Details and TodayOutput work out the path from the
 * date, so they also find a month file made later.
 */
#include "jobs/HistoryStatistics.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "jobs/HistoryMonthFile.h"

namespace {

// A sum must be above this to get a row, so days, months and years without printed area are not
// listed.
constexpr double kMinimumSum = 0.000001;

bool AllDigits(const std::string& text, size_t count) {
    if (text.size() != count) return false;
    // The character is taken as unsigned because isdigit is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    // The whole text must be used up, so "12.5x" is refused; errno catches a value outside the
    // range of a double.
    return end == begin + text.size() && errno == 0;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t gt = line.find('>', start);
        // Empty fields are kept: "a>>b" gives three fields and a text without ">" gives one. Parse
        // relies on this when it tells line kinds apart by field count.
        fields.push_back(line.substr(start, gt == std::string::npos ? std::string::npos : gt - start));
        if (gt == std::string::npos) return fields;
        start = gt + 1;
    }
}

std::string Format(const char* format, int a, int b = 0, int c = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Clock(const std::string& stamp) {
    if (stamp.size() < 14) return {};
    // "20240315142530" becomes "14:25:30"; a stamp shorter than 14 characters gives an empty text.
    return stamp.substr(8, 2) + ":" + stamp.substr(10, 2) + ":" + stamp.substr(12, 2);
}

}  // namespace

bool HistoryLine::Parse(const std::string& line, HistoryLine& out) {
    // The result is cleared first, so nothing of an earlier line remains. After a false return it
    // may be partly filled and must not be used.
    out = HistoryLine{};
    out.fields = Split(line);
    if (out.fields.size() != 8 && out.fields.size() != 4) return false;
    out.full = out.fields.size() == 8;
    const std::string& first = out.fields[0];
    if (out.full ? !AllDigits(first, 14) : !AllDigits(first, 8)) return false;
    out.year = std::atoi(first.substr(0, 4).c_str());
    out.month = std::atoi(first.substr(4, 2).c_str());
    out.day = std::atoi(first.substr(6, 2).c_str());
    // The area follows the resolution in a full line (index 5) and the file name in a short one
    // (index 2).
    return ParseNumber(out.fields[out.full ? 5 : 2], out.area);
}

HistoryStatistics::HistoryStatistics() {
    std::error_code ec;
    // With the error code no exception is thrown for a missing or unreadable folder; the list just
    // stays empty, and the summaries then have no total.
    for (std::filesystem::directory_iterator it(HistoryMonthFile::Folder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) {
            m_files.push_back(it->path().string());
        }
    }
    // Name order is year and month order.
    std::sort(m_files.begin(), m_files.end());
}

bool HistoryStatistics::ReadLines(const std::string& path, std::vector<HistoryLine>& lines,
                                  int& skipped) {
    // The lines are replaced at each call, while skipped is only added to, so one counter can run
    // over several files.
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    while (std::getline(in, text)) {
        while (!text.empty() && text.back() == '\r') text.pop_back();
        // Blank lines are passed over without counting as skipped.
        if (text.empty()) continue;
        HistoryLine line;
        if (HistoryLine::Parse(text, line)) {
            lines.push_back(std::move(line));
        } else {
            ++skipped;
        }
    }
    // Reaching the end of the file sets other flags than bad, so only a real read error gives
    // false here.
    return !in.bad();
}

bool HistoryStatistics::Passes(const HistoryLine& line, int yearEntry, int monthEntry) {
    // Entries 24 and 3 admit March 2024. With year entry 0 the month entry is ignored. The day
    // check also keeps line.day within the 32 places of the days array in DaysOrMonths.
    const bool dated = yearEntry == 0 ||
                       (line.year == 2000 + yearEntry && (monthEntry == 0 || line.month == monthEntry));
    return dated && line.day >= 1 && line.day <= 31;
}

void HistoryStatistics::Finish(Summary& summary, double total) {
    // Set even when no row was found: a query over existing files then shows a count of 0 and an
    // area of 0.00.
    summary.hasTotal = true;
    summary.totalCount = std::to_string(summary.rows.size());
    summary.totalArea = Fixed2(total);
}

HistoryStatistics::Summary HistoryStatistics::Query(Mode mode, int yearEntry, int monthEntry) const {
    switch (mode) {
        case Mode::Month: return ByMonth(yearEntry, monthEntry);
        case Mode::Year: return ByYear(yearEntry, monthEntry);
        case Mode::Day: break;
    }
    return ByDay(yearEntry, monthEntry);
}

HistoryStatistics::Summary HistoryStatistics::ByDay(int yearEntry, int monthEntry) const {
    return DaysOrMonths(yearEntry, monthEntry, false);
}

HistoryStatistics::Summary HistoryStatistics::ByMonth(int yearEntry, int monthEntry) const {
    return DaysOrMonths(yearEntry, monthEntry, true);
}

HistoryStatistics::Summary HistoryStatistics::DaysOrMonths(int yearEntry, int monthEntry,
                                                           bool byMonth) const {
    Summary summary;
    if (m_files.empty()) return summary;
    double total = 0;
    std::vector<HistoryLine> lines;
    for (const std::string& file : m_files) {
        // A file that cannot be read ends the query there.
        if (!ReadLines(file, lines, summary.skipped)) break;
        // Begun anew for each file; the day is the index, so place 0 stays unused.
        double days[32] = {};
        int year = 0;
        int month = 0;
        for (const HistoryLine& line : lines) {
            if (Passes(line, yearEntry, monthEntry)) days[line.day] += line.area;
            // The row's date comes from the file's last parsed line, whether or not it passed the
            // filter. This rests on a month file holding lines of one month only.
            year = line.year;
            month = line.month;
        }
        auto addRow = [&](std::string date, double sum) {
            summary.rows.push_back(Row{std::to_string(summary.rows.size() + 1), std::move(date), Fixed2(sum)});
            // The unrounded sum is added, so the total can differ in the last digit from the sum
            // of the rounded rows.
            total += sum;
        };
        if (byMonth) {
            double sum = 0;
            for (int d = 1; d <= 31; ++d) sum += days[d];
            if (sum > kMinimumSum) addRow(Format("%04d %02d", year, month), sum);
        } else {
            for (int d = 1; d <= 31; ++d) {
                if (days[d] > kMinimumSum) addRow(Format("%04d %02d %02d", year, month, d), days[d]);
            }
        }
    }
    Finish(summary, total);
    return summary;
}

HistoryStatistics::Summary HistoryStatistics::ByYear(int yearEntry, int monthEntry) const {
    Summary summary;
    if (m_files.empty()) return summary;
    // Place 0 is 2000 and place 49 is 2049. Sums run across all files, by the year in each line,
    // so the rows can only be made after the last file.
    double years[50] = {};
    std::vector<HistoryLine> lines;
    for (const std::string& file : m_files) {
        if (!ReadLines(file, lines, summary.skipped)) break;
        for (const HistoryLine& line : lines) {
            if (Passes(line, yearEntry, monthEntry) && line.year >= 2000 && line.year < 2050) {
                years[line.year - 2000] += line.area;
            }
        }
    }
    double total = 0;
    for (int y = 0; y < 50; ++y) {
        if (years[y] <= kMinimumSum) continue;
        summary.rows.push_back(
            Row{std::to_string(summary.rows.size() + 1), Format("%04d", 2000 + y), Fixed2(years[y])});
        total += years[y];
    }
    Finish(summary, total);
    return summary;
}

void HistoryStatistics::DateOfRow(const std::string& date, int& year, int& month, int& day) {
    auto part = [&](size_t at, size_t n) {
        // The positions are those of "2024 03 15": year at 0, month at 5, day at 8. For "2024 03"
        // the text is too short for a day, which becomes 0, the value Details takes as the whole
        // month.
        return date.size() >= at + n ? std::atoi(date.substr(at, n).c_str()) : 0;
    };
    year = part(0, 4);
    month = part(5, 2);
    day = part(8, 2);
}

void HistoryStatistics::AddJob(Jobs& jobs, const HistoryLine& line) {
    JobRow row;
    const auto& f = line.fields;
    row.cells[0] = std::to_string(jobs.rows.size() + 1);
    row.cells[1] = f[0].substr(0, 8);
    row.cells[2] = f[1];
    if (line.full) {
        row.cells[3] = f[5];
        row.cells[4] = f[6] + "%";
        row.cells[5] = f[2];
        // Compared as text: the full line writes the direction with two digits, so index 0 reads
        // "00".
        row.cells[6] = f[3] == "00" ? "Bidi" : "Unbidi";
        row.cells[7] = f[4];
        // A full start stamp is shown as a time of day; a text of 10 characters or fewer is shown
        // as it stands.
        row.cells[8] = f[7].size() > 10 ? Clock(f[7]) : f[7];
        row.cells[9] = Clock(f[0]);
    } else {
        // A driver job's line holds no passes, direction, resolution or times.
        row.cells[3] = f[2];
        row.cells[4] = f[3] + "%";
    }
    jobs.rows.push_back(std::move(row));
}

HistoryStatistics::Jobs HistoryStatistics::Details(int year, int month, int day) const {
    Jobs jobs;
    std::vector<HistoryLine> lines;
    auto listFile = [&](int m, const std::string& key) {
        HistoryTime when;
        when.year = year;
        when.month = m;
        // A month that cannot be read is left out.
        if (!ReadLines(HistoryMonthFile::PathFor(when), lines, jobs.skipped)) return;
        for (const HistoryLine& line : lines) {
            // The key is a prefix of the stamp: "202403" takes all of that month, "20240315" one
            // day. It fits both the 14-digit stamp and the 8-digit date of a driver job.
            if (line.fields[0].compare(0, key.size(), key) == 0) AddJob(jobs, line);
        }
    };
    if (month != 0) {
        listFile(month, day != 0 ? Format("%04d%02d%02d", year, month, day) : Format("%04d%02d", year, month));
    } else {
        for (int m = 1; m <= 12; ++m) listFile(m, Format("%04d", year));
    }
    return jobs;
}

double HistoryStatistics::TodayOutput(const HistoryTime& today, int* skipped) const {
    std::vector<HistoryLine> lines;
    int bad = 0;
    double sum = 0;
    if (ReadLines(HistoryMonthFile::PathFor(today), lines, bad)) {
        for (const HistoryLine& line : lines) {
            if (line.year == today.year && line.month == today.month && line.day == today.day) {
                sum += line.area;
            }
        }
    }
    // The count covers the whole month file, not just today's lines. An unreadable file gives a
    // sum of 0.
    if (skipped) *skipped = bad;
    return sum;
}
