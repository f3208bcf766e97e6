#pragma once

// Turns one RIP job file into the two files of a double-sided job: the front
// file holds the picture widened by side strips, then C calibration blocks;
// the rear file is the front file with its rows in reverse order, so its
// blocks come first.
//
// The source is read once, from its last whole row back to its first, in
// chunks of one block's rows; each chunk is laid out for both files while a
// writer thread writes the previous pieces. Both files are written under
// temporary names beside their final ones and take their names only when the
// whole build succeeded: a failed build leaves no piece behind and earlier
// files of the same names as they were.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/load/RipRasterFile.h"
#include "jobs/DoubleSideGeometry.h"
#include "jobs/DoubleSideNames.h"

class CGlobalParam;

class CDoubleSideBuilder {
public:
    // Progress kinds: the picture is being copied (with its percentage), the
    // build ended (100).
    static constexpr int kProgressCopying = 0;
    static constexpr int kProgressDone = 2;
    using Progress = std::function<void(int kind, int percent)>;

    // Reads the three calibration settings (DBPrtMPHeight, DBPrtMPSideExtend,
    // DBPrtMPCount) from the store.
    CDoubleSideBuilder(std::string sourcePath, const CGlobalParam& store, Progress progress = {});
    CDoubleSideBuilder(std::string sourcePath, const DoubleSideSettings& settings,
                       Progress progress = {});
    ~CDoubleSideBuilder();
    CDoubleSideBuilder(const CDoubleSideBuilder&) = delete;
    CDoubleSideBuilder& operator=(const CDoubleSideBuilder&) = delete;

    // Mode 1 builds both files: 1 on success, 0 on failure (Error() says
    // why). Any other mode does nothing and gives 1.
    int Build(int mode);

    const std::string& FrontPath() const { return m_names.front; }
    const std::string& RearPath() const { return m_names.rear; }
    // Why the build failed: the English a log keeps, and the reason the
    // operator reads in the language in use.
    std::string Error() const { return m_reason.QueueText(); }
    const DriverJobReason& Reason() const { return m_reason; }
    const DoubleSideGeometry& Geometry() const { return m_geometry; }
    bool SourceOpened() const { return m_source.IsOpen(); }

private:
    struct Output;
    bool Fail(DriverJobReason why);
    bool BuildFiles(Output& rear, Output& front);
    void Report(int kind, int percent) const;

    std::string m_sourcePath;
    DoubleSideNames m_names;
    DoubleSideSettings m_settings;
    Progress m_progress;
    RipRasterFile m_source;
    RipFileHeader m_header;
    DoubleSideGeometry m_geometry;
    DriverJobReason m_reason;
};
