// Every pattern each of the seven newer families lists, printed from the main
// window as its calibration dialogs print it (the frame's gate, then its
// test-print worker) against the in-process board stand-in: the machine
// enters printing, the passes reach the board with data, the machine comes
// back to ready and the media the stand-in rebuilds holds ink. A type a
// family does not list prints nothing and says so.

// The media headers come before any Qt header (their "slots" member).
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "engine/PrintState.h"
#include "platform/Clock.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MainCaliTestHost.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/StoreWriteWatch.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/FamilyTestFactory.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintTexts.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "NoPatternLanguages.h"
#include "TestPaths.h"
#include "testprint/LayoutSupport.h"

namespace {

using print_road_test::Boxes;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

struct FamilyPrint {
    const char* family;
    const char* model;
    int type;
    // Store edits the family's layout needs beyond the sample model.
    int wcvMode = 0;
};

void PrintTo(const FamilyPrint& c, std::ostream* os) {
    *os << c.family << " type " << c.type << " on " << c.model;
}

// The families, the sample model each prints on, and the types each lists.
struct FamilyRow {
    const char* family;
    const char* model;
    std::vector<int> types;
    int wcvMode = 0;
};

std::vector<FamilyPrint> EveryListedType() {
    const FamilyRow rows[] = {
        {"CxWhiteHeadHoriArray", "Polaris512_CMYKW.ini", {0, 1, 5, 6, 9, 10, 14}},
        {"CKM1024TestFactroty", "KM1024i_8C.ini", {0}},
        {"CPolarisTestFactory", "Polaris512_V4_CMYKW.ini", {0, 1, 5, 6, 9, 14, 16}},
        {"CEightColorTestFactrory", "KM1024i_8C.ini", {0, 1, 2, 3, 4, 5, 6, 9, 10, 14, 15}},
        {"CTwoBitTestFactroty", "Polaris512_CMYKW.ini", {0, 1, 6, 14}},
        // Its horizontal vernier stands a row of scales 213 nozzles up, past
        // these 256-nozzle heads: refused below.
        {"CRowCrossTestFactrory", "Polaris512_4G_CMYK.ini", {1, 5, 6, 9, 14}},
        {"CWCVTestFactroty", "KM1024i_6C2W_VerOffset.ini", {0, 1, 2, 3, 4, 5, 6, 14}, 1},
    };
    std::vector<FamilyPrint> all;
    for (const FamilyRow& row : rows)
        for (int type : row.types) all.push_back({row.family, row.model, type, row.wcvMode});
    return all;
}

class FamilyTestPrintsStandIn : public ::testing::TestWithParam<FamilyPrint> {
protected:
    FamilyTestPrintsStandIn() {
        ResetProcessState();
        ResetPrintRoadGlobals();
        UseModel(GetParam().model);
        param = CGlobalParam::GetInstance();
        QuietStore(*param);
        param->PrintHeadRowWCVMode = GetParam().wcvMode;
        param->InvalidateLookupCaches();

        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetAxisTravel(0, 10'000'000);
        model->SetKeepPassData(true);
        model->SetKeptDataBudget(1ull << 30);
        model->SetColumnBytes(static_cast<uint32_t>(
            (param->HeadHoleNo + param->PreBlankHoleNo + param->PostBlankHoleNo) *
            (param->OutputBitWidth / 8)));

        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([] { return std::make_unique<CKtPCIE>(); });
        EXPECT_EQ(frame->OnCreate(), 0);
        // The board object narrowed the store's pass time-outs when the frame
        // made it: a fraction of a real second on the sped-up clock.
        param->DataTimeoutBidi = param->DataTimeoutUnbidi = 99999999;
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000))
            << int(frame->MachineState());
        frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
        frame->TestPrints().m_nRestMs = 0;
    }
    ~FamilyTestPrintsStandIn() override {
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_bPrintAborted = 0;
    }

    // The program folder's store names the model to load.
    void UseModel(const std::string& file) {
        const std::string path = home.Home() + "/stelmar.ini";
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        text = std::regex_replace(text, std::regex("PrinterIni=[^\r\n]*"), "PrinterIni=" + file);
        std::ofstream(path, std::ios::binary) << text;
        CGlobalParam::DestroyInstance();
    }

    // No calibration errors or feed corrections, none of the machine parts
    // the stand-in lacks, and a fixed origin well inside its travel.
    static void QuietStore(CGlobalParam& p) {
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
        p.HoriTestHeightIndex = -1;
        std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
        std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
        p.OutputInterface = "UV_PCIE_V3";
        p.OutputCardNum = 1;
        p.MoveCardNum = 1;
        p.Intercommunication = 1;
        p.OfflineDebugMode = 0;
        p.Strip = 0;
        p.CarriageIfInstall = 0;
        p.UvLampType = 0;
        p.UVLampCtrl = 0;
        p.IsDebug = 0;
        p.IsMakeLog = 0;
        p.AutoFlash = 0;
        p.AutoMoisturize = 0;
        p.ScrapeInPrint = 0;
        p.TolvCleanIfInstall = 0;
        p.CleanInterval = 0;
        p.IfAutoControl = 0;
        p.PowerOnFlash = 0;
        p.IfQueryMainTankInkLevel = 0;
        p.IfQuerySystemAlarm = 0;
        p.RollerFlatIfInstall = 0;
        p.MediaTypeSwitchIfInstall = 0;
        p.AlarmFeedingMediaSW = 0;
        p.AlarmWasteTankSensorSW = 0;
        p.AutoDetectFilePrintIfUse = 0;
        p.UVIfShowWarning = 0;
        p.StayPosition = 9;
        p.OriginPrintStyle = 0;
        p.Origin = 1;
        p.OriginPos = 200;
        p.MaxAccDist = 20;
        p.HeadToSensorDist = 0;
        p.MaxOrigin = 0;
        p.MaxPrintWidth = 100000;
        p.IsReversePrint = 0;
        // White heads print in the patterns (the stand-in leaves them dry
        // otherwise).
        p.IfPrintWhite = 1;
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
    }

    // The job the family's test object prints: the family's job of the type,
    // widened as the object widens it.
    TaskItem JobShape(int type) {
        std::unique_ptr<CTestFactroryBase> f = TestFactoryRegistry::Create(GetParam().family);
        auto* family = dynamic_cast<FamilyTestFactory*>(f.get());
        EXPECT_NE(family, nullptr);
        if (family == nullptr) return {};
        family->m_nResolution = -1;
        family->m_nSpeedIndex = -1;
        family->m_nPassIndex = -1;
        family->SetupTest(type);
        TaskItem t = family->m_Task;
        t.m_nPlanes = param->ColorNo;
        t.m_nBitsPerDot = param->BitsPerPixel;
        GlyphSet glyphs;
        EXPECT_TRUE(glyphs.Load(stelmar_test::BinDir(), t.m_nPrintXDpi)) << glyphs.Error();
        const TestMaker make = family->MakerOf(type);
        if (make != nullptr) make(&frame->TestPrints(), &t, family->m_dScale, 0, &glyphs);
        return t;
    }

    // Hands the request to the frame's worker as the calibration dialogs do,
    // after the frame's gate; waits for the print to end.
    void PrintFromTheFrame(std::unique_ptr<CTestFactroryBase> factory, int type) {
        MainCaliTestHost host(*frame);
        ASSERT_TRUE(host.TryEnterTestPrint());
        EXPECT_EQ(frame->MachineState(), MS_PRINTING);
        auto request = std::make_unique<TestPrintRequest>();
        request->type = type;
        request->factory = std::move(factory);
        host.StartTestPrint(std::move(request));
        EXPECT_TRUE(
            ProcessEventsUntil([&] { return frame->MachineState() != MS_PRINTING; }, 600000))
            << "still printing";
        frame->TestPrints().Join();
        DrainUiQueue();  // the boxes and texts the print posted
    }

    // The family's pattern printed from the frame with a language module
    // loaded (none: the built-in Chinese), from a clean slate of boxes and
    // passes; the boxes shown.
    std::vector<std::string> ShownPrintingIn(const char* moduleFile, const char* family, int type) {
        platform::qt::LanguageModule module;
        if (moduleFile != nullptr && !module.Load(std::string(stelmar_test::BinDir()) + "/" + moduleFile)) {
            ADD_FAILURE() << "language module " << moduleFile << " not loaded";
            return {};
        }
        boxes.Clear();
        model->ClearPasses();
        PrintFromTheFrame(TestFactoryRegistry::Create(family), type);
        return boxes.Shown();
    }

    platform::ScopedClockScale fast{100};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    platform::qt::QtPlatform qt;
    Boxes boxes;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
};

TEST_P(FamilyTestPrintsStandIn, PrintsFromTheMainWindowOntoTheMedia) {
    const FamilyPrint& c = GetParam();
    std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(c.family);
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->Serves(c.type));
    const TaskItem shape = JobShape(c.type);
    model->ClearPasses();
    {
        // The test print's thread changes the store (the calibration tables
        // of the dot size, the white style the pattern prints without) while
        // the status thread copies and saves it: only under the lock.
        stelmar_test::StoreWriteWatch watch;
        PrintFromTheFrame(std::move(factory), c.type);
        EXPECT_EQ(watch.FaultText(), "");
        EXPECT_GT(watch.Scopes(), 0);
    }

    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_FALSE(passes.empty());
    uint64_t bytes = 0;
    for (const boardsim::SimPass& p : passes) bytes += p.data[0].Size();
    EXPECT_GT(bytes, 0u);

    int rows = 0;
    for (const boardsim::SimPass& p : passes) rows += std::max(p.feed, 0);
    boardsim::SimMediaJob media(*param, {shape.m_nPrintXDpi, shape.m_nPrintYDpi,
                                         std::max(shape.m_nBitsPerDot, 1), param->ColorNo,
                                         shape.m_nBytesPerRow, 1});
    ASSERT_TRUE(media.Error().empty()) << media.Error();
    // Every row the passes can reach: the bands and every feed between them.
    boardsim::SimMediaJob job(*param, {shape.m_nPrintXDpi, shape.m_nPrintYDpi,
                                       std::max(shape.m_nBitsPerDot, 1), param->ColorNo,
                                       shape.m_nBytesPerRow,
                                       media.BandRows() + media.RowsOfPulses(rows) + 8});
    boardsim::SimMediaImage image;
    std::string error;
    ASSERT_TRUE(boardsim::SimMediaImage::Compose(job, passes, job.BandRows(), &image, &error))
        << error;
    // Ink on any channel will do: the channels after the first inked one
    // are not read (a blank plane is megabytes of zero pages to fault in).
    int64_t dots = 0;
    for (int ch = 0; ch < image.Channels() && dots == 0; ++ch) dots = image.Dots(ch);
    EXPECT_GT(dots, 0) << "the media is blank";
}

std::string CaseName(const ::testing::TestParamInfo<FamilyPrint>& info) {
    std::string name = info.param.family;
    name += "_type" + std::to_string(info.param.type);
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryListedType, FamilyTestPrintsStandIn,
                         ::testing::ValuesIn(EveryListedType()), CaseName);

// A type the family does not list, handed to the frame's worker anyway,
// moves nothing and says so; the machine is ready again.
class FamilyUnlistedType : public FamilyTestPrintsStandIn {};

TEST_P(FamilyUnlistedType, PrintsNothingAndSaysSo) {
    const FamilyPrint& c = GetParam();
    std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(c.family);
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(factory->Serves(c.type));
    model->ClearPasses();
    PrintFromTheFrame(std::move(factory), c.type);
    EXPECT_EQ(boxes.Shown(), (std::vector<std::string>{test_print_texts::NoPattern()}));
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_TRUE(model->Passes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Unlisted, FamilyUnlistedType,
    ::testing::Values(FamilyPrint{"CKM1024TestFactroty", "KM1024i_8C.ini", 6},
                      FamilyPrint{"CTwoBitTestFactroty", "Polaris512_CMYKW.ini", 5},
                      FamilyPrint{"CPolarisTestFactory", "Polaris512_V4_CMYKW.ini", 2}),
    CaseName);

// The refusal reaches the operator in the language in use, as the program's
// other texts do: Chinese built in, English and Turkish from their modules.
class FamilyRefusalLanguage : public FamilyTestPrintsStandIn {};

TEST_P(FamilyRefusalLanguage, IsToldInTheLanguageInUse) {
    const FamilyPrint& c = GetParam();
    for (const stelmar_test::NoPatternLanguage& l : stelmar_test::kNoPatternLanguages) {
        EXPECT_EQ(ShownPrintingIn(l.module, c.family, c.type), (std::vector<std::string>{l.expected}));
        EXPECT_EQ(frame->MachineState(), MS_READY);
        EXPECT_TRUE(model->Passes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Unlisted, FamilyRefusalLanguage,
                         ::testing::Values(FamilyPrint{"CKM1024TestFactroty", "KM1024i_8C.ini", 6}),
                         CaseName);

// A pattern that would draw past its heads' nozzles is refused before the
// machine moves, naming the nozzle, and the machine is ready again.
class FamilyPatternOffTheHeads : public FamilyTestPrintsStandIn {};

TEST_P(FamilyPatternOffTheHeads, IsRefusedWithTheNozzleItNeeds) {
    const FamilyPrint& c = GetParam();
    std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(c.family);
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->Serves(c.type));
    model->ClearPasses();
    PrintFromTheFrame(std::move(factory), c.type);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The refusal of a nozzle off the head, up to the head it names, and
    // the head's last nozzle.
    const std::string text = platform::LoadStringRes(test_print_texts::kOffNozzle);
    EXPECT_EQ(boxes.Shown().front().rfind(text.substr(0, text.find("%1")), 0), 0u) << boxes.Shown().front();
    EXPECT_NE(boxes.Shown().front().find("255"), std::string::npos);
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_TRUE(model->Passes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    OffTheHeads, FamilyPatternOffTheHeads,
    ::testing::Values(FamilyPrint{"CRowCrossTestFactrory", "Polaris512_4G_CMYK.ini", 0}), CaseName);

// A layout whose white heads lead the colours by more than a pattern leaves
// between the heads' marks: printed from the main window, the pattern is
// refused before the machine moves, in the language in use, naming the
// lead, and the stand-in gets nothing.
struct LeadRefusal {
    const char* module;  // none: the built-in Chinese
    const char* opening;
};

class FamilyLeadRefusal : public FamilyTestPrintsStandIn {};

TEST_P(FamilyLeadRefusal, IsToldBeforeAnythingMoves) {
    const FamilyPrint& c = GetParam();
    // The model's heads as three channels of two groups, the last one white
    // a head's length ahead of the colours, heads of 256 nozzles.
    ModelLayout{c.model, 3, 2, 1, 1, -1, 256}.ApplyTo(*param);
    model->SetColumnBytes(static_cast<uint32_t>(param->HeadHoleNo * (param->OutputBitWidth / 8)));
    const LeadRefusal languages[] = {
        {nullptr, "该测试图案在此喷头排布上无法读数：白色喷头与彩色喷头所印的介质行相距"},
        {"StResEng_x64.qm", "This test pattern cannot be read on this head layout: the white heads print "},
        {"StResTur_x64.qm", "Bu test deseni bu kafa diziliminde okunamaz: beyaz kafalar renkli kafalardan "},
    };
    for (const LeadRefusal& l : languages) {
        const std::vector<std::string> shownAll = ShownPrintingIn(l.module, c.family, c.type);
        ASSERT_EQ(shownAll.size(), 1u) << (l.module ? l.module : "built in");
        const std::string& shown = shownAll.front();
        EXPECT_EQ(shown.rfind(l.opening, 0), 0u) << shown;
        EXPECT_NE(shown.find("WhiteHeadVerPos -256"), std::string::npos) << shown;
        EXPECT_EQ(frame->MachineState(), MS_READY);
        EXPECT_EQ(g_bPrintAborted, 0);
        EXPECT_TRUE(model->Passes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    WhitesAhead, FamilyLeadRefusal,
    ::testing::Values(FamilyPrint{"CKonicaTestFactroty", "KM1024i_8C.ini", 5}), CaseName);

// A model file whose heads have fewer nozzles than the head arrangement's
// ladder takes (the eight-colour sample's heads given 128 nozzles): the
// workbench's "2 Head arrangement", and the vertical test's Check, are
// refused before the machine moves, in the language in use, with the
// nozzle the ladder draws at, the head's nozzles and what to change: the
// model file's HeadHoleNo, or another test.
struct OffTheHeadsLanguage {
    const char* module;  // none: the built-in Chinese
    const char* opening;
    const char* change;  // what the operator is told to change
};

class WorkbenchPatternOffTheHeads : public FamilyTestPrintsStandIn {
protected:
    // The workbench as the main window's command opens it.
    CDialogCalibrationMuti* OpenWorkbench() {
        QAction* command = frame->Action(ID_SHOW_CALIBRATION);
        if (command == nullptr) return nullptr;
        command->trigger();
        return frame->findChild<CDialogCalibrationMuti*>();
    }

    // Presses the workbench's button (the vertical test's: Check in the
    // menu it opens) once it takes a click, and waits for the test print's
    // end; the boxes shown.
    std::vector<std::string> Press(CDialogCalibrationMuti& workbench, int button) {
        QPushButton* pressed = workbench.TestButtonAt(button);
        EXPECT_TRUE(ProcessEventsUntil([&] { return pressed->isEnabled(); }, 10000));
        boxes.Clear();
        model->ClearPasses();
        bool picked = button != CDialogCalibrationMuti::kVertical;
        if (!picked)
            QTimer::singleShot(0, &workbench, [&picked] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr) return;
                for (QAction* item : menu->actions())
                    if (item->data().toInt() == CDialogCalibrationMuti::kMenuCheck) {
                        menu->setActiveAction(item);
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                        QApplication::sendEvent(menu, &enter);
                        picked = true;
                        return;
                    }
                menu->close();
            });
        pressed->click();
        EXPECT_TRUE(picked) << "the vertical test's menu offers Check";
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                frame->TestPrints().Join();
                DrainUiQueue();
                return !boxes.Shown().empty() && frame->MachineState() == MS_READY;
            },
            60000))
            << "state " << int(frame->MachineState());
        return boxes.Shown();
    }
};

TEST_P(WorkbenchPatternOffTheHeads, SaysWhatToChange) {
    param->HeadHoleNo = 128;
    param->InvalidateLookupCaches();
    model->SetColumnBytes(static_cast<uint32_t>(
        (param->HeadHoleNo + param->PreBlankHoleNo + param->PostBlankHoleNo) *
        (param->OutputBitWidth / 8)));
    CDialogCalibrationMuti* workbench = OpenWorkbench();
    ASSERT_NE(workbench, nullptr);
    const OffTheHeadsLanguage languages[] = {
        {nullptr, "该喷头排布放不下此测试图案：图案画在",
         "而该喷头只有第0到127号喷孔。请检查机型文件中的HeadHoleNo（128）是否与所装喷头的喷孔数"
         "相符；若相符，此图案无法在这些喷头上打印，请改用其他测试。"},
        {"StResEng_x64.qm", "The test pattern does not fit the heads of this layout: it draws at ",
         "which has nozzles 0 to 127. Check that HeadHoleNo (128) in the model file matches the "
         "nozzles of the heads fitted; if it does, this pattern cannot print on these heads: "
         "choose another test."},
        {"StResTur_x64.qm", "Test deseni bu dizilimin kafalarına sığmıyor: desen ",
         "oysa bu kafanın memeleri 0 ile 127 arasında. Model dosyasındaki HeadHoleNo değerinin "
         "(128) takılı kafaların meme sayısıyla uyuştuğunu denetleyin; uyuşuyorsa bu desen bu "
         "kafalarda basılamaz: başka bir test seçin."},
    };
    for (int button : {int(CDialogCalibrationMuti::kHeadArray), int(CDialogCalibrationMuti::kVertical)})
        for (const OffTheHeadsLanguage& l : languages) {
            SCOPED_TRACE(std::string(l.module != nullptr ? l.module : "built in") + ", button " +
                         std::to_string(button + 1));
            platform::qt::LanguageModule module;
            ASSERT_TRUE(l.module == nullptr ||
                        module.Load(std::string(stelmar_test::BinDir()) + "/" + l.module));
            const std::vector<std::string> shown = Press(*workbench, button);
            ASSERT_EQ(shown.size(), 1u);
            const std::string& text = shown.front();
            EXPECT_EQ(text.rfind(l.opening, 0), 0u) << text;
            const std::string change = l.change;
            EXPECT_TRUE(text.size() >= change.size() &&
                        text.compare(text.size() - change.size(), change.size(), change) == 0)
                << text;
            EXPECT_EQ(frame->MachineState(), MS_READY);
            EXPECT_TRUE(model->Passes().empty());
        }
}

INSTANTIATE_TEST_SUITE_P(Nozzles128, WorkbenchPatternOffTheHeads,
                         ::testing::Values(FamilyPrint{"ChosenByTheProgram", "KM1024i_8C.ini", 5}),
                         CaseName);

}  // namespace
