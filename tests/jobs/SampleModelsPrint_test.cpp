// Every sample printer model prints on the stand-in as shipped (its heads'
// horizontal and vertical calibration kept; the stand-in set up from the
// model as the stand-in program sets itself up) and the media the stand-in
// rebuilds equals the file: a piece of the sample job, with the planes the
// model prints (six or four), and a two-bit job. So does every model whose
// file an operator changed to heads of another nozzle count (128: the
// fewest the head tables hold).

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FilePrintFixture.h"
#include "boardsim/media/SimMediaCommands.h"
#include "TestPaths.h"

namespace {

// A band of the sample job the build makes beside the program: rows
// [kFirstRow, kFirstRow + rows) of the picture, its middle bytes: kRows,
// or kRowsOfSmallHeads on heads that cover few rows a pass (more than two
// passes of two groups of 128 nozzles).
constexpr int kFirstRow = 200;
constexpr int kRows = 240;
constexpr int kRowsOfSmallHeads = 520;
constexpr int kFirstByte = 40;
constexpr int kBytes = 48;

// The sample job of the model's colour planes, cut to a small job of the
// same resolution.
bool CutSampleJob(int planes, int rows, RipRaster* cut) {
    const std::string path = std::string(stelmar_test::BinDir() + "/jobs/") +
                             (planes == 6 ? "Sample.prt" : "SampleCMYK.prt");
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const RipFileHeader h = RipFileHeader::FromBytes(head);
    if (h.planes != planes || h.rows < kFirstRow + rows || h.bytesPerRow < kFirstByte + kBytes)
        return false;
    std::vector<uint8_t> line(static_cast<std::size_t>(h.bytesPerRow) * h.planes);
    *cut = MakeRaster(planes, rows, kBytes, h.BitsPerDot());
    cut->xDpi = h.xDpi;
    cut->yDpi = h.yDpi;
    in.seekg(RipFileHeader::kSize + static_cast<std::streamoff>(line.size()) * kFirstRow);
    for (int y = 0; y < rows; ++y) {
        if (!in.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(line.size())))
            return false;
        for (int p = 0; p < planes; ++p)
            for (int b = 0; b < kBytes; ++b)
                cut->At(y, p, b) = line[static_cast<std::size_t>(p) * h.bytesPerRow + kFirstByte + b];
    }
    return cut->ColourBits(planes) > 0;
}

// A resolution the model lists ("ResolutionList=540*720&720*720&..."): the
// heads' own lines an inch and the fewest dots a line listed with them, so
// that the jobs stay small on the widest carriage.
std::pair<int, int> ListedResolution(const std::string& file, int lines) {
    std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file);
    int best = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ResolutionList=", 0) != 0) continue;
        std::istringstream list(line.substr(15));
        for (std::string entry; std::getline(list, entry, '&');) {
            int x = 0, y = 0;
            if (std::sscanf(entry.c_str(), "%d*%d", &x, &y) == 2 && y == lines && x > 0 &&
                (best == 0 || x < best))
                best = x;
        }
    }
    return {best, lines};
}

// A sample model file, as shipped (nozzles 0) or with its heads changed to
// that many nozzles.
struct ModelCase {
    const char* file;
    int nozzles = 0;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.file;
    if (c.nozzles > 0) *os << " with heads of " << c.nozzles << " nozzles";
}

class SampleModelsPrint : public FilePrintTest, public ::testing::WithParamInterface<ModelCase> {
protected:
    // Prints the raster as a task and compares the stand-in's media with
    // its file, as "image compare" does.
    std::string PrintAndCompare(const RipRaster& raster, const std::string& name) {
        EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
        SetTask(raster, name);
        auto job = MakeJob();
        EXPECT_TRUE(GuardedPrint(*job)) << name;
        EXPECT_EQ(model->ShortPassCount(), 0u) << name;
        EXPECT_GT(model->PassCount(), 0u) << name;
        return boardsim::RunMediaCommand(*model, {"compare", task.m_strRipPath});
    }
};

TEST_P(SampleModelsPrint, TheSampleJobAndATwoBitJobRebuildAsTheirFiles) {
    const ModelCase& c = GetParam();
    std::vector<KeyEdit> edits;
    if (c.nozzles > 0) edits.push_back({"HeadHoleNo", std::to_string(c.nozzles)});
    CGlobalParam& p = Load(c.file, true, edits);
    if (c.nozzles > 0) {
        ASSERT_EQ(p.HeadHoleNo, c.nozzles);
    }
    // The stand-in's media moves exactly the pulses it is fed: it does not
    // play the slip that the feed corrections make up for.
    std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
    std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
    const int colours = p.ColorNo - p.WhiteColorNo;
    ASSERT_TRUE(colours == 6 || colours == 4) << colours << " colour channels";
    RipRaster sample;
    const int rows = c.nozzles > 0 ? kRowsOfSmallHeads : kRows;
    ASSERT_TRUE(CutSampleJob(colours, rows, &sample)) << "the sample job beside the program";
    // Its dots ripped at a resolution the model lists.
    const auto [xDpi, yDpi] = ListedResolution(c.file, p.PrinterResolution);
    ASSERT_GT(xDpi, 0);
    sample.xDpi = xDpi;
    sample.yDpi = yDpi;
    const std::string one = PrintAndCompare(sample, "sample.prt");
    EXPECT_EQ(one.rfind("OK equal", 0), 0u) << one;

    RipRaster twoBit = MakeRaster(colours, c.nozzles > 0 ? kRowsOfSmallHeads : 200, 24, 2);
    twoBit.xDpi = sample.xDpi;
    twoBit.yDpi = sample.yDpi;
    const std::string two = PrintAndCompare(twoBit, "twobit.prt");
    EXPECT_EQ(two.rfind("OK equal", 0), 0u) << two;
}

// Every sample model, each on the board its model file names: the PCIe
// cards (one or two), the USB board of the frame protocol ("UV_USB_V3") and
// the older USB board ("UV_USB": one-byte opcodes, a 16-bit word a column
// and nozzle slot with a bit a head).
const char* const kModels[] = {"KM1024i_8C.ini",         "KM1024i_6C2W_VerOffset.ini",
                               "KM1024i_6C2W_WhiteBehind.ini", "KM512_UVUSB.ini",
                               "KyoceraKJ4A_CMYK.ini",   "Polaris512_4G_CMYK.ini",
                               "Polaris512_CMYK4G.ini",  "Polaris512_CMYKW.ini",
                               "Polaris512_V4_CMYKW.ini", "RicohGen5_CMYK2WV.ini"};

std::vector<ModelCase> Cases(int nozzles) {
    std::vector<ModelCase> cases;
    for (const char* file : kModels) cases.push_back({file, nozzles});
    return cases;
}

// The models whose heads take any nozzle count in order: a Polaris 512 or
// Kyocera KJ4A head's nozzle order fills slots 128 nozzles do not make, and
// the program refuses such a layout before anything moves.
std::vector<ModelCase> Cases128() {
    std::vector<ModelCase> cases;
    for (const char* file : {"KM1024i_8C.ini", "KM1024i_6C2W_VerOffset.ini",
                             "KM1024i_6C2W_WhiteBehind.ini", "KM512_UVUSB.ini",
                             "RicohGen5_CMYK2WV.ini"})
        cases.push_back({file, 128});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ModelCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Models, SampleModelsPrint, ::testing::ValuesIn(Cases(0)), CaseName);
// Heads of 128 nozzles: the older board's layout lays each nozzle in two
// slots of a column, the later boards one slot a nozzle as with every other
// head; either way a pass's words are its own columns', no more.
INSTANTIATE_TEST_SUITE_P(Models128, SampleModelsPrint, ::testing::ValuesIn(Cases128()), CaseName);

}  // namespace
