// A job printed through a real CUPS queue: the test's own scheduler, the
// queue "stelmar" with the project's PPD, backend and filter, and the real
// driver-job intake behind a main window that a fake frame serves.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CupsTestServer.h"
#include "DriverJobFixture.h"
#include "ShellTestHome.h"

using namespace stelmar_test;
using namespace std::chrono_literals;

namespace {

// A PDF of one page of width x height points drawn by the content stream.
std::string OnePagePdf(int width, int height, const std::string& content) {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " +
            std::to_string(height) + "] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", o);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

class CupsQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!CupsTestServer::Available()) return;
        server_ = new CupsTestServer;
        started_ = server_->Start() && server_->AddQueue();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << "CUPS is not installed (scripts/deps.sh installs it)";
        ASSERT_TRUE(started_) << "the test's CUPS scheduler did not start: " << server_->Root();
        g_nDriverJobDialogState = -1;
        store_ = CGlobalParam::GetInstance();
        host_ = std::make_unique<FakeDriverHost>(*store_);
        host_->answer = [] { g_nDriverJobDialogState = 0; };
        intake_ = std::make_unique<DriverJobIntake>(*host_);
        window_ = std::make_unique<IntakeWindow>(*ui_, *intake_);
        ASSERT_TRUE(window_->IsOpen());
        server_->Configure(home_.WindowFolder(), 20);
    }
    void TearDown() override {
        // A step still held in the UI thread ends on the job's cancel before
        // the frame it works for goes away.
        if (intake_)
            if (const auto job = intake_->Job()) job->Cancel();
        window_.reset();
        ui_.reset();
        host_.reset();
    }
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = home_.Home() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static CupsTestServer* server_;
    static bool started_;
    ShellTestHome home_;
    CGlobalParam* store_ = nullptr;
    std::unique_ptr<UiThread> ui_ = std::make_unique<UiThread>();
    std::unique_ptr<FakeDriverHost> host_;
    std::unique_ptr<DriverJobIntake> intake_;
    std::unique_ptr<IntakeWindow> window_;
};
CupsTestServer* CupsQueueTest::server_ = nullptr;
bool CupsQueueTest::started_ = false;

TEST_F(CupsQueueTest, RipJobFileReachesTheProgramWhole) {
    // 4 planes x 1200 bytes x 900 rows: 4.3 MB, more than the ring buffer.
    const auto stream = MakeStream(4, 1200, 900);
    const int job = server_->Print(WriteFile("job.prt", stream));
    ASSERT_GT(job, 0);
    ASSERT_TRUE(server_->WaitForLog(job, "Job completed", 120s)) << server_->JobLog(job);
    EXPECT_EQ(host_->ReadStream(), stream);
    ASSERT_EQ(host_->tasks.size(), 1u);
    EXPECT_EQ(host_->tasks[0].header.rows, 900);
    EXPECT_FALSE(host_->Active());
}

TEST_F(CupsQueueTest, PdfIsRasterisedIntoARipJobStream) {
    // A4 with a black square at (72, 600) pt and a cyan one at (300, 600) pt.
    const std::string pdf =
        OnePagePdf(595, 842, "0 0 0 1 k 72 600 144 144 re f 1 0 0 0 k 300 600 100 100 re f");
    const int job = server_->Print(WriteFile("page.pdf", std::vector<uint8_t>(pdf.begin(), pdf.end())),
                                   {"Resolution=180dpi"});
    ASSERT_GT(job, 0);
    ASSERT_TRUE(server_->WaitForLog(job, "Job completed", 120s)) << server_->JobLog(job);
    const auto read = host_->ReadStream();
    ASSERT_GE(read.size(), 48u);
    const RipFileHeader h = RipFileHeader::FromBytes(read.data());
    // The queue's default colour count (the default model's six planes): the
    // two light inks blank.
    EXPECT_EQ(h.planes, 6);
    EXPECT_EQ(h.xDpi, 180);
    EXPECT_EQ(h.yDpi, 180);
    EXPECT_NEAR(h.rows, 842 * 180 / 72, 2);
    ASSERT_EQ(static_cast<int64_t>(read.size()), 48 + h.DataBytes());
    // The middle of each square: black (plane 3) at 144 pt across, cyan
    // (plane 2) at 350 pt; both 842 - 672 = 170 pt from the top.
    auto dot = [&](int plane, double xPt, double yFromTopPt) {
        const int x = static_cast<int>(xPt * 180 / 72), r = static_cast<int>(yFromTopPt * 180 / 72);
        const uint8_t b = read[48 + (static_cast<size_t>(r) * h.planes + plane) * h.bytesPerRow + x / 8];
        return (b >> (7 - x % 8)) & 1;
    };
    EXPECT_TRUE(dot(3, 144, 170));
    EXPECT_FALSE(dot(2, 144, 170));
    EXPECT_TRUE(dot(2, 350, 192));
    EXPECT_FALSE(dot(3, 350, 192));
    EXPECT_FALSE(dot(3, 500, 500));
    int64_t lightDots = 0;
    for (int r = 0; r < h.rows; ++r)
        for (int plane = 4; plane < h.planes; ++plane)
            for (int b = 0; b < h.bytesPerRow; ++b)
                lightDots += read[48 + (static_cast<size_t>(r) * h.planes + plane) * h.bytesPerRow + b] != 0;
    EXPECT_EQ(lightDots, 0);
}

// A page sent without a resolution option comes at the queue's default
// resolution, one of the default model's print modes (whose heads lay its
// lines at their pitch): the settings window then offers that mode and the
// page prints at its size. At the queue's earlier 360 dpi no mode of the
// default model had the page's resolution.
TEST_F(CupsQueueTest, APageWithoutAResolutionComesAtAResolutionTheDefaultModelPrints) {
    const std::string pdf = OnePagePdf(297, 420, "0 0 0 1 k 36 300 72 72 re f");
    const int job = server_->Print(WriteFile("a6.pdf", std::vector<uint8_t>(pdf.begin(), pdf.end())),
                                   {"PageSize=A6"});
    ASSERT_GT(job, 0);
    ASSERT_TRUE(server_->WaitForLog(job, "Job completed", 120s)) << server_->JobLog(job);
    const auto read = host_->ReadStream();
    ASSERT_GE(read.size(), 48u);
    const RipFileHeader h = RipFileHeader::FromBytes(read.data());
    EXPECT_EQ(h.xDpi, h.yDpi);
    EXPECT_NEAR(h.rows, 420 * h.yDpi / 72, 2) << "the A6 page, " << h.yDpi << " dpi";
    EXPECT_GE(store_->FindPrintModeByResolution(h.xDpi, h.yDpi), 0)
        << h.xDpi << " dpi is none of " << store_->PrinterIni << "'s print modes";
    EXPECT_EQ(h.yDpi % store_->PrinterResolution, 0);
}

TEST_F(CupsQueueTest, JobWithoutTheProgramFailsAtTheQueueWithTheReason) {
    server_->Configure(home_.Home() + "/no-windows-here", 1);
    const auto stream = MakeStream(1, 10, 10);
    const int job = server_->Print(WriteFile("lost.prt", stream));
    ASSERT_GT(job, 0);
    ASSERT_TRUE(server_->WaitForLog(job, "Job aborted", 60s)) << server_->JobLog(job);
    EXPECT_NE(server_->JobLog(job).find("not running"), std::string::npos);
    EXPECT_TRUE(host_->tasks.empty());
}

TEST_F(CupsQueueTest, CancelAtTheQueueCancelsTheJobInTheProgram) {
    const auto stream = MakeStream(4, 5000, 600);  // 12 MB
    host_->readLimit = 3000000;                     // the printer stalls
    const int job = server_->Print(WriteFile("long.prt", stream));
    ASSERT_GT(job, 0);
    const auto until = std::chrono::steady_clock::now() + 120s;
    while (host_->readSoFar < 3000000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(host_->readSoFar, 3000000);
    ASSERT_TRUE(server_->Cancel(job));
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (host_->cancels == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(host_->cancels, 1) << server_->JobLog(job);
    ASSERT_NE(intake_->Job(), nullptr);
    EXPECT_TRUE(intake_->Job()->Cancelled());
    EXPECT_EQ(host_->ReadStream().size(), 3000000u);
}

}  // namespace
