#pragma once

// A test-pattern family described by two tables: the pattern job of each
// type it prints, and the test class each type creates. The seven families
// of the newer boards are such tables; a type whose job is listed but whose
// class is not (yet) part of the program is refused like an unlisted one.

#include <memory>
#include <span>

#include "testprint/CTestFactroryBase.h"

class GlyphSet;
struct TaskItem;

// Where a job's X resolution comes from.
enum class JobXDpi { Request, Cali };

// The PASS index of the step tests: the request's (0 when not given).
inline constexpr int kPassOfRequest = -1;

struct FamilyTypeJob {
    int type;
    int rows;
    int width;        // bytes per row at the calibration resolution
    JobXDpi xDpi;
    int direction;    // direction index (1: one direction only)
    bool storeResolution;  // resolution index = the store's Resolution, else 0
    int passIndex;    // fixed PASS index, or kPassOfRequest
};

using TestMaker = std::unique_ptr<CTestPrintBase> (*)(TestPrintHost*, TaskItem*, double, int,
                                                      const GlyphSet*);

template <class Test>
std::unique_ptr<CTestPrintBase> MakeTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs) {
    return std::make_unique<Test>(host, task, scale, startX, glyphs);
}

// A type and the test class it creates; a null maker stands for a class the
// program does not print yet.
struct FamilyClassRow {
    int type;
    TestMaker make;
};

class FamilyTestFactory : public CTestFactroryBase {
public:
    bool Serves(int type) const override;
    void SetupTest(int type) override;
    void RunTest(int type) override;

    const FamilyTypeJob* JobOf(int type) const;
    TestMaker MakerOf(int type) const;

protected:
    virtual std::span<const FamilyTypeJob> Jobs() const = 0;
    virtual std::span<const FamilyClassRow> Classes() const = 0;
};
