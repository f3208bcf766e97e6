/*
 * Works out how wide a task prints, in bytes, and at which carriage pulse it starts. TotalWidth
 * comes first, because its result is the total that the start rules, TotalMm and InOriginRange
 * take. The start rules work in millimetres, take off HeadToSensorDist and MaxAccDist and divide
 * by MmPerPulseX; StartMm goes the other way. Where no origin rule applies, CarriageRule places
 * the print from the carriage position kept in m_road, so the range check must have run before.
 */
#include "shell/PrintPlacement.h"

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "platform/Units.h"
#include "shell/MediaLists.h"
#include "shell/PrintRoad.h"

namespace {

// Truncates to whole bytes of 8 dots: one inch at 720 dpi gives 90.
int MmToBytes(double mm, int dpi) { return static_cast<int>(mm / kMmPerInch * dpi * 0.125); }

}  // namespace

int PrintPlacement::TotalWidth(const TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    const int bpd = std::max(task.m_nBitsPerDot, 1);
    // Brings the row down to one bit per dot: 1000 bytes cut to 0.5 at 2 bits per dot give 250.
    // The floor of 1 above keeps an unset depth from dividing by zero.
    const int w = static_cast<int>(task.m_nBytesPerRow * task.m_fCutWidth) / bpd;
    const int dpi = task.m_nPrintXDpi;
    const int copies = task.m_nHoriCopies;
    int total = w;
    if (copies > 1 && p.OriginPrintStyle == 1 && p.Origin == 1) {
        const double jobMm = dpi > 0 ? task.m_nBytesPerRow * 8.0 / dpi * kMmPerInch : 0.0;
        int gaps = 0;
        for (int i = 1; i < kMedia; ++i) {
            const int paper = ListAt(p.PaperWidthList, i - 1);
            // From the end of one copy to the start of the next medium, in whole millimetres:
            // paper 300, job 200 and gap 10 give 110. A medium without a width adds just its
            // listed gap.
            const int gapMm = paper != 0
                                  ? static_cast<int>(paper - jobMm + ListAt(p.MultiTaskGapHoriList, i))
                                  : ListAt(p.MultiTaskGapHoriList, i);
            gaps += MmToBytes(gapMm, dpi);
        }
        total = gaps + copies * w;
    } else if (copies > 1) {
        std::vector<int> gaps(copies), gapBytes(copies);
        ComputeCopyOffsets(gaps.data(), gapBytes.data(), copies, 1, dpi);
        int sum = 0;
        // The byte form of the gaps is summed, since w is in bytes too.
        for (int g : gapBytes) sum += g;
        total = sum + copies * w;
    }
    if (p.Strip == 1) {
        const int s = MmToBytes(p.StripWidth + p.StripTrueWidth, dpi);
        // Positions 0 and 1 add one strip and 2 adds two; another value leaves the width as it is.
        if (p.StripPos == 0 || p.StripPos == 1) total += s;
        if (p.StripPos == 2) total += 2 * s;
    }
    return total;
}

std::optional<int> PrintPlacement::CarriageRule() const {
    const CGlobalParam& p = m_road.Param();
    // Without a pulse size there is nothing to divide by; the answer is then pulse 0, which
    // callers can tell from the empty result of an unknown carriage.
    if (p.MmPerPulseX <= 0.0) return 0;
    // Without a board nothing moves: the job is laid out as from home. With
    // one, the carriage is where this start's check was told it stands (0
    // is home); told nothing, the job has no place.
    const std::optional<int> carriage =
        p.OfflineDebugMode != 0 ? std::optional<int>(0) : m_road.m_carriageXPos.Get();
    if (!carriage) return std::nullopt;
    // The distances become pulses before the carriage is added, as it is already in pulses: 200 mm
    // at 0.5 mm per pulse and a carriage at 1000 give 1400.
    return static_cast<int>((p.SensorToUvDist - p.HeadToSensorDist - p.MaxAccDist) / p.MmPerPulseX) +
           *carriage;
}

int PrintPlacement::TotalMm(const TaskItem& task, int total) const {
    if (task.m_nPrintXDpi <= 0) return 0;
    // Whole millimetres, rounded down: 1000 bytes at 720 dpi are 282.2 mm and give 282.
    return static_cast<int>(total * 8.0 / task.m_nPrintXDpi * kMmPerInch);
}

// The start rules treat a print wider than this sum as over width.
double PrintPlacement::MediaSum() const {
    const CGlobalParam& p = m_road.Param();
    double sum = 0.0;
    for (int i = 0; i < kMedia; ++i)
        sum += ListAt(p.MultiTaskGapHoriList, i) + ListAt(p.PaperWidthList, i);
    return sum;
}

std::optional<int> PrintPlacement::StartPositionStyle0(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1) return CarriageRule();
    const double base = p.OriginPos - p.MaxAccDist - p.HeadToSensorDist;
    if (p.MultiOriginIfSupport == 1) {
        // Any station other than the second counts as the first.
        if (p.MultioriginIfInUse == 1 && p.MultiOriginIndex == 1) {
            const int dpi = std::max(task.m_nPrintXDpi, 1);
            // The width is measured at a whole division of RasterRes * 4, not at the task's own
            // dpi: with RasterRes 360 and 600 dpi the step is 2 and the width counts at 720. The
            // floor of 1 covers a dpi above RasterRes * 4.
            const int step = std::max(1, static_cast<int>(p.RasterRes * 4 / dpi));
            const double widthMm = total * 8.0 / (p.RasterRes * 4.0 / step) * kMmPerInch;
            // Taking the width off makes the print end at OriginPosX02 instead of starting there.
            return static_cast<int>(
                (p.OriginPosX02 - p.MaxAccDist - p.HeadToSensorDist - widthMm) / mmpp);
        }
        return static_cast<int>(base / mmpp);
    }
    const double margin = p.PrinterSeries == "ZRN" && p.IsReversePrint == 0 && p.ZRNIfUseMargin == 1
                              ? p.ZRNMarginX
                              : 0.0;
    return static_cast<int>((base + margin) / mmpp);
}

std::optional<int> PrintPlacement::StartPositionStyle1(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1) return CarriageRule();
    const int totalMm = TotalMm(task, total);
    const double pp0 = ListAt(p.PaperPosList, 0) - p.HeadToSensorDist - p.MaxAccDist;
    const auto clamp0 = [](int v) { return std::max(v, 0); };
    const int plain = static_cast<int>(pp0 / mmpp);
    // The plain start is returned as computed; the typeset cases below raise a negative one to 0.
    if (p.IfTypeset != 1) return plain;
    const int style = p.TypesetStyle;
    if (style == -1) return clamp0(static_cast<int>((p.CustomRigthMargin + pp0) / mmpp));
    // Tested after the custom margin, so style -1 keeps its margin even for a print wider than the
    // media.
    if (totalMm - MediaSum() > 0) return clamp0(plain);
    if (style == 1) {
        // Centres on the first medium alone: paper 300 and print 201 give 49. A print wider than
        // that medium but within the sum gives a negative half and starts before it.
        const int half = (ListAt(p.PaperWidthList, 0) - totalMm) / 2;
        return clamp0(static_cast<int>((half + pp0) / mmpp));
    }
    // 0, 2 and any value the store lets through start at the first medium.
    return clamp0(plain);
}

std::optional<int> PrintPlacement::StartPosition(const TaskItem& task, int total) const {
    // A style other than the two known prints from where the carriage stands.
    const int style = m_road.Param().OriginPrintStyle;
    if (style == 0) return StartPositionStyle0(task, total);
    if (style == 1) return StartPositionStyle1(task, total);
    return CarriageRule();
}

std::optional<int> PrintPlacement::DriverStartPosition(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const double mmpp = p.MmPerPulseX;
    if (mmpp <= 0.0) return 0;
    if (p.Origin != 1 || p.OriginPrintStyle != 1) return PlainStartPosition();
    const int totalMm = TotalMm(task, total);
    const double sum = MediaSum();
    const double pp0 = ListAt(p.PaperPosList, 0) - p.HeadToSensorDist - p.MaxAccDist;
    double mm = pp0;
    if (totalMm - sum > 0) {
        // Wider than the media: no question, the style places it.
        const double over = totalMm - sum;
        // With 100 mm too much, style 1 starts 50 mm earlier and shares the overhang between both
        // sides; style 2 starts 100 mm earlier and ends with the media. Other values start at the
        // first medium.
        if (p.OverWidthPrintStyle == 1) mm = pp0 - over / 2;
        if (p.OverWidthPrintStyle == 2) mm = pp0 - over;
    } else if (p.IfTypeset == 1) {
        // Unlike StartPositionStyle1, this places the print across the whole media sum: media 600
        // and print 400 shift the start by 200 for style 0 and by 100 for style 1.
        switch (p.TypesetStyle) {
            case -1:
                mm = p.CustomRigthMargin + pp0;
                break;
            case 0:
                mm = pp0 + (sum - totalMm);
                break;
            case 1:
                mm = pp0 + (sum - totalMm) / 2;
                break;
            default:
                break;
        }
    }
    return std::max(static_cast<int>(mm / mmpp), 0);
}

std::optional<int> PrintPlacement::PlainStartPosition() const {
    const CGlobalParam& p = m_road.Param();
    // CarriageRule also answers for a missing pulse size, so the division below has a positive
    // divisor.
    if (p.Origin != 1 || p.MmPerPulseX <= 0.0) return CarriageRule();
    return static_cast<int>((p.OriginPos - p.MaxAccDist - p.HeadToSensorDist) / p.MmPerPulseX);
}

int PrintPlacement::StartMm(int start) const {
    const CGlobalParam& p = m_road.Param();
    return static_cast<int>(start * p.MmPerPulseX) + p.HeadToSensorDist + p.MaxAccDist;
}

bool PrintPlacement::InOriginRange(const TaskItem& task, int total, int start) const {
    const CGlobalParam& p = m_road.Param();
    const int startMm = StartMm(start);
    const int endMm = startMm + TotalMm(task, total);
    // Both limits are inclusive: with MaxOrigin 100 and MaxPrintWidth 2000, a print from 100 to
    // 2100 passes.
    return startMm >= p.MaxOrigin && endMm <= p.MaxOrigin + p.MaxPrintWidth;
}
