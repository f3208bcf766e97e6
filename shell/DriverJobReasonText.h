#pragma once

// A print-queue job's reason as the operator reads it: in the language in
// use, after "driver job: ", on one line.

#include <QString>

#include "engine/DriverJobReason.h"

class DriverJobReasonText {
public:
    static QString Shown(const DriverJobReason& reason);
    // One reason's format in the language in use.
    static std::string Format(DriverJobWhy why);
};
