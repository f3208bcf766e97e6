/*
 * Forms the values of a history line and joins them with ">" into its text. A moment becomes local
 * calendar fields, passes become a fraction and a percent, and a job path becomes a bare file
 * name. Readers find fields by position, so their order and number must stay fixed.
 */
#include "jobs/HistoryRecord.h"

#include <algorithm>
#include <cstdio>

#include "platform/TextUtil.h"

HistoryTime HistoryTime::FromEpoch(std::time_t when) {
    HistoryTime time;
    std::tm local {};
    if (::localtime_r(&when, &local) == nullptr) return time;
    // The system counts years from 1900 and months from 0.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    return time;
}

std::string HistoryTime::Stamp() const {
    char text[96];
    // A time left at its defaults gives "00000000-1-1-1": 14 characters, but not all digits, so
    // HistoryLine::Parse refuses it as an end stamp.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute,
                  second);
    return text;
}

HistoryProgress HistoryProgress::Of(int passesDone, int totalPasses) {
    HistoryProgress progress;
    if (totalPasses <= 0) return progress;
    progress.fraction = static_cast<double>(passesDone) / totalPasses;
    // 3 of 8 passes give the fraction 0.375 and 37.5 percent.
    progress.percent = std::min(progress.fraction * 100.0, 100.0);
    return progress;
}

std::string HistoryRecord::FileJobLine() const {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, ">%02d>%02d>%dX%d>", passes, direction, xDpi, yDpi);
    return end.Stamp() + ">" + fileName + numbers + platform::FormatFixed(area, 2) + ">" +
           platform::FormatFixed(percent, 1) + ">" + start.Stamp() + "\r\n";
}

std::string HistoryRecord::DriverJobLine() const {
    char date[48];
    std::snprintf(date, sizeof date, "%04d%02d%02d", end.year, end.month, end.day);
    return date + (">" + fileName + ">") + platform::FormatFixed(area, 2) + ">" +
           platform::FormatFixed(percent, 1) + "\r\n";
}

std::string HistoryFileName(const std::string& ripPath) {
    // A path that ends in a separator gives an empty name.
    const size_t separator = ripPath.find_last_of("\\/");
    std::string name = separator == std::string::npos ? ripPath : ripPath.substr(separator + 1);
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '>' || c == '\r' || c == '\n'; },
                    '_');
    return name;
}
