// Every query the print settings pages and panes make of the board, on a
// board that has gone silent: the operator is told that no answer came (the
// program's time-out box, the origin page's measurement error, or the status
// line of a page that refreshes by itself), and a field whose value did not
// come shows a dash, not a number that reads as the board's. The table holds
// each query's site with the roads the operator takes to it; the source scan
// checks that every query of ui/printsettings has a row.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PrintSettingsStandIn.h"
#include "QuerySites.h"
#include "device/CKtUSB.h"
#include "device/UsbTransferCapture.h"
#include "engine/mask/MaskConfigSet.h"
#include "config/StoreLock.h"
#include "platform/Clock.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/PropertySheet.h"
#include "ui/common/NoAnswer.h"
#include "ui/printsettings/CDlgMultiOriginSetup.h"
#include "ui/printsettings/CPrintSettingOrigin.h"
#include "ui/printsettings/CPrintSettingTemp.h"
#include "ui/printsettings/CPrintSetupControl.h"
#include "ui/printsettings/CPrintSetupPro.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

std::string TimeOut() { return platform::LoadStringRes(platform::text::kTimeOut); }
const QString kDash = QStringLiteral("-");

template <typename T>
T* Find(QWidget* in, const char* name) {
    T* control = in->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void Press(QWidget* in, const char* name) {
    if (auto* button = Find<QPushButton>(in, name)) button->click();
}

// Lets the user interface run until `done`, at most 30 s of real time.
bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class PrintSettingsNoAnswerSweep : public StoreTest {
public:
    using StoreTest::param;

    PrintSettingsNoAnswerSweep() {
        {
            const auto write = StoreLock::Write();
            param->CarriageMmPerPulse = 0.01;
            param->MaxOrigin = 10;
            param->MaxPrintWidth = 1000;
            param->MmPerPulseX = 0.1;
            param->PrintVer = 5;
            param->IfUseLocatPins = 0;
            param->OriginPos = 100;
            param->OriginPosY = 20;
            // The carriage origin, whose position reads the page offers.
            param->OriginPrintStyleList = {"小车原点", "介质原点"};
            param->OriginPrintStyle = 0;
        }
        Fresh();
    }
    ~PrintSettingsNoAnswerSweep() override { MaskConfigSet::DestroyInstance(); }

    // The board goes silent; the program's clock runs fast from here, so
    // that its waits for answers that do not come end at once (an answer
    // that comes gets the program's own pace: the clock runs at it until
    // the board is silenced).
    void Silence() {
        board->sim->SetSilent(true);
        boxes.texts.clear();
        fast.emplace(2000);
    }
    // A board of its own for each road: what a silenced one was told
    // meanwhile (a height detection under way) is not the next road's.
    void Fresh() {
        fast.reset();
        frame.device = nullptr;
        board.reset();
        board.emplace();
        frame.device = board->pcie.get();
        boxes.texts.clear();
    }

    // A page as the Setup sheet shows it; the sheet hands it back at its end.
    template <typename Page>
    struct InSheet {
        explicit InSheet(FakeDialogFrame& frame)
            : page(new Page(&frame)), sheet(std::make_unique<platform::qt::PropertySheet>("Setup")) {
            sheet->AddPage(page);
            frame.setupSheet = sheet.get();
            sheet->show();
        }
        ~InSheet() {
            sheet.reset();
            delete page;
        }
        Page* page;
        std::unique_ptr<platform::qt::PropertySheet> sheet;
    };

    FakeDialogFrame frame;
    std::optional<BoardStandIn> board;
    RecordedBoxes boxes;
    std::optional<platform::ScopedClockScale> fast;
};

struct Road {
    const char* site;
    const char* road;  // what the operator does
    std::function<void(PrintSettingsNoAnswerSweep&)> run;
};

void MeasuresMedia(PrintSettingsNoAnswerSweep& t, const char* board) {
    {
        // The stand-in's threads copy the store meanwhile.
        const auto write = StoreLock::Write();
        t.param->OutputInterface = board;
        // The measurement is the media origin's.
        t.param->OriginPrintStyle = 1;
    }
    PrintSettingsNoAnswerSweep::InSheet<CPrintSettingOrigin> origin(t.frame);
    // One medium, chosen as the operator chooses it.
    auto* count = Find<QComboBox>(origin.page, "mediaCount");
    count->setCurrentIndex(1);
    emit count->activated(1);
    ASSERT_TRUE(Find<QPushButton>(origin.page, "measure")->isEnabled());
    t.Silence();
    Press(origin.page, "measure");
    EXPECT_EQ(t.boxes.texts, Lines{platform::LoadStringRes(12)}) << "the measurement's no-answer error";
}

void DetectsOnTheValuePane(PrintSettingsNoAnswerSweep& t) {
    CPrintSetupPro pane(nullptr, &t.frame);
    pane.show();
    t.Silence();
    Press(&pane, "detectHeight");
    EXPECT_EQ(t.boxes.texts, Lines{TimeOut()}) << "once, the height's refresh after it included";
    EXPECT_EQ(Find<QLabel>(&pane, "currentHeight")->text(), kDash);
}

void DetectsOnTheControlPane(PrintSettingsNoAnswerSweep& t) {
    CPrintSetupControl pane(nullptr, &t.frame);
    pane.show();
    t.Silence();
    Press(&pane, "detectHeight");
    EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
}

const Road kRoads[] = {
    {"ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::MeasureMediaV3",
     "presses 测料 on a V3 board", [](PrintSettingsNoAnswerSweep& t) { MeasuresMedia(t, "UV_PCIE_V3"); }},
    {"ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::MeasureMediaBlock",
     "presses 测料 on the older board", [](PrintSettingsNoAnswerSweep& t) { MeasuresMedia(t, "UV_USB"); }},
    // The page never shows the tilt detection's button; its handler is
    // what the button would run.
    {"ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::OnTiltDetect",
     "runs the tilt detection",
     [](PrintSettingsNoAnswerSweep& t) {
         PrintSettingsNoAnswerSweep::InSheet<CPrintSettingOrigin> origin(t.frame);
         t.Silence();
         origin.page->OnTiltDetect();
         EXPECT_EQ(t.boxes.texts, Lines{platform::LoadStringRes(12)});
     }},
    {"ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::OnGetXPosition",
     "presses 获取X轴位置",
     [](PrintSettingsNoAnswerSweep& t) {
         PrintSettingsNoAnswerSweep::InSheet<CPrintSettingOrigin> origin(t.frame);
         const QString before = Find<QLineEdit>(origin.page, "originX")->text();
         t.Silence();
         Press(origin.page, "getX");
         EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
         EXPECT_EQ(Find<QLineEdit>(origin.page, "originX")->text(), before) << "the origin stays the operator's";
     }},
    {"ui/printsettings/CPrintSettingOriginSequences.cpp:CPrintSettingOrigin::OnGetYPosition",
     "presses 获取Y轴位置",
     [](PrintSettingsNoAnswerSweep& t) {
         PrintSettingsNoAnswerSweep::InSheet<CPrintSettingOrigin> origin(t.frame);
         t.Silence();
         Press(origin.page, "getY");
         EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
     }},
    {"ui/printsettings/CarriageBoard.cpp:CarriageBoard::DetectHeight", "presses 测高 on either pane",
     [](PrintSettingsNoAnswerSweep& t) {
         DetectsOnTheValuePane(t);
         t.Fresh();
         DetectsOnTheControlPane(t);
         // The dual origin dialog's Z detection (its buttons are not laid
         // out; the handler is theirs).
         t.Fresh();
         CDlgMultiOriginSetup dual(nullptr, &t.frame, false, 120, 7);
         t.Silence();
         dual.OnMeasureHeight(0);
         EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
     }},
    {"ui/printsettings/CarriageBoard.cpp:CarriageBoard::LiftPosition", "sets a height on either pane",
     [](PrintSettingsNoAnswerSweep& t) {
         {
             CPrintSetupPro pane(nullptr, &t.frame);
             pane.show();
             t.Silence();
             Press(&pane, "setHeight");
             EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
         }
         CPrintSetupControl pane(nullptr, &t.frame);
         pane.show();
         t.Silence();
         Press(&pane, "setHeight");
         EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
     }},
    {"ui/printsettings/CarriageBoard.cpp:CarriageBoard::CurrentHeight", "refreshes the current height",
     [](PrintSettingsNoAnswerSweep& t) {
         {
             CPrintSetupPro pane(nullptr, &t.frame);
             pane.show();
             Press(&pane, "refreshHeight");
             ASSERT_EQ(Find<QLabel>(&pane, "currentHeight")->text(), "50.00mm");
             t.Silence();
             Press(&pane, "refreshHeight");
             EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
             EXPECT_EQ(Find<QLabel>(&pane, "currentHeight")->text(), kDash)
                 << "an earlier answer is not left as the lift's now";
         }
         t.Fresh();
         CDlgMultiOriginSetup dual(nullptr, &t.frame, false, 120, 7);
         t.Silence();
         dual.OnGetHeight(0);
         EXPECT_EQ(t.boxes.texts, Lines{TimeOut()});
     }},
    {"ui/printsettings/TempPollThread.cpp:TempPollThread::Cycle", "opens the temperature page (V3 board)",
     [](PrintSettingsNoAnswerSweep& t) {
         t.Silence();
         PrintSettingsNoAnswerSweep::InSheet<CPrintSettingTemp> temp(t.frame);
         auto* status = Find<QLabel>(temp.page, "noAnswer");
         ASSERT_NE(status, nullptr) << "the page's status line";
         ASSERT_TRUE(RunUntil([&] { return status->isVisible(); }));
         EXPECT_EQ(status->text(), no_answer::StatusText());
         EXPECT_EQ(Find<QLineEdit>(temp.page, "curK")->text(), "- , -") << "no 00 for a head never answered";
         EXPECT_TRUE(t.boxes.texts.empty()) << "a refresh that runs by itself says it in its page";
     }},
};

TEST(PrintSettingsNoAnswerSweepTable, EveryQueryOfThePrintSettingsHasARoad) {
    std::set<std::string> rows;
    for (const Road& r : kRoads) EXPECT_TRUE(rows.insert(r.site).second) << r.site;
    rows.insert("ui/printsettings/CPrintSettingTemp.cpp:CPrintSettingTemp::OnTempQueryTimer");  // below
    stelmar_test::ExpectEverySiteHasARow(stelmar_test::QuerySites({"ui/printsettings"}), rows);
}

TEST_F(PrintSettingsNoAnswerSweep, EachPageSaysThatNoAnswerCame) {
    for (const Road& r : kRoads) {
        SCOPED_TRACE(std::string(r.site) + ": " + r.road);
        {
            const auto write = StoreLock::Write();
            param->OutputInterface = "UV_PCIE_V3";
            param->OriginPrintStyle = 0;
        }
        Fresh();
        r.run(*this);
    }
}

// The older USB board's 2-s refresh of the temperature page: a tick without
// an answer shows dashes and says so; the next answered tick clears it.
class TemperatureTimerNoAnswer : public StoreTest {};

TEST_F(TemperatureTimerNoAnswer, ATickWithoutAnAnswerShowsDashesAndSaysSo) {
    param->OutputInterface = "UV_USB";
    param->PrintVer = 2;
    param->UVLampCtrl = 0;
    param->ColorNo = 4;
    param->GroupNo = 1;
    param->WhiteColorNo = 0;
    param->HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0"};
    param->JetTemp = {3, 0, 31, 1};
    platform::ScopedClockScale fast(200);
    CKtUSB usb;  // no board behind it: nothing answers
    UsbTransferCapture capture(usb, true);
    FakeDialogFrame frame;
    frame.device = &usb;
    RecordedBoxes boxes;
    PrintSettingsNoAnswerSweep::InSheet<CPrintSettingTemp> temp(frame);
    Find<QLineEdit>(temp.page, "curK")->setText("40");  // as an earlier tick showed it
    temp.page->OnTempQueryTimer();
    EXPECT_EQ(Find<QLineEdit>(temp.page, "curK")->text(), kDash);
    auto* status = Find<QLabel>(temp.page, "noAnswer");
    ASSERT_NE(status, nullptr) << "the page's status line";
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(status->text(), no_answer::StatusText());
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
