#pragma once

// The print X-range checks of the job checks: does the job's width, started
// at its X origin, stay inside the printable X range? The main frame's
// CheckPrintWidthInRange and CheckPrintXRangePcie are these; the carriage
// position they ask the board for is what the print start places the job
// by: kept as answered, or not answered, never a number standing for both.

#include <optional>

class CGlobalParam;
class CVornDeviceInterface;
struct TaskItem;

// What a range check found: the job fits, it does not, or the board left a
// query the check needs (where the carriage or the table stands)
// unanswered, so that nothing could be judged. A start refused for the last
// is told so, never as a job too wide or too long.
enum class RangeVerdict { Fits, OutOfRange, NoAnswer };

class PrintXRangeCheck {
public:
    // How long a position or travel query waits for the board's answer.
    static constexpr int kQueryTimeoutMs = 2000;

    PrintXRangeCheck(CGlobalParam& param, CVornDeviceInterface* device);

    // The check for every board. Out of range also when the origin station
    // or style is unknown; no answer when the board did not tell the
    // carriage position the job starts from.
    RangeVerdict CheckPrintWidthInRange(int bytesPerRow, const TaskItem& task);
    // The check of the "UV_PCIE_V3" board, against the X travel it reports.
    RangeVerdict CheckPrintXRangePcie(int bytesPerRow, const TaskItem& task);

    // The message of a job these checks refuse: the width refusal with what
    // the operator can change, the origin the job starts at (Origin 1) or
    // where the carriage stands. Every print, test prints included, says it.
    static int RefusalStringId(const CGlobalParam& param);
    // The message of a start these checks refused with this verdict: the
    // width refusal, or that the board did not answer with the carriage's
    // position.
    static int RefusalStringId(const CGlobalParam& param, RangeVerdict verdict);
    // The message of a job too long for the table's travel (the Y range of a
    // flatbed): the fixed Y origin to change, or the table to bring back when
    // the job starts where the table stands.
    static int LengthRefusalStringId(const CGlobalParam& param);
    // The same for the Y range check's verdict: the length refusal, or that
    // the board did not answer with the table's position.
    static int LengthRefusalStringId(const CGlobalParam& param, RangeVerdict verdict);

    // What the operator is told when the board left the X travel query
    // unanswered: the job was judged against the configured range only
    // (the check's), or the print ends without its parking move (the end's).
    static constexpr int kStrTravelUnansweredCheck = 62610;
    static constexpr int kStrTravelUnansweredEnd = 62611;
    // A start that starts where the carriage stands, refused because the
    // board did not answer with the carriage's X position.
    static constexpr int kStrCarriageUnanswered = 62660;
    // The same for a start from where the table stands (Y).
    static constexpr int kStrTableUnanswered = 62661;

    // The carriage X position (pulses) this check's position query was
    // answered with; nothing when it asked none or had no answer.
    std::optional<int> CarriageXPos() const { return m_nCarriageXPos; }
    // Whether the PCIe check asked the board for its X travel and had no
    // answer: the job was then judged against the configured print range
    // alone.
    bool TravelUnanswered() const { return m_bTravelUnanswered; }
    // A job the last check let through on the configured print range alone,
    // which the caller tells the operator; a refused one is told why.
    bool FitsOnSettingsOnly() const { return m_bTravelUnanswered && m_verdict == RangeVerdict::Fits; }

private:
    // Asks the board for the carriage position; false without an answer.
    bool QueryXPosition(int* pulses);
    // The carriage position in mm; false without an answer.
    bool QueriedXmm(double* mm);
    // The job width in whole mm, and the spaces around it (0 unless asked).
    static double WidthMm(int bytesPerRow, const TaskItem& task);
    double SpacesMm() const;
    bool InPrintRange(double s, double e) const;
    bool InMediaRange(double s, double e) const;
    // Keeps the verdict a check answers with, for FitsOnSettingsOnly.
    RangeVerdict Answer(RangeVerdict verdict) { return m_verdict = verdict; }
    static RangeVerdict Judged(bool inRange) { return inRange ? RangeVerdict::Fits : RangeVerdict::OutOfRange; }

    CGlobalParam& m_param;
    CVornDeviceInterface* m_pDevice;
    std::optional<int> m_nCarriageXPos;
    bool m_bTravelUnanswered = false;
    RangeVerdict m_verdict = RangeVerdict::OutOfRange;
};
