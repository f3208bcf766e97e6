#include "testprint/CKM1024TestFactroty.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CKM1024TestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kKm1024Jobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CKM1024TestHori
    {kTestHorizontal, &MakeTest<CKM1024TestHori>},
};

}  // namespace

std::span<const FamilyTypeJob> CKM1024TestFactroty::Jobs() const { return kKm1024Jobs; }

std::span<const FamilyClassRow> CKM1024TestFactroty::Classes() const { return kClasses; }
