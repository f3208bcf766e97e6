#pragma once

// A print-queue job's reason as the operator reads it: in the language in
// use, after "driver job: ", on one line. A RIP file's refused header reads
// the same reasons (Text).

#include <QString>

#include "engine/DriverJobReason.h"

class DriverJobReasonText {
public:
    static QString Shown(const DriverJobReason& reason);
    // The reason alone in the language in use, as it stands.
    static QString Text(const DriverJobReason& reason);
    // One reason's format in the language in use.
    static std::string Format(DriverJobWhy why);
};
