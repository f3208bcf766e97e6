#pragma once

// Where a print lies on the machine: the total width of a task's print
// (its copies, the gaps between them and the colour strip) and the carriage
// start by the origin rules of the store, for the file, batch and driver
// prints alike. Reads only: the store and the carriage position the start's
// check was answered with.

#include <optional>

#include "engine/TaskItem.h"

class PrintRoad;

class PrintPlacement {
public:
    explicit PrintPlacement(const PrintRoad& road) : m_road(road) {}

    // Total print width in bytes of 8 dots, copies, gaps and strip included.
    int TotalWidth(const TaskItem& task) const;
    // The carriage start in X pulses, by the origin rules; total: as above.
    // Nothing when the rules place the job from where the carriage stands
    // and the start's check was told no position: the job cannot be placed.
    std::optional<int> StartPosition(const TaskItem& task, int total) const;
    // The carriage start of a driver job, in X pulses; nothing as above.
    std::optional<int> DriverStartPosition(const TaskItem& task, int total) const;
    // The start by the two plain rules (the origin, or where the carriage
    // stands), without the media rules; nothing as above.
    std::optional<int> PlainStartPosition() const;
    // The print's width in millimetres.
    int TotalMm(const TaskItem& task, int total) const;
    // All media widths and the gaps between them, in millimetres.
    double MediaSum() const;
    // The start in millimetres from the machine's zero.
    int StartMm(int start) const;
    // The print from that start lies within the machine's X range
    // (MaxOrigin, MaxPrintWidth).
    bool InOriginRange(const TaskItem& task, int total, int start) const;

private:
    std::optional<int> StartPositionStyle0(const TaskItem& task, int total) const;
    std::optional<int> StartPositionStyle1(const TaskItem& task, int total) const;
    std::optional<int> CarriageRule() const;

    const PrintRoad& m_road;
};
