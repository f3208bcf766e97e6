// The main frame's two settings sheets as the operator meets them: OK on the
// print "Setup" sheet with every page looked at and nothing touched leaves
// the model file byte for byte, and a changed field stores just that; both
// sheets open at one size, inside the screen, with every button on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/IniProfile.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/ShellTestHome.h"
#include "platform/qt/PropertyPage.h"
#include "ui/common/CSetupPropertySheet.h"
#include "SheetWatcher.h"
#include "TestPaths.h"
#include "TextFiles.h"

namespace {

namespace fs = std::filesystem;
using stelmar_test::SheetWatcher;

std::vector<std::string> SampleModels() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(stelmar_test::SourceDir()) / "resources/cfg"))
        if (entry.path().extension() == ".ini") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The program on a model of the samples, without a board (offline debug
// mode), its message boxes answered at once.
class SettingsSheetsTest : public ::testing::Test {
protected:
    void Start(const std::string& model) {
        ResetProcessState();
        const std::string ini = platform::ProgramPath("stelmar.ini");
        platform::WriteIniValue(ini, "SYSTEM", "PrinterIni", model);
        platform::WriteIniValue(ini, "SYSTEM", "Printer", "0");
        platform::WriteIniValue(ini, "SYSTEM", "OfflineDebugMode", "1");
        MaskConfigSet::DestroyInstance();  // it keeps the store it was made with
        CGlobalParam::DestroyInstance();
        modelPath = platform::ProgramPath("cfg/" + model);
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(), 0);
        frame->resize(1200, 700);
        frame->show();
        previous = platform::SetMessageBoxHandler([this](const std::string& text, const std::string&,
                                                         unsigned flags) {
            boxes.push_back(text);
            return platform::DefaultAnswer(flags);
        });
    }
    void TearDown() override {
        if (frame) platform::SetMessageBoxHandler(previous);
        frame.reset();
        MaskConfigSet::DestroyInstance();
        ResetProcessState();
    }
    // Opens the sheet of the command, runs `act` on it (which closes it).
    int Run(int command, std::function<void(CSetupPropertySheet&)> act) {
        SheetWatcher watcher(std::move(act));
        frame->Action(command)->trigger();
        return watcher.seen;
    }
    // Every page once, so that each is made and loaded.
    static void VisitEveryPage(CSetupPropertySheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) EXPECT_TRUE(sheet.SetActivePage(i)) << i;
    }

    using Lines = std::vector<std::pair<std::string, std::string>>;  // before, after
    // The model file as it is now, each line of `lines` changed as given.
    void ModelWith(const Lines& lines, std::string* text) {
        *text = stelmar_test::ReadFileBytes(modelPath);
        for (const auto& [from, to] : lines) {
            const auto at = text->find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text->replace(at, from.size(), to);
        }
    }
    // The Setup sheet opened from the main window with every page loaded,
    // `change` made to the control of that name on the page that holds it,
    // and OK pressed; false when no page holds it.
    bool ChangeOnSheetAndOk(const char* control, const std::function<void(QWidget&)>& change) {
        bool changed = false;
        Run(ID_PRINT_SETUP_SHEET, [&](CSetupPropertySheet& sheet) {
            VisitEveryPage(sheet);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (auto* widget = sheet.GetPage(i)->findChild<QWidget*>(control)) {
                    sheet.SetActivePage(i);
                    change(*widget);
                    changed = true;
                }
            sheet.PressOK();
        });
        return changed;
    }

    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    std::unique_ptr<CMainFrame> frame;
    std::string modelPath;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

class SetupSheetOnSampleTest : public SettingsSheetsTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(SetupSheetOnSampleTest, OkWithNothingChangedKeepsTheModelFileByteForByte) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    const std::string before = stelmar_test::ReadFileBytes(modelPath);
    const std::string settingsBefore = stelmar_test::ReadFileBytes(platform::ProgramPath("stelmar.ini"));
    bool closed = false;
    EXPECT_EQ(Run(ID_PRINT_SETUP_SHEET,
                  [&](CSetupPropertySheet& sheet) {
                      VisitEveryPage(sheet);
                      closed = sheet.PressOK();
                  }),
              1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(stelmar_test::ChangedLines(before, stelmar_test::ReadFileBytes(modelPath)), "");
    EXPECT_EQ(stelmar_test::ChangedLines(settingsBefore, stelmar_test::ReadFileBytes(platform::ProgramPath("stelmar.ini"))), "");
}

INSTANTIATE_TEST_SUITE_P(Resources, SetupSheetOnSampleTest, ::testing::ValuesIn(SampleModels()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// One field changed on a page: the model file differs in that field's keys
// only.
TEST_F(SettingsSheetsTest, AChangedFieldStoresJustItsKeys) {
    struct Case {
        const char* control;
        std::function<void(QWidget& control)> change;
        Lines lines;
    };
    auto type = [](const char* text) {
        return [text](QWidget& control) { static_cast<QLineEdit&>(control).setText(text); };
    };
    const Case cases[] = {
        {"originX", type("410"), {{"OriginPos=400.0000", "OriginPos=410.0000"}}},
        {"axisX",
         [](QWidget& control) { static_cast<QCheckBox&>(control).click(); },
         {{"\nOrigin=1\r", "\nOrigin=0\r"}, {"\nOriginX=1\r", "\nOriginX=0\r"}}},
        {"mediaCount",
         [](QWidget& control) {
             auto& count = static_cast<QComboBox&>(control);
             count.setCurrentIndex(2);
             emit count.activated(2);
         },
         {{"\nNumOfPaper=0\r", "\nNumOfPaper=2\r"}}},
        {"purgeFrequency", type("20"), {{"\nPurgeFrequency=10\r", "\nPurgeFrequency=20\r"}}},
        // The 2x mask density has a slider alone: dragged to 150.
        {"mask2",
         [](QWidget& control) {
             auto& slider = static_cast<QSlider&>(control);
             slider.setSliderDown(true);
             slider.setSliderPosition(150);
             slider.setSliderDown(false);
         },
         {{"\nMask2TimesThickness=100\r", "\nMask2TimesThickness=150\r"}}},
        {"taskGap", type("15"), {{"\nTaskGap=10\r", "\nTaskGap=15\r"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TearDown();
        ASSERT_NO_FATAL_FAILURE(Start("KM1024i_8C.ini"));
        std::string expected;
        ASSERT_NO_FATAL_FAILURE(ModelWith(c.lines, &expected));
        EXPECT_TRUE(ChangeOnSheetAndOk(c.control, c.change));
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(stelmar_test::ChangedLines(expected, stelmar_test::ReadFileBytes(modelPath)), "");
    }
}

// A model whose heads were changed to 128 nozzles with its feather lines
// (0,512,512) kept: the start prints with 128 and says to set and save the
// lines. A sheet that stores another page keeps the file's own lines; the
// common page stored writes the lines it shows, typed or as shown.
TEST_F(SettingsSheetsTest, FeatherLinesTheStartKeptReachTheFileOnlyWithTheCommonPage) {
    struct Case {
        const char* control;
        const char* typed;
        Lines lines;
        bool keptAgain;  // the reload after the sheet still finds lines off the heads
    };
    const Case cases[] = {
        {"taskGap", "15", {{"\nTaskGap=10\r", "\nTaskGap=15\r"}}, true},
        // Another field of the page the feathering is on: the file keeps its own lines.
        {"purgeFrequency", "20", {{"\nPurgeFrequency=10\r", "\nPurgeFrequency=20\r"}}, true},
        // The operator's own mask preset, in use, gives every mode the lines typed.
        {"featherLines", "100", {{"\nFeatherLinesList=0,512,512\r", "\nFeatherLinesList=0,100,100\r"}}, false},
    };
    const std::string model = platform::ProgramPath("cfg/KM1024i_8C.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TearDown();
        std::string text = stelmar_test::ReadFileBytes(stelmar_test::SourceDir() + "/resources/cfg/KM1024i_8C.ini");
        const std::string nozzles = "\nHeadHoleNo=1024\r";
        ASSERT_NE(text.find(nozzles), std::string::npos);
        text.replace(text.find(nozzles), nozzles.size(), "\nHeadHoleNo=128\r");
        std::ofstream(model, std::ios::binary | std::ios::trunc) << text;
        ASSERT_NO_FATAL_FAILURE(Start("KM1024i_8C.ini"));
        ASSERT_EQ(CGlobalParam::GetInstance()->Feather.FeatherLinesList, (std::vector<int>{0, 128, 128, 0}));
        std::string expected;
        ASSERT_NO_FATAL_FAILURE(ModelWith(c.lines, &expected));
        EXPECT_TRUE(ChangeOnSheetAndOk(
            c.control, [&](QWidget& control) {
                auto* edit = qobject_cast<QLineEdit*>(&control);
                ASSERT_NE(edit, nullptr) << "not a line edit";
                edit->setText(c.typed);
            }));
        EXPECT_EQ(stelmar_test::ChangedLines(expected, stelmar_test::ReadFileBytes(modelPath)), "");
        // The store read again after the sheet: lines off the heads only
        // where the file still has its own.
        EXPECT_EQ(CGlobalParam::GetInstance()->FeatherLinesFileText() != nullptr, c.keptAgain);
    }
}

// The 2x mask density dragged and applied, then the sheet cancelled: what
// Apply stored is saved; a sheet cancelled with nothing applied saves
// nothing, although the store holds values its file does not.
TEST_F(SettingsSheetsTest, ApplyThenCancelKeepsWhatWasAppliedAndCancelAloneNothing) {
    ASSERT_NO_FATAL_FAILURE(Start("KM1024i_8C.ini"));
    std::string expected = stelmar_test::ReadFileBytes(modelPath);
    const std::string from = "\nMask2TimesThickness=100\r", to = "\nMask2TimesThickness=150\r";
    ASSERT_NE(expected.find(from), std::string::npos);
    expected.replace(expected.find(from), from.size(), to);
    bool applied = false;
    Run(ID_PRINT_SETUP_SHEET, [&](CSetupPropertySheet& sheet) {
        VisitEveryPage(sheet);
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* slider = sheet.GetPage(i)->findChild<QSlider*>("mask2")) {
                sheet.SetActivePage(i);
                slider->setSliderDown(true);
                slider->setSliderPosition(150);
                slider->setSliderDown(false);
                applied = sheet.ApplyButton()->isEnabled() && sheet.PressApply();
            }
        sheet.PressCancel();
    });
    EXPECT_TRUE(applied);
    EXPECT_EQ(stelmar_test::ChangedLines(expected, stelmar_test::ReadFileBytes(modelPath)), "");

    const std::string before = stelmar_test::ReadFileBytes(modelPath);
    CGlobalParam::GetInstance()->LongPressTime += 1;  // held in memory only
    Run(ID_PRINT_SETUP_SHEET, [&](CSetupPropertySheet& sheet) {
        VisitEveryPage(sheet);
        sheet.PressCancel();
    });
    EXPECT_EQ(stelmar_test::ChangedLines(before, stelmar_test::ReadFileBytes(modelPath)), "");
}

// Both sheets, opened twice on a screen of the test's size: the same size
// each time, inside the screen's free area, every button on the sheet.
TEST_F(SettingsSheetsTest, SheetsOpenAtOneSizeInsideTheScreenWithTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(Start("KM1024i_8C.ini"));
    const QRect screen = frame->screen()->availableGeometry();
    for (int command : {ID_PRINT_SETUP_SHEET, ID_SYSTEM_LOGIN}) {
        SCOPED_TRACE(command);
        std::vector<QSize> sizes;
        for (int start = 0; start < 2; ++start) {
            Run(command, [&](CSetupPropertySheet& sheet) {
                sizes.push_back(sheet.size());
                EXPECT_TRUE(screen.contains(sheet.geometry())) << screen.width() << "x" << screen.height();
                for (QPushButton* button : {sheet.OkButton(), sheet.CancelButton(), sheet.ApplyButton()}) {
                    const QRect shown(button->mapTo(&sheet, QPoint(0, 0)), button->size());
                    EXPECT_TRUE(sheet.rect().contains(shown)) << button->text().toStdString();
                    EXPECT_TRUE(button->isVisible());
                }
                // The next opening starts on another page.
                sheet.SetActivePage(sheet.GetPageCount() - 1);
                sheet.PressCancel();
            });
        }
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_EQ(sizes[0], sizes[1]);
    }
}

}  // namespace
