#pragma once

// The print X-range checks of the job checks: does the job's width, started
// at its X origin, stay inside the printable X range? The main frame's
// CheckPrintWidthInRange and CheckPrintXRangePcie are these; the carriage
// position they ask the board for becomes the main frame's m_nCarriageXPos.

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

    // The carriage X position (pulses) of the last answered position query.
    int CarriageXPos() const { return m_nCarriageXPos; }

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
    int m_nCarriageXPos = 0;
};
