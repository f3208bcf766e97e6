#pragma once

// Starts one test print of the calibration dialogs: the family of the
// starter's tree first (a layout without one is told so and leaves the
// machine as it was), then the main frame's gate, then the request to the
// test-print worker.

#include <functional>
#include <string_view>

#include "ui/calibration/WorkbenchFamilyChoice.h"

class CaliTestHost;
class CGlobalParam;

struct WorkbenchTestValues {
    int type = 0;
    int speedIndex = -1;
    int passIndex = -1;
    int resolution = -1;
    int bitsPerPixel = -1;
    // The step tables (white mode 0..4) and the feather row the step
    // patterns and their feeds read.
    int stepTableSet = 0;
    int stepFeatherIndex = 0;
};

class WorkbenchTestStarter {
public:
    WorkbenchTestStarter(CaliTestHost& host, CGlobalParam& param) : m_host(host), m_param(param) {}

    // False when nothing was started: no family, a family without the
    // pattern, or the gate refused. `afterGate` runs once the gate let the
    // print begin, before the request goes to the worker.
    bool Start(WorkbenchStarter starter, const WorkbenchTestValues& values,
               const std::function<void()>& afterGate = {});

    // The family the starter's tree names for the store's layout.
    std::string_view Family(WorkbenchStarter starter, int bitsPerDot) const;

private:
    CaliTestHost& m_host;
    CGlobalParam& m_param;
};
