// The special jobs printed end to end through the main window against the
// board stand-in, each checked on the stand-in's rebuilt media: a cut
// region, the two files of a two-layer white mode, the front and rear files
// of a double-sided job, and a layered print with its layers' settings.

// The media headers come before any Qt header (their "slots" member).
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FramePrintFixture.h"
#include "device/FrameBatch.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/CDoubleSideBuilder.h"
#include "jobs/LayerPrintManager.h"
#include "platform/WaitPumping.h"
#include "platform/qt/LanguageModule.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/FrameLayerPrintHost.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "TestPaths.h"
#include "engine/DriverJobReason.h"
#include "ui/common/DriverJobReasonText.h"
#include "tasks/CutPrintRegion.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/TaskDialogOpeners.h"

namespace {

using namespace print_road_test;
using boardsim::SimJobShape;
using boardsim::SimMediaCompare;
using boardsim::SimMediaImage;
using boardsim::SimMediaJob;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// A raster as the file stores it: rows, planes within a row.
struct Raster {
    int planes = 0;
    int rows = 0;
    int bytesPerRow = 0;
    int dpi = 720;
    std::vector<uint8_t> bytes;

    uint8_t& At(int row, int plane, int byte) {
        return bytes[(static_cast<size_t>(row) * planes + plane) * bytesPerRow + byte];
    }
    uint8_t At(int row, int plane, int byte) const {
        return bytes[(static_cast<size_t>(row) * planes + plane) * bytesPerRow + byte];
    }
    SimJobShape Shape() const { return {dpi, dpi, 1, planes, bytesPerRow, rows}; }
    void Write(const std::string& path) const {
        RipFileHeader h;
        h.xDpi = dpi;
        h.yDpi = dpi;
        h.bytesPerRow = bytesPerRow;
        h.rows = rows;
        h.usedWidth = bytesPerRow * 8;
        h.planes = planes;
        h.bitsPerDot = 1;
        uint8_t head[RipFileHeader::kSize] = {};
        h.ToBytes(head);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Bytes firstByte..lastByte of rows firstRow..lastRow.
    Raster Region(int firstByte, int lastByte, int firstRow, int lastRow) const {
        Raster r{planes, lastRow - firstRow + 1, lastByte - firstByte + 1, dpi, {}};
        r.bytes.assign(static_cast<size_t>(r.planes) * r.rows * r.bytesPerRow, 0);
        for (int y = 0; y < r.rows; ++y)
            for (int p = 0; p < planes; ++p)
                for (int b = 0; b < r.bytesPerRow; ++b) r.At(y, p, b) = At(firstRow + y, p, firstByte + b);
        return r;
    }
};

// Dots at known places, the planes given (others blank); the two bytes at
// each end of a row stay blank.
Raster MakeRaster(int planes, int rows, int bytesPerRow, uint32_t seed, const std::vector<int>& inked) {
    Raster r{planes, rows, bytesPerRow, 720, {}};
    r.bytes.assign(static_cast<size_t>(planes) * rows * bytesPerRow, 0);
    for (int y = 0; y < rows; ++y)
        for (int p : inked)
            for (int b = 2; b < bytesPerRow - 2; ++b) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 4 == 0) r.At(y, p, b) = static_cast<uint8_t>(seed >> 8);
            }
    return r;
}

SimJobShape ShapeOf(const std::string& path) {
    uint8_t head[RipFileHeader::kSize] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return SimJobShape::FromHeader(RipFileHeader::FromBytes(head));
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

class FrameSpecialJobsTest : public FramePrintFixture {
protected:
    // The 720 x 720 print type prints in one pass: every dot once, and the
    // stand-in rebuilds the media from one feed per band.
    FrameSpecialJobsTest() {
        param->PrintTypeParamList.at(1) = "1,0,0";
        // The fast clock makes the board's pass time-out a fraction of a real
        // second; a loaded machine takes longer to hand over a pass.
        param->DataTimeoutBidi = param->DataTimeoutUnbidi = 99999999;
        param->InvalidateLookupCaches();
        // Every pass's data stays for the rebuild: a feathered three-pass job
        // sends some 14 passes of 33 MB.
        model->SetKeptDataBudget(1ull << 30);
    }
    int ColourChannels() const { return param->ColorNo - param->WhiteColorNo; }

    TaskItem* Open(const std::string& path) {
        CTaskView& view = *frame->m_pTaskView;
        const size_t before = view.Tasks().size();
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false)) << path;
        if (view.Tasks().size() != before + 1) return nullptr;
        return view.Tasks().back().get();
    }
    void Select(TaskItem* task) {
        CTaskView& view = *frame->m_pTaskView;
        for (size_t i = 0; i < view.Tasks().size(); ++i)
            if (view.Tasks()[i].get() == task) view.SelectTaskRow(static_cast<int>(i) + 1);
    }
    // The print runs to its end; the board's passes of it are returned.
    std::vector<boardsim::SimPass> WaitForPrintEnd() {
        // The end of the print is what is waited for; the bound only keeps a
        // print that never ends from holding the run. A feathered three-pass
        // job hands over some 14 passes of 33 MB, which takes a loaded
        // machine well over a minute.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 300000));
        frame->Road()->Threads().Join();
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
        DrainUiQueue();  // the cell updates the print posted
        EXPECT_EQ(g_bPrintAborted, 0);
        return model->Passes();
    }
    std::vector<boardsim::SimPass> PrintSelected(TaskItem* task) {
        Select(task);
        model->ClearPasses();
        frame->OnPrintStart();
        EXPECT_EQ(frame->PrintTasks()->RunningTask(), task);
        auto passes = WaitForPrintEnd();
        EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().back());
        return passes;
    }
    SimMediaImage Rebuild(const std::vector<boardsim::SimPass>& passes, const SimJobShape& shape) {
        SimMediaJob media(*param, shape);
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(SimMediaImage::Compose(media, passes, -1, &image, &error)) << error;
        return image;
    }
    // The media equals the file over the channels given.
    void ExpectMediaIs(const SimMediaImage& image, const std::string& path, int channels) {
        const auto result = SimMediaCompare::WithFile(image, path, channels);
        EXPECT_TRUE(result.opened) << result.error;
        EXPECT_TRUE(result.Equal()) << result.Text();
        EXPECT_GT(result.fileDots, 0);
        EXPECT_EQ(image.Outside(), 0);
    }
    std::string PathOf(const std::string& name) const { return home.Home() + "/" + name; }
    // Print is pressed for the task, which is refused: true once a box has
    // been shown and the print's thread has ended.
    bool PressPrintUntilRefused(TaskItem* task) {
        boxes.Clear();
        model->ClearPasses();
        Select(task);
        frame->OnPrintStart();
        if (!ProcessEventsUntil([&] { return !boxes.Shown().empty(); }, 60000)) return false;
        if (!ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 60000)) return false;
        frame->Road()->Threads().Join();
        return true;
    }
};

// The region the cut dialog asked for prints alone, where a print of the
// whole task starts; the request is used once.
TEST_F(FrameSpecialJobsTest, ACutPrintPutsOnlyItsRegionOnTheMedia) {
    const Raster whole = MakeRaster(ColourChannels(), 400, 60, 7, Range(0, ColourChannels()));
    whole.Write(PathOf("job.prt"));
    TaskItem* task = Open(PathOf("job.prt"));
    ASSERT_NE(task, nullptr);

    CutPrintRegion::Instance().Request({0.25f, 0.75f, 0.2f, 0.6f});
    const auto cutPasses = PrintSelected(task);
    ASSERT_FALSE(cutPasses.empty());
    EXPECT_EQ(task->m_bCut, 1);
    EXPECT_EQ(task->m_nCutFirstByte, 14);  // 59 x 0.25
    EXPECT_EQ(task->m_nCutLastByte, 44);   // 59 x 0.75
    EXPECT_EQ(task->m_nCutFirstRow, 79);   // 399 x 0.2
    EXPECT_EQ(task->m_nCutLastRow, 239);   // 399 x 0.6
    const Raster region = whole.Region(14, 44, 79, 239);
    region.Write(PathOf("region.prt"));
    ExpectMediaIs(Rebuild(cutPasses, region.Shape()), PathOf("region.prt"), ColourChannels());
    EXPECT_EQ(task->m_nPrintedCount, 0) << "a cut print is not a print of the task";

    // The next print is the whole task again, starting where the region did.
    const auto wholePasses = PrintSelected(task);
    ASSERT_FALSE(wholePasses.empty());
    EXPECT_EQ(task->m_bCut, 0);
    ExpectMediaIs(Rebuild(wholePasses, whole.Shape()), PathOf("job.prt"), ColourChannels());
    EXPECT_EQ(cutPasses.front().startColumn, wholePasses.front().startColumn);
    EXPECT_EQ(task->m_nPrintedCount, 1);
}

// The white channels of a two-layer job take their dots from the task
// file's white planes, thinned by the white ink thickness: every byte is
// ANDed with one byte of the thickness's density row (2-bit dot patterns).
struct WhiteDensity {
    int thickness;
    std::vector<uint8_t> bytes;  // empty: the file's bytes are kept whole
};
const WhiteDensity kWhiteDensities[] = {
    {0, {}},
    {1, {0xC0, 0x00, 0x0C, 0x00, 0x30, 0x00, 0x03, 0x00}},
    {4, {0xC3, 0x3C, 0xCC, 0x33}},
};

// Share of a random byte's dots that a density row keeps: its set bits
// over the bits of its bytes.
double KeptShare(const WhiteDensity& d) {
    if (d.bytes.empty()) return 1.0;
    int bits = 0;
    for (uint8_t b : d.bytes) bits += __builtin_popcount(b);
    return bits / (8.0 * static_cast<double>(d.bytes.size()));
}

// A two-layer white mode (style 4: colour, white, colour zones down the
// head column) prints the task's file and its top-layer file in one run:
// the colour channels put down both files' dots; the white channels the
// task file's white planes, thinned. Every row must pass all three zones,
// short jobs and long, with the pass overlap feathered or not (the feed is
// then less than a zone, or a whole zone).
TEST_F(FrameSpecialJobsTest, TwoLayerFilesPutBothLayersOnTheMedia) {
    struct Case {
        int rows;
        int featherMode;
        int thickness;
        const char* printType;  // passes a step, ...
    };
    const Case cases[] = {
        {300, 1, 1, "1,0,0"},  // shorter than a zone, feathered
        {300, 0, 4, "1,0,0"},  // shorter than a zone, a whole zone a pass
        {800, 0, 0, "1,0,0"},  // longer than a zone: in two zones at once
        {300, 1, 1, "1,2,0"},  // feathered, three passes a step
    };
    param->IfPrintWhite = 1;
    param->WhiteHeadPrintStyle = 4;
    param->WhiteHeadDataSource = 1;  // the white planes come from the file
    std::fill(param->IsPrinted.begin(), param->IsPrinted.end(), 1);  // every head prints
    const int planes = param->ColorNo;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.rows << " rows, feather mode " << k.featherMode
                                          << ", thickness " << k.thickness << ", print type " << k.printType);
        const WhiteDensity& density =
            *std::find_if(std::begin(kWhiteDensities), std::end(kWhiteDensities),
                          [&](const WhiteDensity& d) { return d.thickness == k.thickness; });
        param->Feather.FeatherMode = k.featherMode;
        param->WhiteInkThickness = k.thickness;
        param->PrintTypeParamList.at(1) = k.printType;
        param->InvalidateLookupCaches();
        const std::string name =
            std::to_string(k.rows) + "_" + std::to_string(k.featherMode) + "_" + std::string(1, k.printType[2]);
        const Raster bottom = MakeRaster(planes, k.rows, 50, 11 + k.rows, Range(0, planes));
        const Raster top = MakeRaster(planes, k.rows, 50, 23 + k.rows, Range(0, ColourChannels()));
        bottom.Write(PathOf("bottom" + name + ".prt"));
        top.Write(PathOf("top" + name + ".prt"));
        TaskItem* task = Open(PathOf("bottom" + name + ".prt"));
        ASSERT_NE(task, nullptr);
        task->m_strSecondRipPath = PathOf("top" + name + ".prt");

        const auto passes = PrintSelected(task);
        ASSERT_FALSE(passes.empty());
        Raster both = bottom;
        for (int c = 0; c < ColourChannels(); ++c) {
            const int plane = ChannelPlane(c);
            for (int y = 0; y < both.rows; ++y)
                for (int b = 0; b < both.bytesPerRow; ++b) both.At(y, plane, b) |= top.At(y, plane, b);
        }
        both.Write(PathOf("both" + name + ".prt"));
        const SimMediaImage image = Rebuild(passes, both.Shape());
        ExpectMediaIs(image, PathOf("both" + name + ".prt"), ColourChannels());

        // White: each media byte is the file's byte ANDed with one byte of
        // the density row, and the dots kept come to the row's share.
        for (int c = ColourChannels(); c < planes; ++c) {
            int64_t fileDots = 0, mediaDots = 0, foreign = 0;
            for (int y = 0; y < k.rows; ++y) {
                const uint8_t* media = image.Row(c, y);
                for (int b = 0; b < bottom.bytesPerRow; ++b) {
                    const uint8_t file = bottom.At(y, c, b);
                    fileDots += __builtin_popcount(file);
                    mediaDots += __builtin_popcount(media[b]);
                    const bool fits =
                        density.bytes.empty()
                            ? media[b] == file
                            : std::any_of(density.bytes.begin(), density.bytes.end(),
                                          [&](uint8_t t) { return media[b] == (file & t); });
                    foreign += fits ? 0 : 1;
                }
            }
            EXPECT_EQ(foreign, 0) << "white channel " << c << ": bytes that are no thinning of the file's";
            ASSERT_GT(fileDots, 10000);
            const double share = static_cast<double>(mediaDots) / static_cast<double>(fileDots);
            EXPECT_NEAR(share, KeptShare(density), 0.03) << "white channel " << c;
        }
    }
}

// A two-layer white mode whose top-layer file went missing, or no longer
// goes with the task's file, or has a header no reader takes: the print the
// operator starts from the main window is refused before anything is sent,
// and the box names the file and why in the language in use.
TEST_F(FrameSpecialJobsTest, ALoaderRefusalIsToldInTheLanguageInUse) {
    param->IfPrintWhite = 1;
    param->WhiteHeadPrintStyle = 4;
    param->WhiteHeadDataSource = 1;
    std::fill(param->IsPrinted.begin(), param->IsPrinted.end(), 1);
    const int planes = param->ColorNo;
    const std::string n = std::to_string(planes);
    const std::string fewer = std::to_string(planes - 1);
    MakeRaster(planes, 100, 50, 5, Range(0, planes)).Write(PathOf("bottom.prt"));
    MakeRaster(planes - 1, 100, 50, 6, Range(0, planes - 1)).Write(PathOf("fewer.prt"));
    Raster nine = MakeRaster(9, 100, 50, 7, {});
    nine.Write(PathOf("nine.prt"));
    TaskItem* task = Open(PathOf("bottom.prt"));
    ASSERT_NE(task, nullptr);

    struct Case {
        const char* file;
        DriverJobReason why;  // after the file's name
        // The box in Chinese, English and Turkish, the file's path at "@".
        std::string chinese, english, turkish;
    };
    using R = DriverJobReason;
    const Case cases[] = {
        {"gone.prt", R(DriverJobWhy::FileMissing), "该作业无法打印：RIP文件“@”：文件不存在。",
         "The job cannot be printed: RIP file \"@\": the file does not exist.",
         "İş basılamıyor: RIP dosyası \"@\": dosya yok."},
        {"fewer.prt", R(DriverJobWhy::SidePlanesDiffer, {R::Value(planes - 1), R::Value(planes)}),
         "该作业无法打印：RIP文件“@”：其颜色平面数" + fewer + "与第一个文件的" + n + "不同。",
         "The job cannot be printed: RIP file \"@\": its " + fewer + " planes differ from the first file's " + n + ".",
         "İş basılamıyor: RIP dosyası \"@\": " + fewer + " renk düzlemi ilk dosyanınkinden (" + n + ") farklı."},
        {"nine.prt", R(DriverJobWhy::HeaderPlanes, {R::Value(9)}),
         "该作业无法打印：RIP文件“@”：作业头的颜色平面数为9，不在1到8之间。",
         "The job cannot be printed: RIP file \"@\": the job's header gives 9 planes, not 1 to 8.",
         "İş basılamıyor: RIP dosyası \"@\": iş başlığı 9 düzlem veriyor; 1 ile 8 arasında değil."},
    };
    const auto withPath = [](std::string text, const std::string& path) {
        return text.replace(text.find('@'), 1, path);
    };
    for (const Case& c : cases) {
        const std::string path = PathOf(c.file);
        task->m_strSecondRipPath = path;
        const R refusal(DriverJobWhy::JobCannotPrint, {R(DriverJobWhy::FileReason, {R::Value(path), c.why})});
        const struct {
            const char* module;  // none: the built-in Chinese
            const std::string& text;
        } languages[] = {{"", c.chinese}, {"StResEng_x64.qm", c.english}, {"StResTur_x64.qm", c.turkish}};
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(c.file) + " " + l.module);
            platform::qt::LanguageModule language;
            if (*l.module != '\0') {
                ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + l.module));
            }
            const std::string expected = withPath(l.text, path);
            ASSERT_TRUE(PressPrintUntilRefused(task));
            EXPECT_EQ(boxes.Shown(), std::vector<std::string>{expected});
            EXPECT_EQ(expected, DriverJobReasonText::Text(refusal).toStdString()) << "the module's text";
            if (&l.text == &c.turkish) {
                EXPECT_EQ(expected.find(c.why.QueueText()), std::string::npos) << "no English in Turkish";
                EXPECT_EQ(expected.find("cannot be printed"), std::string::npos) << "no English in Turkish";
            }
            EXPECT_TRUE(model->Passes().empty()) << "nothing was sent";
            EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
        }
    }
}

// A head layout the engine cannot print refuses the job from the main
// window with the head at fault, in the language in use; nothing is sent.
TEST_F(FrameSpecialJobsTest, AHeadLayoutRefusalIsToldInTheLanguageInUse) {
    MakeRaster(ColourChannels(), 60, 40, 9, Range(0, ColourChannels())).Write(PathOf("layout.prt"));
    TaskItem* task = Open(PathOf("layout.prt"));
    ASSERT_NE(task, nullptr);
    ASSERT_GE(param->PrintVer, 3) << "the sample model sends words of OutputBitWidth";
    const int h = param->FindHeadIndex(0, 0);
    ASSERT_GE(h, 0);
    const std::string head = std::to_string(h);
    const std::string name = param->GetChannelName(0);
    const std::vector<int> mergeBits = param->MergeBit;
    const std::vector<int> printed = param->IsPrinted;

    struct Case {
        const char* what;
        void (*change)(CGlobalParam&, int head);
        // The box in Chinese, English and Turkish after the first line.
        std::string chinese, english, turkish;
    };
    const Case cases[] = {
        {"a data bit beyond bit 63",
         [](CGlobalParam& p, int at) {
             p.MergeBit.at(static_cast<size_t>(2 * at + 1)) = 70;
             p.IsPrinted.at(static_cast<size_t>(at)) = 1;
         },
         "喷头" + head + "（通道0“" + name + "”，第0组）使用数据位70，超出第63位。",
         "Head " + head + " (channel 0 \"" + name + "\", group 0) drives data bit 70, beyond bit 63.",
         "Kafa " + head + " (kanal 0 \"" + name + "\", grup 0), 70 veri bitini kullanıyor; bu, 63. bitin ötesinde."},
        {"no MergeBit entry for the head",
         [](CGlobalParam& p, int at) { p.MergeBit.resize(static_cast<size_t>(2 * at + 1)); },
         "喷头" + head + "（通道0“" + name + "”，第0组）在MergeBit中没有对应项。",
         "Head " + head + " (channel 0 \"" + name + "\", group 0) has no entry in MergeBit.",
         "Kafa " + head + " (kanal 0 \"" + name + "\", grup 0) için MergeBit içinde öğe yok."},
    };
    for (const Case& c : cases) {
        const struct {
            const char* module;  // none: the built-in Chinese
            std::string box;
        } languages[] = {
            {"", "打印机型号的喷头排布无法打印此作业：\n" + c.chinese},
            {"StResEng_x64.qm", "The printer model's head layout cannot print this job:\n" + c.english},
            {"StResTur_x64.qm", "Yazıcı modelinin kafa düzeni bu işi basamaz:\n" + c.turkish},
        };
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(c.what) + " " + l.module);
            platform::qt::LanguageModule language;
            if (*l.module != '\0') {
                ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + l.module));
            }
            param->MergeBit = mergeBits;
            param->IsPrinted = printed;
            c.change(*param, h);
            ASSERT_TRUE(PressPrintUntilRefused(task));
            EXPECT_EQ(boxes.Shown(), std::vector<std::string>{l.box});
            EXPECT_TRUE(model->Passes().empty()) << "nothing was sent";
            EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
        }
    }
    param->MergeBit = mergeBits;
    param->IsPrinted = printed;
}

// A double-sided job: the front file prints its picture with the
// registration blocks after it, the rear file with its blocks first; the
// print start clears the rear side's fine adjustment and the open
// adjustment window shows it cleared.
TEST_F(FrameSpecialJobsTest, DoubleSidedFrontAndRearFilesPrintWithTheirBlocks) {
    const Raster source = MakeRaster(ColourChannels(), 240, 40, 31, Range(0, ColourChannels()));
    source.Write(PathOf("duplex.prt"));
    CDoubleSideBuilder builder(PathOf("duplex.prt"), DoubleSideSettings{3, 2, 2});
    ASSERT_EQ(builder.Build(1), 1) << builder.Error();
    ASSERT_EQ(builder.FrontPath(), PathOf("duplex_front.prt"));
    ASSERT_EQ(builder.RearPath(), PathOf("duplex_rear.prt"));
    const DoubleSideGeometry& g = builder.Geometry();
    ASSERT_GT(g.blockRows, 0);
    ASSERT_EQ(g.blockCount, 2);
    const SimJobShape shape = ShapeOf(builder.FrontPath());
    ASSERT_EQ(shape.rows, g.OutputRows());
    ASSERT_EQ(shape.bytesPerRow, g.newBytes);
    TaskItem* front = Open(builder.FrontPath());
    TaskItem* rear = Open(builder.RearPath());
    ASSERT_NE(front, nullptr);
    ASSERT_NE(rear, nullptr);

    // The rows of the blocks: after the picture on the front, before it on
    // the rear.
    const auto blockDots = [&](const SimMediaImage& image, int fromRow, int toRow) {
        int64_t n = 0;
        for (int c = 0; c < ColourChannels(); ++c)
            for (int y = fromRow; y < toRow; ++y)
                for (int x = 0; x < 8 * shape.bytesPerRow; ++x) n += image.Dot(c, y, x);
        return n;
    };
    const int blockRows = static_cast<int>(g.blockCount * g.blockRows);

    const SimMediaImage frontImage = Rebuild(PrintSelected(front), shape);
    ExpectMediaIs(frontImage, builder.FrontPath(), ColourChannels());
    EXPECT_GT(blockDots(frontImage, g.rows, g.rows + blockRows), 0);

    CDbPrintingAdjust* adjust = task_dialogs::OpenDoubleSideAdjust(frame.get());
    ASSERT_NE(adjust, nullptr);
    adjust->OnDeltaPos(CDbPrintingAdjust::kX, 1);
    adjust->OnApply();
    ASSERT_NE(param->DbPrtShiftLR, 0);
    const auto shownShift = [&] {
        for (QLabel* label : adjust->findChildren<QLabel*>())
            if (label->text().startsWith("X ")) return label->text().simplified();
        return QString();
    };
    ASSERT_NE(shownShift(), "X 0.00 Y 0.00");

    const SimMediaImage rearImage = Rebuild(PrintSelected(rear), shape);
    ExpectMediaIs(rearImage, builder.RearPath(), ColourChannels());
    EXPECT_GT(blockDots(rearImage, 0, blockRows), 0);
    EXPECT_EQ(param->DbPrtShiftLR, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return shownShift() == "X 0.00 Y 0.00"; }, 2000)) << shownShift().toStdString();
    task_dialogs::CloseDoubleSideAdjust();
}

// The print set-up frames the board received, in order: (bidirectional,
// X print speed) of each print.
std::vector<std::pair<int, int>> PrintSetups(const boardsim::BoardSim& sim) {
    std::vector<std::pair<int, int>> setups;
    int bidi = -1;
    for (const auto& f : sim.Frames(0)) {
        const int opcode = f.bytes[2] | (f.bytes[3] << 8);
        if (f.bytes[1] != kUnitMain) continue;
        if (opcode == Opcode(896, 1)) bidi = f.bytes[5];
        if (opcode == Opcode(775, 4) && f.bytes[5] == kAxisX && bidi >= 0) {
            setups.emplace_back(bidi, f.bytes[7]);
            bidi = -1;
        }
    }
    return setups;
}

// A layered print of two layers: the task prints twice over itself, each
// time with its layer's direction, speed and heads, and afterwards the task
// and the store are as they were.
TEST_F(FrameSpecialJobsTest, ALayeredPrintPrintsEachLayerWithItsSettings) {
    // Rows for several passes of a band each (the progress shows from the
    // second pass on, and both ways needs passes back).
    const int bandRows = SimMediaJob(*param, {720, 720, 1, ColourChannels(), 40, 100}).BandRows();
    ASSERT_GT(bandRows, 0);
    const Raster raster = MakeRaster(ColourChannels(), 2 * bandRows + 100, 40, 41, Range(0, ColourChannels()));
    raster.Write(PathOf("layers.prt"));
    TaskItem* task = Open(PathOf("layers.prt"));
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->m_nPrintTypeIndex, 1) << "720x720 by the file's resolution";
    task->m_nDirectionIndex = 0;
    task->m_nSpeedIndex = 1;
    const std::vector<int> printedBefore = param->IsPrinted;

    LayerPrintManager* manager = GetLayerPrintManager();
    manager->SetSelectedTask(frame->m_pTaskView->ListedShare(task));
    OneLayerConfig first{};
    first.UseColor = 1;
    first.PrintResolution = 1;
    first.WetherSingleWay = 1;  // one way
    first.PrintSpeed = 0;
    OneLayerConfig second = first;
    second.WetherSingleWay = 0;  // both ways
    second.PrintSpeed = 2;
    manager->Layers() = {first, second};

    sim->ClearFrames();
    model->ClearPasses();
    manager->StartLayerPrint();
    bool started = false;
    size_t firstLayerPasses = 0;
    // The list reads its rows back into the tasks whenever it saves or a row
    // is chosen, also between the layers: each layer's settings hold.
    CTaskView* view = frame->m_pTaskView;
    ASSERT_GT(view->FindTaskRow(task), 0);
    const bool ended = ProcessEventsUntil(
        [&] {
            view->ReadRowIntoTask(view->FindTaskRow(task) - 1);
            if (manager->Running()) started = true;
            if (manager->CurrentLayer() == 1 && firstLayerPasses == 0) firstLayerPasses = model->PassCount();
            return started && !manager->Running();
        },
        120000);
    ASSERT_TRUE(ended);
    manager->WaitForThread();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    DrainUiQueue();
    EXPECT_EQ(g_bPrintAborted, 0);

    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_GT(firstLayerPasses, 0u);
    ASSERT_GT(passes.size(), firstLayerPasses);
    const std::vector<boardsim::SimPass> one(passes.begin(), passes.begin() + static_cast<long>(firstLayerPasses));
    const std::vector<boardsim::SimPass> two(passes.begin() + static_cast<long>(firstLayerPasses), passes.end());
    ExpectMediaIs(Rebuild(one, raster.Shape()), PathOf("layers.prt"), ColourChannels());
    ExpectMediaIs(Rebuild(two, raster.Shape()), PathOf("layers.prt"), ColourChannels());
    // One way: every pass with data forward; both ways: back passes as well.
    const auto backPasses = [](const std::vector<boardsim::SimPass>& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const boardsim::SimPass& p) { return p.direction != 0 && p.travel != 0; });
    };
    EXPECT_EQ(backPasses(one), 0);
    EXPECT_GT(backPasses(two), 0);
    // The set-up frames of the two prints: direction and speed of each layer.
    param->LoadSpeedListForResolution(720, 1);
    const auto speed = [&](int index) { return std::atoi(param->SpeedList[static_cast<size_t>(index)].c_str()); };
    const auto setups = PrintSetups(*sim);
    ASSERT_EQ(setups.size(), 2u);
    EXPECT_EQ(setups[0], std::make_pair(0, speed(0)));
    EXPECT_EQ(setups[1], std::make_pair(1, speed(2)));
    // The pass control's progress reached the manager.
    EXPECT_FALSE(manager->ProgressText().empty());
    // Back as before, also after the list read the row back.
    ASSERT_TRUE(ProcessEventsUntil([&] { return task->m_nSpeedIndex == 1; }, 20000));
    view->ReadRowIntoTask(view->FindTaskRow(task) - 1);
    EXPECT_EQ(task->m_nSpeedIndex, 1);
    EXPECT_EQ(task->m_nDirectionIndex, 0);
    EXPECT_EQ(task->m_nSpeedIndex, 1);
    EXPECT_EQ(param->IsPrinted, printedBefore);
    EXPECT_EQ(task->m_nPrintedCount, 2);
}

// A layered print whose task the operator deletes while the print waits
// between its layers (the machine is ready, the row can go): the next layer
// finds no task and prints nothing, its settings change no task (a task made
// since, at whatever address, is left alone), and the print ends with the
// store as it was. The window stays inside a wait from the first layer's
// print on, so that the second layer's start waits (as a start no operator
// pressed does) until the row is gone.
TEST_F(FrameSpecialJobsTest, ALayeredPrintWhoseTaskIsDeletedBetweenLayersPrintsNoMore) {
    const Raster raster = MakeRaster(ColourChannels(), 40, 40, 11, Range(0, ColourChannels()));
    raster.Write(PathOf("gone.prt"));
    TaskItem* task = Open(PathOf("gone.prt"));
    ASSERT_NE(task, nullptr);
    const std::vector<int> printedBefore = param->IsPrinted;
    CTaskView* view = frame->m_pTaskView;

    LayerPrintManager* manager = GetLayerPrintManager();
    manager->SetSelectedTask(view->ListedShare(task));
    OneLayerConfig first{};
    first.UseColor = 1;
    first.PrintResolution = task->m_nPrintTypeIndex;
    first.WetherSingleWay = 1;
    OneLayerConfig second = first;
    second.PrintSpeed = 2;
    manager->Layers() = {first, second};

    PrintThreads& threads = frame->Road()->Threads();
    const uint64_t before = threads.PrintsRun();
    manager->StartLayerPrint();
    ASSERT_TRUE(ProcessEventsUntil([&] { return threads.Busy(); }, 120000)) << "the first layer prints";
    {
        const platform::UiNestingScope waiting(platform::UiNesting::Wait);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return manager->CurrentLayer() == 1 && threads.PrintsRun() == before + 1 && !threads.Busy(); },
            120000))
            << "the first layer printed and the second waits to start";
        ASSERT_NE(frame->MachineState(), MS_PRINTING);
        view->SelectTaskRow(view->FindTaskRow(task));
        view->RunCommand(CTaskView::ID_TASK_DELETE);
        ASSERT_TRUE(view->Tasks().empty()) << "the row was deleted";
    }
    // A task made now may take the deleted one's place.
    TaskItem* next = Open(PathOf("gone.prt"));
    ASSERT_NE(next, nullptr);
    const int nextSpeed = next->m_nSpeedIndex;

    ASSERT_TRUE(ProcessEventsUntil([&] { return !manager->Running(); }, 120000));
    manager->WaitForThread();
    DrainUiQueue();
    EXPECT_EQ(threads.PrintsRun(), before + 1) << "the second layer printed nothing";
    EXPECT_EQ(next->m_nSpeedIndex, nextSpeed) << "no layer changed the new task";
    EXPECT_EQ(next->m_nPrintedCount, 0);
    EXPECT_EQ(param->IsPrinted, printedBefore);
}

// A layered print's change of its task, queued to the window from another
// thread (its restore at the end, a stop from the status thread), does not
// run once the window has let the layered print go: the window pumps its
// events while it closes, after it freed the manager the change belongs to.
TEST_F(FrameSpecialJobsTest, ALayerChangeQueuedBeforeTheWindowLetsGoDoesNotRunAfter) {
    const Raster raster = MakeRaster(ColourChannels(), 20, 40, 7, Range(0, ColourChannels()));
    raster.Write(PathOf("queued.prt"));
    TaskItem* task = Open(PathOf("queued.prt"));
    ASSERT_NE(task, nullptr);
    const int speed = task->m_nSpeedIndex;
    bool ranOnce = false;
    const auto queueChange = [&](FrameLayerPrintHost& host) {
        std::thread([&] {
            host.ChangeTask(frame->m_pTaskView->ListedShare(task), [](TaskItem& t) { t.m_nSpeedIndex += 1; });
        }).join();
    };
    {
        LayerPrintManager manager(*param, PathOf("layers.ini"));
        FrameLayerPrintHost host(*frame, manager);
        // Attached, a queued change runs on the window's thread.
        queueChange(host);
        ranOnce = ProcessEventsUntil([&] { return task->m_nSpeedIndex == speed + 1; }, 20000);
        queueChange(host);
        host.Detach();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranOnce);
    EXPECT_EQ(task->m_nSpeedIndex, speed + 1);
}

}  // namespace
