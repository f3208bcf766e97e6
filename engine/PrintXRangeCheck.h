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

class PrintXRangeCheck {
public:
    // How long a position or travel query waits for the board's answer.
    static constexpr int kQueryTimeoutMs = 2000;

    PrintXRangeCheck(CGlobalParam& param, CVornDeviceInterface* device);

    // The check for every board. False also when the origin station or style
    // is unknown or the board did not tell the carriage position.
    bool CheckPrintWidthInRange(int bytesPerRow, const TaskItem& task);
    // The check of the "UV_PCIE_V3" board, against the X travel it reports.
    bool CheckPrintXRangePcie(int bytesPerRow, const TaskItem& task);

    // The message of a job these checks refuse: the width refusal with what
    // the operator can change, the origin the job starts at (Origin 1) or
    // where the carriage stands. Every print, test prints included, says it.
    static int RefusalStringId(const CGlobalParam& param);
    // The message of a job too long for the table's travel (the Y range of a
    // flatbed): the fixed Y origin to change, or the table to bring back when
    // the job starts where the table stands.
    static int LengthRefusalStringId(const CGlobalParam& param);

    // What the operator is told when the board left the X travel query
    // unanswered: the job was judged against the configured range only
    // (the check's), or the print ends without its parking move (the end's).
    static constexpr int kStrTravelUnansweredCheck = 62610;
    static constexpr int kStrTravelUnansweredEnd = 62611;

    // The carriage X position (pulses) this check's position query was
    // answered with; nothing when it asked none or had no answer.
    std::optional<int> CarriageXPos() const { return m_nCarriageXPos; }
    // Whether the PCIe check asked the board for its X travel and had no
    // answer: the job was then judged against the configured print range
    // alone, which the caller tells the operator.
    bool TravelUnanswered() const { return m_bTravelUnanswered; }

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

    CGlobalParam& m_param;
    CVornDeviceInterface* m_pDevice;
    std::optional<int> m_nCarriageXPos;
    bool m_bTravelUnanswered = false;
};
