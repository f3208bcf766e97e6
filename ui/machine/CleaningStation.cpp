/*
 * Supplies the cleaning option dialog with a table of timings and a few rules about printer
 * series. Each table row ties a command sub-code to its caption, unit, key name and the
 * CGlobalParam member that holds the value, so code can walk the rows instead of naming each
 * setting. The series tests take the prefix cut from the printer name, not the full name.
 */
#include "ui/machine/CleaningStation.h"

#include <QtGlobal>
#include <algorithm>

#include "config/CGlobalParam.h"

// The captions and units are shown through the dialog's translations.
const std::array<CleaningStation::Timing, 8> CleaningStation::kTimings = {{
    {1, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "冲洗次数:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "次"), "TolvFWFlushTimes",
     &CGlobalParam::TolvFWFlushTimes},
    {2, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "刮拭次数:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "次"), "TolvFWWipingTimes",
     &CGlobalParam::TolvFWWipingTimes},
    {3, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "喷射次数:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "次"), "TolvFWSprayTimes",
     &CGlobalParam::TolvFWSprayTimes},
    {4, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "冲洗时间:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "毫秒"), "TolvFWFlushTime",
     &CGlobalParam::TolvFWFlushTime},
    {5, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "上升到冲洗延时:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "毫秒"), "TolvFWCoverUp",
     &CGlobalParam::TolvFWCoverUp},
    {6, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "冲洗到下降延时:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "毫秒"), "TolvFWCoverDown",
     &CGlobalParam::TolvFWCoverDown},
    {7, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "盖帽上升延时:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "毫秒"), "TolvFWUpDelay",
     &CGlobalParam::TolvFWUpDelay},
    {8, QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "盖帽下降延时:"),
     QT_TRANSLATE_NOOP("CScrapeTolvaneSetup", "毫秒"), "TolvFWDownDelay",
     &CGlobalParam::TolvFWDownDelay},
}};

// "QMX-3200" gives "QMX". A name that starts with a digit gives an empty prefix, just like one
// without a separator; the tests below then answer no belt, but lift buttons.
std::string CleaningStation::SeriesPrefix(const std::string& printerName) {
    const std::size_t end = printerName.find_first_of("0123456789-_");
    return end == std::string::npos ? std::string() : printerName.substr(0, end);
}

// The comparison is exact and case-sensitive, and both spellings count as the same belt series.
bool CleaningStation::HasBelt(const std::string& prefix) {
    return prefix == "Serulen" || prefix == "Seulen";
}

bool CleaningStation::HasLiftButtons(const std::string& prefix) { return prefix != "QMX"; }

// Out-of-range values move to the nearest limit instead of being refused: 2 becomes 5 and 1500
// becomes 999.
int CleaningStation::LimitWasherTime(int seconds) {
    return std::clamp(seconds, kMinWasherSeconds, kMaxWasherSeconds);
}
