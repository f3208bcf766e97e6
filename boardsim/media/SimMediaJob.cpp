#include "boardsim/media/SimMediaJob.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimOlderBoardRows.h"
#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/LineResolution.h"
#include "engine/PrintFrame.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/PassInverse.h"
#include "jobs/CSpectroPrint.h"
#include "jobs/RipPreviewInfo.h"
#include "jobs/SpectroStepTable.h"
#include "tasks/TaskRows.h"

namespace boardsim {

namespace {

// The stand-in has no main frame: nothing of a frame is asked while the
// geometry is built.
class NoFrame : public PrintFrame {
public:
    CVornDeviceInterface* Device() override { return nullptr; }
    uint8_t MachineState() const override { return kReady; }
    void SetMachineState(uint8_t) override {}
    void SetPrinterState(uint16_t) override {}
    bool TryEnterOperation(uint8_t) override { return false; }
    bool Purge(uint8_t, bool, const std::atomic<uint8_t>*, int*) override { return false; }
    void GetFeedCompensation(int*) override {}
    int ScrapeMode() const override { return 0; }
    void SetCarriageUpReady(bool) override {}
    bool IsDriverJobActive() const override { return false; }
    bool IsLoopPrintRunning() const override { return false; }
    bool IsWaitFeedAck() const override { return false; }
    int GroupMemberIndex() const override { return -1; }
    void SetLayerProgressText(const std::string&) override {}
};

// Sets the model's head errors (horizontal and vertical) aside while the geometry is made.
class ErrorsAside {
public:
    explicit ErrorsAside(CGlobalParam& p)
        : m_p(p), m_pos(p.HoriPositiveErr), m_neg(p.HoriNagetiveErr), m_ver(p.VerErr) {
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
        p.InvalidateLookupCaches();
    }
    ~ErrorsAside() {
        m_p.HoriPositiveErr = m_pos;
        m_p.HoriNagetiveErr = m_neg;
        m_p.VerErr = m_ver;
        m_p.InvalidateLookupCaches();
    }
    ErrorsAside(const ErrorsAside&) = delete;
    ErrorsAside& operator=(const ErrorsAside&) = delete;

private:
    CGlobalParam& m_p;
    decltype(CGlobalParam::HoriPositiveErr) m_pos;
    decltype(CGlobalParam::HoriNagetiveErr) m_neg;
    std::vector<int> m_ver;
};

}  // namespace

SimJobShape SimJobShape::FromHeader(const RipFileHeader& h) {
    SimJobShape s;
    s.xDpi = h.xDpi;
    s.yDpi = h.yDpi;
    s.bitsPerDot = h.BitsPerDot();
    s.planes = h.planes;
    s.bytesPerRow = h.bytesPerRow;
    s.rows = h.rows;
    return s;
}

// The geometry of a print job and nothing else.
struct SimMediaJob::Job : CPrint {
    Job(PrintFrame* frame, TaskItem* task) : CPrint(frame, nullptr, task, false, 0, false) {}
    bool PrintPasses(int*, int*) override { return true; }
    bool PrintPassesCovered(int*, int*) override { return true; }
    int GetTotalPassNum() override { return 1; }
    int GetPassFeed(int) override { return 0; }
    bool Allocate() { return AllocateBands(); }
    TaskItem task;
};

SimJobSettings SimJobSettings::FromBoard(CGlobalParam& p, const SimJobShape& shape,
                                         const std::vector<SimPass>& passes) {
    SimJobSettings s;
    s.calibratedFeeds = true;
    const int speed = passes.empty() ? 0 : passes.front().carriageSpeed;
    if (speed <= 0 || !p.LoadSpeedListForResolution(shape.xDpi, shape.bitsPerDot)) return s;
    // Two entries of one speed cannot be told apart: the first is taken.
    for (std::size_t i = 0; i < p.SpeedList.size(); ++i) {
        if (std::atoi(p.SpeedList[i].c_str()) == speed) {
            s.speedIndex = static_cast<int>(i);
            break;
        }
    }
    return s;
}

SimMediaJob::SimMediaJob(CGlobalParam& p, const SimJobShape& shape, SimHeads heads,
                         const SimJobSettings& settings)
    : m_frame(std::make_unique<NoFrame>()), m_shape(shape) {
    m_wordBits = p.OutputBitWidth;
    m_slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    m_colourChannels = p.IfPrintWhite != 0 ? p.ColorNo : p.ColorNo - p.WhiteColorNo;
    m_cards = p.OutputCardNum;
    m_mmPerPulseY = p.GetMmPerPulseY();
    // A row of the media is a nozzle row of the heads (or its share of the
    // interlaced rows), as long as the heads' physical pitch makes it: a
    // feed moves the media a length, and that length holds as many rows as
    // the real pitch lays in it, whatever the nominal resolution says.
    m_rowsPerInch = shape.yDpi;
    if (p.RealPrinterResolution > 0.0 && p.PrinterResolution > 0)
        m_rowsPerInch = p.RealPrinterResolution * shape.yDpi / p.PrinterResolution;
    m_headModel = p.HeadManufacturer;
    m_olderBoard = p.PrintVer < 3;
    m_error = ShapeError(shape);
    if (!m_error.empty()) return;
    std::optional<ErrorsAside> aside;
    if (heads == SimHeads::AsModelled) aside.emplace(p);
    auto task = std::make_unique<TaskItem>();
    TaskItem& t = *task;
    t.m_strRipPath = "media.prt";
    t.m_nPlanes = shape.planes;
    t.m_nRows = shape.rows;
    t.m_nBytesPerRow = shape.bytesPerRow;
    t.m_nWidthDots = shape.bytesPerRow * 8 / std::max(shape.bitsPerDot, 1);
    t.m_nPrintXDpi = t.m_nFileXDpi = shape.xDpi;
    t.m_nPrintYDpi = t.m_nFileYDpi = shape.yDpi;
    t.m_nBitsPerDot = shape.bitsPerDot;
    t.m_nPassValue = 1;
    t.m_nModeValue = 0;
    t.m_nSpeedIndex = settings.speedIndex;
    // A RIP job on these boards moves each head's rows by its vertical
    // error, as calibrated heads need.
    if (heads == SimHeads::AsCalibrated) t.m_bBoardGen3 = p.PrintVer >= 3 && p.PrintVer <= 5 ? 1 : 0;
    // The job points at its own task, which outlives the construction of its
    // base: the task is moved in right after.
    m_job = std::unique_ptr<Job>(new Job(m_frame.get(), task.get()));
    m_job->task = t;
    m_job->m_pTask = &m_job->task;
    m_job->m_Feather.FeatherMode = 0;
    m_job->m_pLoader = nullptr;
    m_job->InitTransfers(0.0);
    if (!m_job->LayoutError().empty()) {
        m_error = m_job->LayoutError();
        return;
    }
    for (auto& object : m_job->m_pTransfers) object->m_pTask = &m_job->task;
    if (!m_job->Allocate()) {
        m_error = "The stand-in has no room for the job's bands.";
        return;
    }
    if (settings.calibratedFeeds) ReadFileJob(p);
    // A Y resolution far below the heads' own gives them no rows: every pass
    // would trace to nothing and the media would look blank.
    if (BandRows() <= 0)
        m_error = "The job's Y resolution of " + std::to_string(shape.yDpi) +
                  " dpi gives the heads no rows (they print " + std::to_string(p.PrinterResolution) +
                  " dpi).";
    // The heads lay a whole number of rows per nozzle row: a job of another
    // line resolution had its rows laid at the heads' pitch, not its own.
    else if (!HeadsLayLinesAt(shape.yDpi, p.PrinterResolution))
        m_error = "The job's " + std::to_string(shape.yDpi) + " lines an inch are no whole multiple of the heads' " +
                  std::to_string(p.PrinterResolution) + ": its rows were laid at the heads' pitch, not its own.";
}

void SimMediaJob::ReadFileJob(CGlobalParam& p) {
    RipPreviewInfo file;
    file.planes = m_shape.planes;
    file.rows = m_shape.rows;
    file.bytesPerRow = m_shape.bytesPerRow;
    file.usedWidth = m_shape.bytesPerRow * 8 / std::max(m_shape.bitsPerDot, 1);
    file.xDpi = m_shape.xDpi;
    file.yDpi = m_shape.yDpi;
    file.bitsPerDot = m_shape.bitsPerDot;
    file.ripPath = m_job->task.m_strRipPath;
    TaskItem task = *TaskRows::MakeFileTask(file, p, {});
    // The program's job of that task: its pass mode and feathering choose the
    // row of the feed tables.
    Job job(m_frame.get(), &task);
    // Its first pass holds the rows of the step table's first entry; the
    // feed after each pass moves the rows of the next entry, so that the
    // first pass holds the difference of the first two more than the first
    // feed moves (nothing while the entries are alike).
    const std::vector<int> steps = SpectroStepTable::Build(CSpectroPrint::StepInputOf(job));
    if (steps.size() > 1) m_firstPassExtraRows = steps[0] - steps[1];
    job.m_pLoader = nullptr;
    job.InitTransfers(0.0);
    if (job.m_pTransfers.empty()) return;
    // The job's feed of its default step looks up the table entry of its
    // mode (coarse dots and twentieths of a pulse); the medium's slip is the
    // length of those.
    CDataTransfer& first = *job.m_pTransfers.front();
    first.GetPassFeed(-1);
    const bool roller = p.RollerFlatIfInstall == 1 && p.RollerFlatMode == 1;
    const double pulseMm = roller ? p.MmPerPulseS : m_mmPerPulseY;
    double mm = pulseMm * first.m_dStepMicro / 20.0;
    if (p.RealPrinterResolution > 0) mm += first.m_nStepDots / p.RealPrinterResolution * 25.4;
    // Feeds after every second pass carry two steps' correction.
    if (job.m_nPasses > 1 && p.ImproveMaskRev == 1 && task.m_nDirectionIndex == 0) mm *= 2.0;
    m_feedSlipPulses = pulseMm > 0 ? mm / pulseMm : 0.0;
}

std::string SimMediaJob::ShapeError(const SimJobShape& s) {
    if (s.xDpi <= 0 || s.yDpi <= 0)
        return "The job has no resolution (" + std::to_string(s.xDpi) + " x " + std::to_string(s.yDpi) +
               " dpi): the stand-in cannot place its dots.";
    if (s.bitsPerDot != 1 && s.bitsPerDot != 2)
        return "The job's dots have " + std::to_string(s.bitsPerDot) + " bits, not 1 or 2.";
    if (s.planes < 1 || s.planes > RipFileHeader::kMaxPlanes)
        return "The job's " + std::to_string(s.planes) + " planes are outside 1-8.";
    if (s.bytesPerRow <= 0 || s.rows < 0)
        return "The job's rows (" + std::to_string(s.rows) + " of " + std::to_string(s.bytesPerRow) +
               " bytes) hold nothing to place.";
    return {};
}

SimMediaJob::~SimMediaJob() = default;

int SimMediaJob::Channels() const {
    return m_job ? static_cast<int>(m_job->m_pTransfers.size()) : 0;
}

int SimMediaJob::BandRows() const {
    return Channels() > 0 ? m_job->m_pTransfers.front()->m_nBandRows : 0;
}

int SimMediaJob::BandRows(int channel) const {
    return channel >= 0 && channel < Channels()
               ? m_job->m_pTransfers[static_cast<std::size_t>(channel)]->m_nBandRows
               : 0;
}

int SimMediaJob::RowOffset(int channel) const {
    if (channel < 0 || channel >= Channels()) return 0;
    const CDataTransfer& first = *m_job->m_pTransfers.front();
    const CDataTransfer& own = *m_job->m_pTransfers[static_cast<std::size_t>(channel)];
    return BandRows() - BandRows(channel) - (own.HeadLagRows() - first.HeadLagRows());
}

int SimMediaJob::ImageFirstBit() const {
    return Channels() > 0 ? 8 * m_job->m_pTransfers.front()->m_nImageStart : 0;
}

int SimMediaJob::RowsOfPulses(int64_t pulses) const {
    return static_cast<int>(std::lround(static_cast<double>(pulses) * m_mmPerPulseY / 25.4 * m_rowsPerInch));
}

NozzleWordLayout SimMediaJob::LayoutOf(bool forward) const {
    NozzleWordLayout layout;
    layout.wordBits = m_wordBits;
    layout.slotCount = SlotsPerPosition(m_headModel, m_slots, m_wordBits);
    // Every pass of a job without blank skipping spans the whole window.
    layout.columns = Channels() > 0 ? m_job->m_pTransfers.front()->m_nPrintColumns : 0;
    layout.bitsPerDot = m_shape.bitsPerDot;
    // Only the pair of 32-bit cards splits a word's bits between two cards
    // (single bits); data that goes to one card goes as that card's form.
    layout.form = ChooseNozzleUnitForm(m_wordBits, m_shape.bitsPerDot, DataCards());
    layout.reverse = !forward;
    return layout;
}

std::unique_ptr<PassInverse> SimMediaJob::InverseOf(int channel, bool forward, int card) const {
    CDataTransfer& t = *m_job->m_pTransfers[static_cast<std::size_t>(channel)];
    t.m_nDirection = forward ? 1 : 0;
    t.m_nUsedWidth = 0;
    t.PrepareBand(0, 0, 0);
    return std::make_unique<PassInverse>(t, card, m_job->m_staging.RowBytes());
}

std::vector<PrintedHeadBit> SimMediaJob::TraceOlderBoard(int channel, bool forward,
                                                         const std::vector<uint8_t>& words) const {
    CDataTransfer& t = *m_job->m_pTransfers[static_cast<std::size_t>(channel)];
    t.m_nDirection = forward ? 1 : 0;
    t.m_nUsedWidth = 0;
    t.PrepareBand(0, 0, 0);
    return SimOlderBoardRows(t).Trace(words.data(), words.size());
}

int SimMediaJob::DataCards() const { return m_cards == 2 && m_wordBits == 32 ? 2 : 1; }

}  // namespace boardsim
