// A job from a real print queue (the test's own CUPS scheduler, the queue
// "stelmar" with the project's PPD, backend and plug-in) into the main
// window of the default sample model as shipped, on the board stand-in: a
// job the print start refuses fails at the queue, and the queue's state
// message (`lpstat -p`) gives the reason the program's box gave the
// operator.

#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "CupsTestServer.h"
#include "SampleModelFixture.h"
#include "shell/CRipSetDlg.h"

namespace {

using namespace sample_model_test;
using namespace std::chrono_literals;
using stelmar_test::CupsTestServer;
using stelmar_test::ProcessEventsUntil;

class CupsQueueRefusalTest : public SampleModelFixture {
protected:
    void SetUp() override {
        if (!CupsTestServer::Available()) GTEST_SKIP() << "CUPS is not installed (scripts/deps.sh installs it)";
        param = CGlobalParam::GetInstance();  // the default model as shipped
        StartStandIn();
        if (HasFatalFailure()) return;
        StartProgram();
        if (HasFatalFailure()) return;
        // As the program names its window: the plug-in finds it by its title.
        frame->setWindowTitle(" Stelmar for " + QString::fromStdString(param->CurrentPrinterName()));
        frame->show();
        server = std::make_unique<CupsTestServer>();
        ASSERT_TRUE(server->Start() && server->AddQueue()) << "the test's CUPS scheduler: " << server->Root();
        server->Configure(home.WindowFolder(), 20);
    }
    void TearDown() override { server.reset(); }

    // A RIP job file of the model's colour planes at one resolution.
    std::string WriteStream(const std::string& name, int dpi) {
        const std::string path = home.Home() + "/" + name;
        WriteJob(path, JobRaster{dpi, dpi, param->ColorNo - param->WhiteColorNo, 60, 20});
        return path;
    }

    std::unique_ptr<CupsTestServer> server;
};

TEST_F(CupsQueueRefusalTest, ARefusedJobFailsAtTheQueueWhoseStateGivesTheReasonOfTheBox) {
    ASSERT_EQ(param->FindPrintModeByResolution(360, 360), -1) << "no print mode prints 360 dpi";
    // The operator confirms the job settings window once it shows.
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* window = frame->findChild<CRipSetDlg*>();
        if (window && window->isVisible()) window->OnOK();
    });
    hand.start(20);
    const int job = server->Print(WriteStream("page360.prt", 360));
    ASSERT_GT(job, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return server->JobLog(job).find("Job aborted") != std::string::npos; },
                                   120000))
        << server->JobLog(job);
    hand.stop();

    // The box the operator read, and nothing printed.
    ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
    const std::string box = boxes.Shown().front();
    EXPECT_NE(box.find("（360 * 360）"), std::string::npos) << box;
    EXPECT_EQ(model->PassCount(), 0u);
    // The queue's word: its log and its state message, as lpstat shows them.
    const std::string reason = "the Stelmar program refused the job: the print start refused the job: " + box;
    EXPECT_NE(server->JobLog(job).find(reason), std::string::npos) << server->JobLog(job);
    const std::string lpstat = stelmar_test::RunProgram({"lpstat", "-h", server->Host(), "-p", "stelmar"});
    EXPECT_NE(lpstat.find("\n\t" + reason + "\n"), std::string::npos) << lpstat;
}

}  // namespace
