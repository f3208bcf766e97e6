// Every query the head voltage and waveform dialogs make of the board, on a
// board that has gone silent: the operator is told that no answer came (the
// dialog's time-out text, or the status line of the voltage page, which
// refreshes by itself), and a value that did not come shows no number (the
// voltage cells read "N/A", the head console's fields a dash). The table
// holds each query's site with the road the operator takes to it; the source
// scan checks that every query of ui/headwave has a row.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HeadwaveFixture.h"
#include "QuerySites.h"
#include "StandInBoard.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"
#include "ui/headwave/CKyoceraWaveSetup.h"
#include "ui/headwave/CRicohWaveSettingDlg.h"
#include "ui/headwave/CVoltageSetCrl.h"
#include "ui/headwave/CVoltageSettingNew2.h"
#include "ui/headwave/CXaar382CommandDlg.h"

namespace {

using Lines = std::vector<std::string>;

std::string TimeOut() { return platform::LoadStringRes(platform::text::kTimeOut); }

// Lets the user interface run until `done`, at most 30 s of real time.
bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class HeadwaveNoAnswerSweep : public HeadwaveTest {
public:
    using HeadwaveTest::home;
    using HeadwaveTest::param;

    HeadwaveNoAnswerSweep() {
        previous = platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return platform::IDOK;
        });
        Heads(4, 1, 0, {0, 1, 2, 3});
    }
    ~HeadwaveNoAnswerSweep() override { platform::SetMessageBoxHandler(previous); }

    // The board goes silent, and the program's clock runs fast: its waits
    // for answers that do not come end at once.
    void Silence() {
        board->sim->SetSilent(true);
        boxes.clear();
        fast.emplace(2000);
    }
    void Start() {
        fast.reset();
        board.emplace();
        frame.device = board->board.get();
    }

    // Every cell of the current voltage page that shows a head.
    static void ExpectNoVoltageShown(CVoltageSetCrl& d) {
        auto* page = d.findChild<CVoltageSettingNew2*>();
        ASSERT_NE(page, nullptr);
        int heads = 0;
        for (const std::string& text : page->Texts().texts) {
            if (text.empty()) continue;
            ++heads;
            EXPECT_EQ(text, "N/A") << "no 0.0 for a voltage never answered";
        }
        EXPECT_EQ(heads, 4);
        auto* status = page->findChild<QLabel*>("noAnswer");
        ASSERT_NE(status, nullptr);
        EXPECT_FALSE(status->isHidden());
        EXPECT_EQ(status->text(), no_answer::StatusText());
    }

    std::optional<StandInBoard> board;
    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
    std::optional<platform::ScopedClockScale> fast;
};

struct Road {
    const char* site;
    const char* road;  // what the operator does
    std::function<void(HeadwaveNoAnswerSweep&)> run;
};

const Road kRoads[] = {
    {"ui/headwave/VoltagePollThread.cpp:VoltagePollThread::Run", "opens the voltage dialog (V3 board)",
     [](HeadwaveNoAnswerSweep& t) {
         t.Silence();
         CVoltageSetCrl d(nullptr, &t.frame);
         auto* status = d.findChild<QLabel*>("noAnswer");
         ASSERT_NE(status, nullptr);
         ASSERT_TRUE(RunUntil([&] { return !status->isHidden(); }));
         HeadwaveNoAnswerSweep::ExpectNoVoltageShown(d);
         EXPECT_TRUE(t.boxes.empty()) << "a refresh that runs by itself says it in its page";
         d.reject();
     }},
    {"ui/headwave/CVoltageSetCrl.cpp:CVoltageSetCrl::OnVoltageQueryTimer", "opens it on the older board",
     [](HeadwaveNoAnswerSweep& t) {
         t.param->OutputInterface = "UV_USB";
         CVoltageSetCrl d(nullptr, &t.frame);
         ASSERT_TRUE(d.TimerRunning());
         t.Silence();
         d.OnVoltageQueryTimer();  // the timer's tick
         HeadwaveNoAnswerSweep::ExpectNoVoltageShown(d);
         EXPECT_TRUE(t.boxes.empty());
         d.reject();
     }},
    {"ui/headwave/CKyoceraWaveSetup.cpp:CKyoceraWaveSetup::SendKyoceraWaveFile", "sends a Kyocera wave file",
     [](HeadwaveNoAnswerSweep& t) {
         std::string text;
         for (int k = 0; k < 224; ++k) text += std::to_string(k % 256) + "\r\n";
         const std::string file = t.home.Write("wave.txt", text);
         CKyoceraWaveSetup d(nullptr, &t.frame);
         d.SetHeadBrand("Kyocera");
         d.PathEdit()->setText(QString::fromStdString(file));
         d.HeadEdit()->setText("1");
         d.ChannelEdit()->setText("2");
         t.Silence();
         d.OnSend();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
     }},
    {"ui/headwave/CKyoceraWaveSetup.cpp:CKyoceraWaveSetup::ReadBackKyoceraWave", "reads a Kyocera wave back",
     [](HeadwaveNoAnswerSweep& t) {
         CKyoceraWaveSetup d(nullptr, &t.frame);
         d.SetHeadBrand("Kyocera");
         d.HeadEdit()->setText("1");
         d.ChannelEdit()->setText("2");
         t.Silence();
         d.ReadBackButton()->click();
         ASSERT_EQ(t.boxes.size(), 1u);
         EXPECT_EQ(t.boxes[0], QCoreApplication::translate("CKyoceraWaveSetup", "未收到！").toStdString());
     }},
    {"ui/headwave/WaveBoard.cpp:SendWaveTable", "sends a Ricoh waveform",
     [](HeadwaveNoAnswerSweep& t) {
         CRicohWaveSettingDlg d(nullptr, &t.frame);
         d.HeadEdit()->setText("1");
         d.SubEdit()->setText("2");
         t.Silence();
         d.SendRicohWave();
         EXPECT_EQ(t.boxes, Lines{QCoreApplication::translate("WaveBoard", "波形设置超时！").toStdString()});
     }},
    {"ui/headwave/WaveBoard.cpp:QueryWaveTable", "queries a Ricoh waveform",
     [](HeadwaveNoAnswerSweep& t) {
         CRicohWaveSettingDlg d(nullptr, &t.frame);
         d.HeadEdit()->setText("1");
         d.SubEdit()->setText("2");
         t.Silence();
         d.QueryRicohWave();
         EXPECT_EQ(t.boxes, Lines{QCoreApplication::translate("WaveBoard", "波形查询超时！").toStdString()});
     }},
    {"ui/headwave/CXaar382CommandDlg.cpp:CXaar382CommandDlg::ReadHead", "asks the Xaar head's information",
     [](HeadwaveNoAnswerSweep& t) {
         CXaar382CommandDlg d(nullptr, &t.frame);
         const auto fields = d.findChildren<QLineEdit*>();
         for (QLineEdit* f : fields)
             if (f->isReadOnly()) f->setText("42");  // as an earlier answer showed them
         t.Silence();
         d.QueryXaarHeadInfo();
         EXPECT_EQ(t.boxes, Lines{TimeOut()}) << "once for the three reads";
         int blanked = 0;
         for (QLineEdit* f : fields) {
             if (!f->isReadOnly()) continue;
             EXPECT_NE(f->text(), "42") << f->objectName().toStdString() << ": another moment's answer left standing";
             blanked += f->text() == "-";
         }
         EXPECT_GT(blanked, 0);
     }},
    {"ui/headwave/CXaar382CommandDlg.cpp:CXaar382CommandDlg::SetXaarHeadChannel", "sets the Xaar head channel",
     [](HeadwaveNoAnswerSweep& t) {
         CXaar382CommandDlg d(nullptr, &t.frame);
         t.Silence();
         d.SetXaarHeadChannel();
         EXPECT_EQ(t.boxes, Lines{TimeOut()});
     }},
};

TEST(HeadwaveNoAnswerSweepTable, EveryQueryOfTheHeadDialogsHasARoad) {
    std::set<std::string> rows;
    for (const Road& r : kRoads) EXPECT_TRUE(rows.insert(r.site).second) << r.site;
    stelmar_test::ExpectEverySiteHasARow(stelmar_test::QuerySites({"ui/headwave"}), rows);
}

TEST_F(HeadwaveNoAnswerSweep, EachDialogSaysThatNoAnswerCame) {
    for (const Road& r : kRoads) {
        SCOPED_TRACE(std::string(r.site) + ": " + r.road);
        param->OutputInterface = "UV_PCIE_V3";
        Start();
        boxes.clear();
        r.run(*this);
        fast.reset();
        board.reset();
    }
}

}  // namespace
