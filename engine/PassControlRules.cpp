/*
 * Stateless arithmetic that turns pass numbers, task sizes and machine parameters into pacing
 * decisions, progress text and job dimensions. The dimensions build on one another: the interlace
 * factor gives the image length, and the length gives the printed area.
 */
#include "engine/PassControlRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "device/CVornDeviceInterface.h"
#include "engine/TaskItem.h"
#include "platform/Units.h"

namespace {


// Interlace factor of the task: rounded Y resolution over the head's.
double InterlaceOf(const TaskItem& task, const CGlobalParam& param) {
    if (param.PrinterResolution <= 0) return 0.0;
    // Adding 0.5 before the cast rounds to the nearest whole factor: 1000 over 600 is 1.67 and
    // gives 2.
    return static_cast<int>(static_cast<double>(task.m_nPrintYDpi) / param.PrinterResolution + 0.5);
}

}  // namespace

int PassLag(bool testJob, int64_t bandBytes, bool rearSide) {
    if (testJob) return 0;
    // The limit itself no longer counts as small: a band of exactly kLagBandLimit bytes gets lag
    // 0.
    return bandBytes < kLagBandLimit && !rearSide ? 1 : 0;
}

bool IsFlashPass(int pass, int stayPosition, int interval) {
    if (interval <= 0 || pass == 0) return false;
    // With interval 2 the cycle is 4 passes: flashes fall on passes 3, 7, 11 when staying at a
    // side, otherwise on 4, 8, 12.
    const int k = stayPosition == 0 || stayPosition == 1 ? pass + 1 : pass;
    return k % (2 * interval) == 0;
}

bool IsIntervalPass(int pass, int interval) {
    if (interval <= 0 || pass == 0) return false;
    return (pass + 1) % (2 * interval) == 0;
}

bool BoardTakesWipe(const std::string& boardType) {
    return boardType != kBoardPcieV3 && boardType != kBoardUsbV3;
}

int StepToward(int drift, int target, int maxStep) {
    // The min prevents overshoot: from 3 towards 10 with maxStep 5 the drift goes to 8, then 10.
    // maxStep must not be negative, or the drift would move away from the target.
    if (target > drift) return drift + std::min(maxStep, target - drift);
    if (target < drift) return drift - std::min(maxStep, drift - target);
    return drift;
}

std::string ProgressText(int64_t remainingSeconds, int pass, int totalPasses, double area,
                         double speed) {
    char buffer[160];
    std::string text;
    // Hours do not wrap at a day: 90061 seconds give "25: 01: 01".
    if (remainingSeconds > 0) {
        std::snprintf(buffer, sizeof buffer, "%02lld: %02d: %02d",
                      static_cast<long long>(remainingSeconds / 3600),
                      static_cast<int>(remainingSeconds / 60 % 60),
                      static_cast<int>(remainingSeconds % 60));
        text = buffer;
    }
    const double done = totalPasses > 0 ? static_cast<double>(pass) / totalPasses : 0.0;
    // The percentage is cut, not rounded: pass 1 of 3 over 10 sqm shows "(33% 3.33/10.00 sqm)".
    std::snprintf(buffer, sizeof buffer, "(%d%% %.2f/%.2f sqm)", static_cast<int>(done * 100),
                  done * area, area);
    text += buffer;
    std::snprintf(buffer, sizeof buffer, "(%.2f sqm/h)", speed);
    text += buffer;
    return text;
}

double ImageLengthMm(const TaskItem& task, const CGlobalParam& param) {
    // The product is in rows per inch, hence the conversion by kMmPerInch below: interlace 2 at
    // 600 gives 1200, so 2400 rows are 2 inches.
    const double rowsPerMm = InterlaceOf(task, param) * param.RealPrinterResolution;
    if (rowsPerMm <= 0.0) return 0.0;
    return task.m_nRows / rowsPerMm * kMmPerInch;
}

double JobAreaSqm(const TaskItem& task, const CGlobalParam& param) {
    const double height = ImageLengthMm(task, param) / 1000.0;
    double width = 0.0;
    if (task.m_nPrintXDpi > 0)
        width = task.m_nBytesPerRow * 8.0 / task.m_nPrintXDpi * kMmPerInch / 1000.0;
    // The width so far counts every bit as a dot; several bits per dot shrink it accordingly.
    if (task.m_nBitsPerDot > 1) width /= task.m_nBitsPerDot;
    if (task.m_nHoriCopies > 1) {
        const int copies = task.m_nHoriCopies;
        std::vector<int> gaps(static_cast<std::size_t>(copies));
        std::vector<int> gapBytes(static_cast<std::size_t>(copies));
        ComputeCopyOffsets(gaps.data(), gapBytes.data(), copies, 1, task.m_nPrintXDpi);
        double sum = 0.0;
        for (int gap : gaps) sum += gap;
        width = copies * width + sum / 1000.0;
    }
    return task.m_nVertCopies * height * width;
}

int JobTotalRows(const TaskItem& task, const CGlobalParam& param) {
    const double yDpi = task.m_nPrintYDpi;
    int headRows = 0;
    if (param.RealPrinterResolution > 0.0) {
        // The offset's sign is dropped because either direction lengthens the span. 600 holes in 2
        // groups at 600 per inch span 2 inches, or 2400 rows at 1200 dpi.
        headRows = static_cast<int>((std::abs(param.WhiteHeadVerPos) +
                                     static_cast<double>(param.HeadHoleNo) * param.GroupNo) /
                                    param.RealPrinterResolution * yDpi);
    }
    const int gapRows = static_cast<int>(param.TaskGap / kMmPerInch * yDpi);
    return task.m_nRows * task.m_nVertCopies + headRows + (task.m_nVertCopies - 1) * gapRows;
}
