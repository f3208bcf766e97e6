#pragma once

// What the print start sweeps share: the month's history lines and whether
// a line tells of a whole print, and the print queue's side of a queue job
// (the plug-in library as the backend loads it).

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FramePrintFixture.h"
#include "TestPaths.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "jobs/PreviewFixture.h"
#include "plugin/OemPRINTER.h"

namespace print_road_test {

// The sources of a print start: Print (the shortcut bar's print item), the
// board's start key (frame command 1428 as the status thread posts it), the
// hot folder, a queue job from the printer-driver plug-in, a loop print, a
// batch print, and the test prints of the calibration workbench and of the
// toolbar.
enum class Source { Print, StartKey, HotFolder, QueueJob, Loop, Batch, WorkbenchTest, ToolbarTest };

inline constexpr Source kAllSources[] = {Source::Print,   Source::StartKey, Source::HotFolder,
                                         Source::QueueJob, Source::Loop,    Source::Batch,
                                         Source::WorkbenchTest, Source::ToolbarTest};

inline const char* NameOf(Source s) {
    switch (s) {
        case Source::Print: return "Print";
        case Source::StartKey: return "StartKey";
        case Source::HotFolder: return "HotFolder";
        case Source::QueueJob: return "QueueJob";
        case Source::Loop: return "Loop";
        case Source::Batch: return "Batch";
        case Source::WorkbenchTest: return "WorkbenchTest";
        case Source::ToolbarTest: return "ToolbarTest";
    }
    return "";
}

// The machine the start sweeps print on: its final steps are the V3
// board's lamps going down at every print's end, its passes never time out
// on the sped-up clock of a loaded machine, its print mode is the jobs'
// 720 x 720, and a loop prints once, at once. The store takes them before
// the machine starts (FramePrintFixture's store settings): the status
// thread reads them from then on.
inline void SetUpStartSweepMachine(CGlobalParam& p) {
    p.UVLampCtrl = 1;
    p.UvLampType = 0;
    p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
    p.PrintTypeID = p.FindPrintModeByResolution(720, 720);
    p.TaskLoopCopiesNo = 1;
    p.TaskLoopMode = 0;
    p.TaskLoopAutoFeedingTakeoff = 0;
    p.ZRNTaskLoopWaitSignal = 0;
    p.ZRNTaskLoopDelayBetweenJobs = 0;
}

// The month's history lines.
inline std::vector<std::string> HistoryLines() {
    std::ifstream in(HistoryMonthFile::PathFor(HistoryTime::Now()), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

inline bool PrintedWhole(const std::string& line) {
    const std::string whole = ">100.0";
    return line.find(whole + ">") != std::string::npos ||
           (line.size() >= whole.size() && line.compare(line.size() - whole.size(), whole.size(), whole) == 0);
}

// A job stream as the plug-in hands it over: the header, then the rows.
inline std::vector<uint8_t> QueueStream(int planes, int rows, int bytesPerRow, int dpi) {
    const RipFileHeader h = SmallHeader(planes, rows, bytesPerRow, dpi);
    std::vector<uint8_t> stream(RipFileHeader::kSize + static_cast<size_t>(planes) * rows * bytesPerRow, 0x5A);
    h.ToBytes(stream.data());
    return stream;
}

// The print queue's side: the plug-in library as the backend loads it,
// streaming one job on a thread of its own.
class QueueClient {
public:
    QueueClient() {
        const std::string path = std::string(stelmar_test::BinDir()) + "/" + kPluginLibraryName;
        library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library_) create_ = reinterpret_cast<CreateOemPrinterFn>(::dlsym(library_, kCreateOemPrinterSymbol));
    }
    ~QueueClient() {
        if (thread_.joinable()) thread_.join();
        if (printer_) printer_->Release();
        if (library_) ::dlclose(library_);
    }
    bool Loaded() const { return create_ != nullptr; }
    void Send(std::vector<uint8_t> stream) {
        printer_ = create_();
        thread_ = std::thread([this, stream = std::move(stream)] {
            int ok = printer_->StartDoc();
            for (size_t at = 0; ok == 1 && at < stream.size(); at += kBlock)
                ok = printer_->WriteBlock(stream.data() + at,
                                          static_cast<uint32_t>(std::min(kBlock, stream.size() - at)));
            ended_ = printer_->EndDoc();
            reason_ = printer_->LastErrorText();
            done_ = true;
        });
    }
    bool Done() const { return done_; }
    // 1 when the program printed the job whole.
    int Ended() const { return ended_; }
    // Why the job did not print, as the queue's log takes it (once Done).
    std::string Reason() const { return done_ ? reason_ : std::string(); }

private:
    static constexpr size_t kBlock = 7000;
    void* library_ = nullptr;
    CreateOemPrinterFn create_ = nullptr;
    OemPRINTER* printer_ = nullptr;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<int> ended_{-1};
    std::string reason_;
};

}  // namespace print_road_test
