/*
 * Drives the project editor, the white head page and the varnish dialog through their widgets and
 * checks what reaches the parameters and the saved projects. Inputs go into param or the ini file
 * before a window opens, since the controls are filled at that point. Controls are then found by
 * object name and operated, and Save or OK stores the result. The project tests release the
 * PrintProjectSet singleton before re-reading it, so that they check what was written and not what
 * was still in memory.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "PageTestSupport.h"
#include "platform/qt/LanguageModule.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "ui/printsettings/CDiaologSetProject.h"
#include "ui/printsettings/CVarnishHeadSetup.h"
#include "ui/printsettings/CWhiteHeadSetup.h"
#include "ui/printsettings/PrintProjectSet.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

// Starts each test from three known projects with index 1, "Fine", as the default. The dialog asks
// for names through a callback that answers from the fixture's fields, so no real prompt has to be
// operated.
class ProjectEditorTest : public StoreTest {
protected:
    ProjectEditorTest() {
        // Project 1 has feathering on with 40 lines and white off, while project 2 has white on.
        // The tests rely on these differences to see controls enabled and disabled.
        std::ofstream(platform::ProgramPath("PrintSetProjects.ini"))
            << "[SetProject]\r\nTotalProjectNum=3\r\nDefaultProjectNum=1\r\n"
               "Name0=Fast\r\nUVlight0=1\r\nPrintSpeed0=1\r\n"
               "Name1=Fine\r\nUVlight1=2\r\nPrintSpeed1=0\r\nWetherFeather1=1\r\nFeatherLineNum1=40\r\n"
               "PrintWhite1=0\r\nWhiteDataSource1=1\r\n"
               "Name2=White\r\nUVlight2=0\r\nPrintWhite2=1\r\n";
        // The file is written first and the singleton dropped after it, so the next Instance()
        // starts from these projects and not from a set loaded earlier.
        PrintProjectSet::ReleaseInstance();
    }
    // Keeps projects changed in memory by one test from reaching the next.
    ~ProjectEditorTest() override { PrintProjectSet::ReleaseInstance(); }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
    // control is therefore reported by name and null is still returned.
    template <typename T>
    T* Find(const char* name) {
        T* control = dialog->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // May be called again within a test; the new dialog then replaces the old one. The callback
    // reads typed and confirm when it runs, so a test can change them after opening.
    void Open() {
        dialog = std::make_unique<CDiaologSetProject>();
        dialog->SetNamePrompt([this](const QString&, const QString& initial, std::string& name) {
            proposed = initial;
            name = typed;
            return confirm;
        });
    }

    // Collects the texts of message boxes; its answer field decides how they are closed.
    RecordedBoxes boxes;
    std::unique_ptr<CDiaologSetProject> dialog;
    // The name the dialog offered as its suggestion, kept so that a test can check it.
    QString proposed;
    std::string typed = "Night";
    // Returned by the name callback as the prompt's outcome.
    bool confirm = true;
};

// The values come from project 1 of the ini file. A disabled control still shows its stored value:
// the data source is at 1 although white is off.
TEST_F(ProjectEditorTest, ShowsTheDefaultProjectAndItsDependentControls) {
    Open();
    EXPECT_EQ(Find<QComboBox>("project")->currentText(), "Fine");
    EXPECT_EQ(Find<QComboBox>("uvLight")->currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>("featherLines")->text(), "40");
    EXPECT_TRUE(Find<QLineEdit>("featherLines")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("dataSource")->isEnabled());  // no white
    EXPECT_EQ(Find<QComboBox>("dataSource")->currentIndex(), 1);
}

// Every field of the editor has a caption of its own, in every language.
TEST_F(ProjectEditorTest, NoTwoFieldsShareACaption) {
    // The empty name stands for running with no language module loaded, so the built-in texts are
    // checked as well.
    for (const char* module : {"", "StResEng_x64.qm", "StResTur_x64.qm"}) {
        platform::qt::LanguageModule language;
        if (*module) {
            ASSERT_TRUE(language.Load(home.Home() + "/" + module)) << module;
        }
        Open();
        QStringList captions;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty()) captions << label->text();
        // Guards against an empty pass: with no captions found, the comparison below would have
        // nothing to fail on.
        ASSERT_GE(captions.size(), 8) << module;
        // Sorting brings equal captions next to each other, so comparing each with its predecessor
        // finds any duplicate.
        captions.sort();
        for (int i = 1; i < captions.size(); ++i)
            EXPECT_NE(captions[i], captions[i - 1]) << module;
        // The dialog goes while its language is still loaded; the module object is destroyed only
        // at the end of the pass.
        dialog.reset();
    }
}

// The model's list values show in the language in use; a project keeps the
// index of the choice.
TEST_F(ProjectEditorTest, ListValuesShowInTheLanguageInUseAndSaveTheChoicesIndex) {
    // The lists hold the untranslated texts and must be set before Open, which fills the combo
    // boxes from them.
    param->DirectionList = {"双向", "单向"};
    param->SpeedDisplayList = {"高速", "标准"};
    const struct {
        const char* module;
        const char* bidirectional;
        const char* standard;
    } cases[] = {
        {"StResEng_x64.qm", "Bidirectional", "Standard"},
        {"StResTur_x64.qm", "Çift yönlü", "Standart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(home.Home() + "/" + c.module));
        Open();
        EXPECT_EQ(Find<QComboBox>("direction")->itemText(0), c.bidirectional);
        EXPECT_EQ(Find<QComboBox>("speed")->itemText(1), c.standard);
        // Project 1 starts with speed 0, so reading back 1 proves that the choice was saved.
        Find<QComboBox>("speed")->setCurrentIndex(1);
        Find<QPushButton>("save")->click();
        PrintProjectSet::ReleaseInstance();
        EXPECT_EQ(PrintProjectSet::Instance()->GetProject(1).PrintSpeed, 1);
        // Stores 0 again, because the ini file is shared by both passes. Otherwise the second
        // language would find the 1 left by the first and its check would prove nothing.
        Find<QComboBox>("speed")->setCurrentIndex(0);
        Find<QPushButton>("save")->click();
        dialog.reset();
    }
}

TEST_F(ProjectEditorTest, AddCopiesTheDefaultUnderTheTypedName) {
    Open();
    Find<QPushButton>("add")->click();
    // The suggestion is the number of the new project: three exist, so "4" is offered.
    EXPECT_EQ(proposed, "4");
    PrintProjectSet* set = PrintProjectSet::Instance();
    ASSERT_EQ(set->GetCount(), 4);
    OnePrintSet added = set->GetProject(3);
    EXPECT_EQ(added.Name, "Night");
    // With the name made equal, one comparison covers all the other fields that the equality
    // operator looks at.
    added.Name = "Fine";
    EXPECT_EQ(added, set->GetProject(1));
    EXPECT_EQ(Find<QComboBox>("project")->currentIndex(), 3);
    EXPECT_EQ(set->GetDefaultProject(), 1);  // not the default
    // A line break in the name is refused with a message, and the count stays at 4.
    typed = "Bad\nName";
    Find<QPushButton>("add")->click();
    EXPECT_EQ(boxes.texts, Lines{"无效的名称！"});
    EXPECT_EQ(set->GetCount(), 4);
}

TEST_F(ProjectEditorTest, SaveWritesAppliesAndMakesTheProjectTheDefault) {
    Open();
    auto* project = Find<QComboBox>("project");
    project->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the dialog load project 2.
    emit project->activated(2);
    Find<QComboBox>("uvLight")->setCurrentIndex(4);
    Find<QCheckBox>("printWhite")->click();  // off: data source and mode still saved
    EXPECT_FALSE(Find<QComboBox>("whiteMode")->isEnabled());
    // Code can change a disabled combo box, which lets the test check that the mode is saved even
    // with white off.
    Find<QComboBox>("whiteMode")->setCurrentIndex(3);
    Find<QPushButton>("save")->click();
    EXPECT_EQ(boxes.texts, Lines{"保存成功"});
    PrintProjectSet::ReleaseInstance();
    PrintProjectSet* reread = PrintProjectSet::Instance();
    EXPECT_EQ(reread->GetDefaultProject(), 2);
    const OnePrintSet saved = reread->GetProject(2);
    EXPECT_EQ(saved.UVlight, 4);
    EXPECT_EQ(saved.PrintWhite, 0);
    EXPECT_EQ(saved.WhitePrintMode, 3);
    EXPECT_EQ(param->UvLightDoor, 4);  // applied at once
}

// The feather lines take up to half the nozzles of all groups: more, fewer
// than none, text or nothing is refused with the range and nothing is saved
// or applied; a count left as shown is saved as the project had it.
TEST_F(ProjectEditorTest, SaveRefusesFeatherLinesBeyondTheirRangeWithTheRange) {
    // The upper limit is 100 nozzles * 2 groups / 2 = 100, so 101 is the first count refused and
    // 100 the last accepted.
    param->HeadHoleNo = 100;
    param->GroupNo = 2;
    for (const char* typed : {"101", "-1", "abc", ""}) {
        SCOPED_TRACE(typed);
        Open();
        const std::string range = stelmar_test::Refusal(Find<QLineEdit>("featherLines"), "0", "100");
        // A valid change beside the bad one: it must not be saved or applied either, which shows
        // that the refusal covers the whole project.
        Find<QComboBox>("uvLight")->setCurrentIndex(4);
        Find<QLineEdit>("featherLines")->setText(typed);
        // The recorder is shared by all passes, so earlier texts are dropped before the click
        // under test.
        boxes.texts.clear();
        Find<QPushButton>("save")->click();
        EXPECT_EQ(boxes.texts, Lines{range});
        // The refused text stays in the field for the user to correct.
        EXPECT_EQ(Find<QLineEdit>("featherLines")->text(), typed);
        PrintProjectSet::ReleaseInstance();
        const OnePrintSet kept = PrintProjectSet::Instance()->GetProject(1);
        EXPECT_EQ(kept.FeatherLineNum, 40);
        EXPECT_EQ(kept.UVlight, 2);
        EXPECT_NE(param->UvLightDoor, 4);
    }
    Open();
    Find<QLineEdit>("featherLines")->setText("100");
    boxes.texts.clear();
    Find<QPushButton>("save")->click();
    EXPECT_EQ(boxes.texts, Lines{"保存成功"});
    PrintProjectSet::ReleaseInstance();
    EXPECT_EQ(PrintProjectSet::Instance()->GetProject(1).FeatherLineNum, 100);
}

TEST_F(ProjectEditorTest, RemovingTheLastDefaultShowsThePreviousOne) {
    Open();
    auto* project = Find<QComboBox>("project");
    project->setCurrentIndex(2);
    // Makes the last project the default too, so its removal leaves both the selection and the
    // default index past the end. The editor must fall back to index 1.
    PrintProjectSet::Instance()->SetDefaultProject(2);
    Find<QPushButton>("remove")->click();
    EXPECT_EQ(PrintProjectSet::Instance()->GetCount(), 2);
    EXPECT_EQ(project->count(), 2);
    EXPECT_EQ(project->currentText(), "Fine");
    // From here the question is answered with Cancel, so the second click must leave both projects
    // in place.
    boxes.answer = platform::IDCANCEL;
    Find<QPushButton>("remove")->click();
    EXPECT_EQ(PrintProjectSet::Instance()->GetCount(), 2);
}

using WhiteHeadPageTest = PageTest<CWhiteHeadSetup>;

TEST_F(WhiteHeadPageTest, LoadsAndStoresItsKeys) {
    param->IfPrintWhite = 1;
    param->WhiteInkThickness = 3;
    param->WhiteHeadDataSource = 0;
    param->WhiteHeadPrintStyle = 2;
    param->NumOfWhiteInUse = 1;
    param->WhiteShrinkLeft = 2.5;
    param->WhiteShrinkRight = 1;
    param->bCheckALL = 0;
    param->bCheckK = 1;
    param->bCheckLC = 1;
    Open();
    // The density list starts at 1 while its index starts at 0: thickness 3 shows as index 2, and
    // index 7 chosen below is stored as 8.
    EXPECT_EQ(Chosen("density"), 2);
    EXPECT_EQ(Chosen("mode"), 2);
    EXPECT_EQ(Text("shrinkLeft"), "2.5");
    EXPECT_TRUE(Checked("underK"));
    EXPECT_TRUE(Find<QCheckBox>("underLC")->isEnabled());  // 8 colours, 2 white
    Choose("density", 7);
    // Without paired white heads the index is the number of groups itself, so 2 is stored as 2.
    Choose("groups", 2);
    // A shrink below what the store keeps is refused with the range.
    Type("shrinkRight", "-3");
    {
        RecordedBoxes boxes;
        EXPECT_FALSE(sheet->PressOK());
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"“右缩进”：请输入一个从 0 到 99999999 的数字。"});
        EXPECT_DOUBLE_EQ(param->WhiteShrinkRight, 1);
    }
    // Zero is the lower end of the range and is accepted.
    Type("shrinkRight", "0");
    Click("superColor");
    Click("underC");
    Click("white2");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->WhiteInkThickness, 8);
    EXPECT_EQ(param->NumOfWhiteInUse, 2);
    EXPECT_DOUBLE_EQ(param->WhiteShrinkRight, 0);
    EXPECT_EQ(param->WhiteSuperColor, 1);
    EXPECT_EQ(param->bCheckC, 1);
    EXPECT_EQ(param->bCheckLC, 1);
    // White channel 7 (heads 14, 15) off.
    EXPECT_EQ(std::vector<int>(param->IsPrinted.begin() + 12, param->IsPrinted.begin() + 16),
              (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(WhiteHeadPageTest, TheAllBoxIsTranslatedAndTheColourNamesAreNot) {
    const struct {
        const char* module;
        const char* all;
    } cases[] = {{"StResEng_x64.qm", "All"}, {"StResTur_x64.qm", "Tümü"}};
    for (const auto& c : cases) {
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(home.Home() + "/" + c.module)) << c.module;
        Open();
        EXPECT_EQ(Find<QCheckBox>("underAll")->text(), QString::fromUtf8(c.all)) << c.module;
        EXPECT_EQ(Find<QCheckBox>("underLC")->text(), "LC") << c.module;
        // Both are taken down in this order so that the next pass can open a new page under
        // another language, and page is nulled so that no dangling pointer is left.
        sheet.reset();
        delete page;
        page = nullptr;
    }
}

TEST_F(WhiteHeadPageTest, UnderColourBoxesFollowSourceAndAll) {
    param->IfPrintWhite = 1;
    // The total includes the white channels: 6 with 2 white leaves four others, too few for LC.
    param->ColorNo = 6;
    param->WhiteColorNo = 2;
    param->bCheckALL = 0;
    param->bCheckLC = 1;
    // With source 1 the under-colour boxes are disabled; switching to 0 below enables those whose
    // colour exists.
    param->WhiteHeadDataSource = 1;
    Open();
    for (const char* name : {"underAll", "underK", "underLM"}) EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled());
    Choose("dataSource", 0);
    emit Find<QComboBox>("dataSource")->activated(0);
    EXPECT_TRUE(Find<QCheckBox>("underK")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("underLC")->isEnabled());  // six colours
    // "All" ticks the single boxes and locks them, since they no longer have a choice of their
    // own.
    Click("underAll");
    EXPECT_TRUE(Checked("underK"));
    EXPECT_FALSE(Find<QCheckBox>("underK")->isEnabled());
    // Neither the stored bCheckLC of 1 nor "All" ticks a box whose colour is absent.
    EXPECT_FALSE(Checked("underLC"));
}

TEST_F(WhiteHeadPageTest, WcvPairsCountGroupsTwice) {
    param->ColorNo = 12;
    param->WhiteColorNo = 8;
    param->PrintHeadRowWCVMode = 1;
    param->IfPrintWhite = 1;
    param->NumOfWhiteInUse = 4;
    Open();
    // In this mode one group stands for two in the stored number: 4 shows as index 2, and index 1
    // is stored as 2.
    EXPECT_EQ(Chosen("groups"), 2);
    EXPECT_EQ(Find<QCheckBox>("white3")->text(), "3号白色(V)");
    Choose("groups", 1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->NumOfWhiteInUse, 2);
}

TEST_F(WhiteHeadPageTest, TheVarnishDialogKeepsItsGroupsThroughAReload) {
    // The list holds zero-based group indexes while the boxes count from 1, so 0 and 3 are group1
    // and group4.
    param->OilHeadIndexList = {0, 3};
    param->OilInkThickness = 0;
    CVarnishHeadSetup dialog;
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("group1")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("group4")->isChecked());
    // A thickness of 0 shows as the last step used here, index 7, and OK then stores it as 8.
    EXPECT_EQ(dialog.findChild<QComboBox*>("density")->currentIndex(), 7);
    dialog.findChild<QCheckBox*>("group1")->setChecked(false);
    dialog.findChild<QCheckBox*>("group4")->setChecked(false);
    dialog.findChild<QCheckBox*>("group2")->setChecked(true);
    dialog.OnOK();
    // Emptied before loading, so the group found afterwards can only come from the store.
    param->ClearLists();
    param->LoadParam();
    EXPECT_EQ(param->OilHeadIndexList, std::vector<int>{1});
    EXPECT_EQ(param->OilInkThickness, 8);
}

}  // namespace
