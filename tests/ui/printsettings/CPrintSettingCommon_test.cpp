#include "ui/printsettings/CPrintSettingCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <fstream>
#include <iterator>

#include "PrintSettingsTestSupport.h"
#include "TestPaths.h"
#include "device/RecordingDevice.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;

// The page in a sheet of its own, shown so that the page makes its controls.
class CommonPageTest : public StoreTest {
protected:
    CommonPageTest() {
        MaskConfigSet::DestroyInstance();
        frame.device = &device;
    }
    ~CommonPageTest() override { MaskConfigSet::DestroyInstance(); }

    void Open() {
        page = new CPrintSettingCommon(&frame);
        page->SetStartPageRecorder([this](int index) { startPage = index; });
        sheet = std::make_unique<platform::qt::PropertySheet>("Setup");
        sheet->AddPage(page);
        frame.setupSheet = sheet.get();
        sheet->show();
        ASSERT_TRUE(page->IsCreated());
    }
    template <typename T>
    T* Find(const char* name) {
        T* control = page->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* name, const QString& text) { Find<QLineEdit>(name)->setText(text); }
    void Choose(const char* name, int index) { Find<QComboBox>(name)->setCurrentIndex(index); }

    RecordingDevice device;
    FakeDialogFrame frame;
    std::unique_ptr<platform::qt::PropertySheet> sheet;
    CPrintSettingCommon* page = nullptr;  // the sheet's child
    int startPage = -1;
};

TEST_F(CommonPageTest, OkStoresTheFlashSettingAndSendsIt) {
    struct Case {
        const char* period;
        int intensity;
        int stored;
        int percent;
    };
    for (const Case& c : {Case{"0", 0, 10, 100}, Case{"1", 9, 10, 10}, Case{"7", 3, 70, 70}}) {
        Open();
        Type("flashPeriod", c.period);
        Choose("flashIntensity", c.intensity);
        device.calls.clear();
        ASSERT_TRUE(sheet->PressOK());
        EXPECT_EQ(param->FlashFrequency, c.stored);
        EXPECT_EQ(param->FlashIntensity, c.intensity);
        ASSERT_EQ(device.calls.size(), 1u);
        EXPECT_EQ(Describe(device.calls[0]),
                  "3048 " + std::to_string(c.stored) + " " + std::to_string(c.percent) + " -1 -1 0");
        EXPECT_EQ(startPage, 0);
    }
}

TEST_F(CommonPageTest, FeatherLinesUpToHalfTheNozzlesOfAllGroupsAreStored) {
    param->HeadHoleNo = 512;
    param->GroupNo = 3;
    for (const int lines : {768, 0, 300}) {
        Open();
        EXPECT_EQ(Find<QLabel>("maxLines")->text(), "(最大:768)");
        ASSERT_EQ(Find<QComboBox>("maskPreset")->currentIndex(), 0);
        Choose("featherMode", 1);
        Type("featherLines", QString::number(lines));
        ASSERT_TRUE(sheet->PressOK());
        EXPECT_EQ(param->Feather.FeatherMode, 1);
        EXPECT_EQ(param->Feather.FeatherLinesList.at(1), lines);
        EXPECT_EQ(MaskConfigSet::GetInstance()->GetConfig(0).nFeatherLine, lines);
    }
}

// A number typed beyond what its key keeps (feather lines: half the nozzles
// of all groups), text or an empty field is refused with the range: the page
// stays open, nothing is stored or sent and the field keeps what was typed.
TEST_F(CommonPageTest, ANumberBeyondItsRangeIsRefusedWithTheRangeAndNothingIsStoredOrSent) {
    param->HeadHoleNo = 512;
    param->GroupNo = 3;
    param->FlashFrequency = 40;
    param->PurgeFrequency = 5;
    param->PurgeAlternation = 3;
    param->PrinterSeries = "KQ";
    struct Case {
        const char* field;
        const char* typed;
        const char* min;
        const char* max;
    };
    const Case cases[] = {
        {"featherLines", "900", "0", "768"},    {"featherLines", "-5", "0", "768"},
        {"featherLines", "abc", "0", "768"},    {"flashPeriod", "-3", "0", "9999999"},
        {"flashPeriod", "10000000", "0", "9999999"}, {"flashPeriod", "", "0", "9999999"},
        {"flashInterval", "-1", "0", "99999999"}, {"purgeFrequency", "0", "1", "99"},
        {"purgeFrequency", "100", "1", "99"},
        // The cleaning interval (enabled on the KQ models only) keeps to its
        // flash twin's range.
        {"purgeInterval", "-1", "0", "99999999"},  {"purgeInterval", "100000000", "0", "99999999"},
        {"purgeInterval", "abc", "0", "99999999"}, {"purgeInterval", "", "0", "99999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Open();
        const std::vector<int> linesBefore = param->Feather.FeatherLinesList;
        const int presetLinesBefore = MaskConfigSet::GetInstance()->GetConfig(0).nFeatherLine;
        Choose("featherMode", 1);
        Type(c.field, c.typed);
        device.calls.clear();
        RecordedBoxes boxes;
        EXPECT_FALSE(sheet->PressOK());
        EXPECT_EQ(boxes.texts, std::vector<std::string>{stelmar_test::Refusal(
                                   page->findChild<QLineEdit*>(c.field), c.min, c.max)});
        EXPECT_TRUE(device.calls.empty());
        EXPECT_EQ(param->FlashFrequency, 40);
        EXPECT_EQ(param->PurgeFrequency, 5);
        EXPECT_EQ(param->PurgeAlternation, 3);
        EXPECT_EQ(param->Feather.FeatherLinesList, linesBefore);
        EXPECT_EQ(MaskConfigSet::GetInstance()->GetConfig(0).nFeatherLine, presetLinesBefore);
        EXPECT_EQ(Find<QLineEdit>(c.field)->text(), c.typed);
    }
}

TEST_F(CommonPageTest, CoverCountsFollowTheWhiteCheck) {
    struct Case {
        int white;
        bool check;
        int pass, color, whiteCount, flag;
    };
    for (const Case& c : {Case{2, true, 4, 2, 4, 1}, Case{2, false, 2, 2, 4, 0},
                          Case{0, false, 2, 2, 2, 0}}) {
        param->WhiteColorNo = c.white;
        param->PassCoverNumForColor = param->PassCoverNumForWhite = param->PassCoverNum = 1;
        param->IfUsePassCoverForWhite = 0;
        Open();
        EXPECT_EQ(Find<QCheckBox>("whiteCover")->isEnabled(), c.white != 0);
        Choose("coverCount", 1);
        if (c.white) {
            Find<QCheckBox>("whiteCover")->setChecked(c.check);
            page->OnWhiteCoverCheck();
            EXPECT_EQ(Find<QComboBox>("whiteCoverCount")->isEnabled(), c.check);
            Choose("whiteCoverCount", 3);
        }
        ASSERT_TRUE(sheet->PressOK());
        EXPECT_EQ(param->PassCoverNum, c.pass);
        EXPECT_EQ(param->PassCoverNumForColor, c.color);
        EXPECT_EQ(param->PassCoverNumForWhite, c.whiteCount);
        EXPECT_EQ(param->IfUsePassCoverForWhite, c.flag);
    }
}

TEST_F(CommonPageTest, APresetOtherThanTheOwnRulesTheFeatherControls) {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    ASSERT_GE(masks->GetCount(), 3);
    OneMaskConfig second = masks->GetConfig(2);
    second.nFeatherMode = 2;
    second.nFeatherBoost = 3;
    second.nFeatherLine = 6;
    second.nSCMode = 1;
    masks->SetConfig(2, second);
    const OneMaskConfig own = masks->GetConfig(0);
    Open();
    Choose("maskPreset", 2);
    page->OnMaskPresetChange();
    EXPECT_EQ(masks->GetDefaultIndex(), 2);
    EXPECT_FALSE(Find<QComboBox>("featherMode")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("featherLines")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("featherMode")->currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>("featherLines")->text(), "6");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->Feather.FeatherMode, 2);
    EXPECT_EQ(param->FeatherBoostMode, 3);
    EXPECT_EQ(param->SolidColorMode, 1);
    EXPECT_EQ(masks->GetConfig(0), own);
}

// The operator's own preset shows the model's own feather mode; one the
// list has no item for (here put into the store as no file gives it) stands
// without a selection, and an OK for another field stores none.
TEST_F(CommonPageTest, AFeatherModeWithoutAnItemIsStoredAsNone) {
    MaskConfigSet::GetInstance();
    param->Feather.FeatherMode = 3;
    Open();
    EXPECT_EQ(Find<QComboBox>("featherMode")->currentIndex(), -1);
    Find<QComboBox>("coverCount")->setCurrentIndex(Find<QComboBox>("coverCount")->currentIndex() + 1);
    ASSERT_TRUE(sheet->PressOK());  // the page stores, changed elsewhere
    EXPECT_EQ(param->Feather.FeatherMode, 0);
}

// A print mode sets the resolution and the pass too. One whose entry names
// no listed resolution prints nothing and is not offered; a store that
// holds it keeps it and the resolution and pass it had.
TEST_F(CommonPageTest, APrintModeSetsResolutionAndPassAndOneWhoseEntryIsBrokenIsNotOffered) {
    param->PrintTypeDisplayList = {"a", "b", "c"};
    param->PrintTypeParamList = {"0,1,0", "1,2,0", "7,3,0"};
    param->ResolutionList = {"400*400", "600*900"};
    param->PrinterResolution = 100;
    Open();
    EXPECT_EQ(Find<QComboBox>("printMode")->count(), 2);
    Choose("printMode", 1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->PrintTypeID, 1);
    EXPECT_EQ(param->Resolution, 1);
    EXPECT_EQ(param->PassID, 2);
    EXPECT_EQ(param->ResolutionX, 600);
    EXPECT_EQ(param->ResolutionY, 900);
    param->PrintTypeID = 2;  // resolution 7 is not listed
    Open();
    EXPECT_EQ(Find<QComboBox>("printMode")->currentIndex(), -1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->PrintTypeID, 2);
    EXPECT_EQ(param->Resolution, 1);
    EXPECT_EQ(param->PassID, 2);
}

// The two-card Ricoh model's heads lay 1200 lines an inch: its first print
// mode names 600, which Print refuses. The page offers only the other modes;
// a choice stores the mode it names, whatever was left out before it. A
// store whose mode is not offered shows none, and OK keeps it.
TEST_F(CommonPageTest, OnlyTheModesTheHeadsLayAreOfferedAndAChoiceStoresItsOwnMode) {
    param->PrinterResolution = 1200;
    param->ResolutionList = {"600*600", "600*1200", "900*1200", "1200*1200", "1200*2400"};
    param->PrintTypeDisplayList = {"600x600 2PASS 生产", "600x1200 3PASS 标准", "900x1200 4PASS 精细",
                                   "1200x1200 6PASS 高精", "1200x2400 4PASS 超精"};
    param->PrintTypeParamList = {"0,1,0", "1,2,0", "2,3,0", "3,4,0", "4,3,0"};
    param->PassList = {"1", "2", "3", "4", "6", "8"};
    param->PrintTypeID = 3;
    Open();
    QComboBox* modes = Find<QComboBox>("printMode");
    QStringList offered;
    for (int i = 0; i < modes->count(); ++i) offered << modes->itemText(i);
    EXPECT_EQ(offered, (QStringList{"600x1200 3PASS 标准", "900x1200 4PASS 精细", "1200x1200 6PASS 高精",
                                    "1200x2400 4PASS 超精"}));
    EXPECT_EQ(modes->currentText(), "1200x1200 6PASS 高精");
    Choose("printMode", 1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->PrintTypeID, 2);
    EXPECT_EQ(param->ResolutionX, 900);
    EXPECT_EQ(param->ResolutionY, 1200);

    param->PrintTypeID = 0;
    Open();
    EXPECT_EQ(Find<QComboBox>("printMode")->currentIndex(), -1);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->PrintTypeID, 0);
}

// The model's Chinese list values show in the language in use; what is
// stored is the index of the choice, the model's list stays as it was.
TEST_F(CommonPageTest, ListValuesShowInTheLanguageInUseAndStoreTheChoicesIndex) {
    param->DirectionList = {"双向", "单向"};
    param->SpeedDisplayList = {"高速", "标准"};
    param->PrintTypeDisplayList = {"720x720 3PASS 标准"};
    param->PrintTypeParamList = {"0,0,0"};
    const struct {
        const char* module;
        const char* unidirectional;
        const char* standard;
        const char* mode;
    } cases[] = {
        {"", "单向", "标准", "720x720 3PASS 标准"},
        {"StResEng_x64.qm", "Unidirectional", "Standard", "720x720 3PASS Standard"},
        {"StResTur_x64.qm", "Tek yönlü", "Standart", "720x720 3PASS Standart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(home.Home() + "/" + c.module));
        }
        param->Direction = 0;
        param->Speed = 0;
        Open();
        EXPECT_EQ(Find<QComboBox>("direction")->itemText(1), c.unidirectional);
        EXPECT_EQ(Find<QComboBox>("speed")->itemText(1), c.standard);
        EXPECT_EQ(Find<QComboBox>("printMode")->itemText(0), c.mode);
        Choose("direction", 1);
        Choose("speed", 1);
        ASSERT_TRUE(sheet->PressOK());
        EXPECT_EQ(param->Direction, 1);
        EXPECT_EQ(param->Speed, 1);
        EXPECT_EQ(param->DirectionList[1], "单向");
    }
}

TEST_F(CommonPageTest, AFieldThatIsNoNumberKeepsTheSheetOpen) {
    RecordedBoxes boxes;
    param->FlashAlternation = 3;
    Open();
    Type("flashInterval", "x1");
    EXPECT_FALSE(sheet->PressOK());
    EXPECT_EQ(param->FlashAlternation, 3);
    EXPECT_FALSE(boxes.texts.empty());
}

// Cancel reads nothing the operator typed: a value OK would refuse brings up
// no box, the sheet closes at once and nothing is stored.
TEST_F(CommonPageTest, CancelWithAValueOkWouldRefuseClosesAtOnceStoringNothing) {
    RecordedBoxes boxes;
    param->FlashAlternation = 3;
    Open();
    Type("flashInterval", "2,5");
    sheet->CancelButton()->click();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(param->FlashAlternation, 3);
    EXPECT_FALSE(sheet->AnyPageStored());
}

std::string FileText(const std::string& name) {
    std::ifstream in(platform::ProgramPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The presets are shared by the models of the program folder: the
// operator's own preset written under a model of more nozzles (500 lines,
// more than this model's 256, another mode) shows this model's own
// feathering, and an OK after a change of the flash period alone leaves the
// feathering and the presets as they were.
TEST_F(CommonPageTest, TheOwnPresetShowsTheModelsFeatheringAndAnOkForAnotherFieldLeavesIt) {
    {
        MaskConfigSet* other = MaskConfigSet::GetInstance();
        OneMaskConfig own = other->GetConfig(0);
        own.nFeatherMode = 2;
        own.nFeatherLine = 500;
        ASSERT_TRUE(other->SetAtGrow(0, own));
        ASSERT_TRUE(other->SaveAll());
        MaskConfigSet::DestroyInstance();
    }
    const std::string presets = FileText("MaskDatas.ini");
    param->HeadHoleNo = 256;
    param->GroupNo = 2;
    param->Feather.FeatherMode = 1;
    param->Feather.FeatherLinesList = {0, 128, 128};
    param->FlashFrequency = 40;
    Open();
    EXPECT_EQ(Find<QComboBox>("featherMode")->currentIndex(), 1);
    EXPECT_EQ(Find<QLineEdit>("featherLines")->text(), "128");
    Type("flashPeriod", "5");
    RecordedBoxes boxes;
    ASSERT_TRUE(sheet->PressOK()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
    EXPECT_EQ(param->FlashFrequency, 50);
    EXPECT_EQ(param->Feather.FeatherMode, 1);
    EXPECT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 128, 128}));
    EXPECT_EQ(FileText("MaskDatas.ini"), presets);

    // Changed on the page, the feathering goes into the operator's own preset
    // and is the model's: every mode's lines (entry 0, of no feathering, stays 0).
    Open();
    Type("featherLines", "100");
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->Feather.FeatherLinesList, (std::vector<int>{0, 100, 100}));
    EXPECT_EQ(MaskConfigSet::GetInstance()->GetConfig(0).nFeatherLine, 100);
    EXPECT_NE(FileText("MaskDatas.ini"), presets);
}

// A damaged preset file is told when the page first reads the presets, in
// the language in use, with the file's path and the numbers it holds.
TEST_F(CommonPageTest, WhatThePresetFileCannotGiveIsToldInTheLanguageInUse) {
    const std::string path = platform::ProgramPath("MaskDatas.ini");
    const struct {
        const char* keys;
        std::string chinese, english, turkish;
    } cases[] = {
        {"TotalMaskNum=5\r\nName0=a\r\nnBigX3=4\r\n",
         "“" + path + "”已被忽略：其中有预设3的键，却没有预设1。使用内置预设。",
         "\"" + path + "\" is ignored: it has keys of preset 3 but none of preset 1. The built-in presets are used.",
         "\"" + path + "\" yok sayıldı: 3 numaralı ön ayarın anahtarları var ama 1 numaralı ön ayar yok. "
         "Yerleşik ön ayarlar kullanılıyor."},
        {"TotalMaskNum=5\r\nName0=a\r\nName1=b\r\nName2=c\r\n",
         "“" + path + "”：TotalMaskNum=5，但文件中只有预设0到2；其余2个未读取。",
         "\"" + path + "\": TotalMaskNum=5, but the file holds presets 0 to 2 only; the other 2 are not read.",
         "\"" + path + "\": TotalMaskNum=5, ancak dosyada yalnızca 0 ile 2 arasındaki ön ayarlar var; diğer 2 ön ayar "
         "okunmadı."},
    };
    for (const auto& c : cases) {
        const struct {
            const char* module;  // none: the built-in Chinese
            const std::string& box;
        } languages[] = {{"", c.chinese}, {"StResEng_x64.qm", c.english}, {"StResTur_x64.qm", c.turkish}};
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(c.keys) + " " + l.module);
            platform::qt::LanguageModule language;
            if (*l.module != '\0') {
                ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + l.module));
            }
            std::ofstream(path, std::ios::binary) << "[SetMask]\r\n" << c.keys;
            MaskConfigSet::DestroyInstance();
            RecordedBoxes boxes;
            Open();
            EXPECT_EQ(boxes.texts, std::vector<std::string>{l.box});
            sheet.reset();
        }
    }
}

TEST_F(CommonPageTest, TheMouseWheelNeverSwitchesThePrinter) {
    Open();
    auto* printer = Find<QComboBox>("printer");
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    const int before = printer->currentIndex();
    QCoreApplication::sendEvent(printer, &wheel);
    EXPECT_EQ(printer->currentIndex(), before);
}

class PrinterSwitchTest : public CommonPageTest {
protected:
    PrinterSwitchTest() { param = SelectTwoPrinterFile(); }
};

TEST_F(PrinterSwitchTest, ASwitchReloadsTheStoreMovesTheWhitePageAndCancelUndoesIt) {
    platform::qt::PropertyPage white("白色喷头设置");
    Open();
    page->SetWhiteHeadPage(&white);
    sheet->AddPage(&white);
    ASSERT_EQ(param->WhiteColorNo, 2);
    Choose("printer", 1);
    page->OnPrinterChange(1);
    EXPECT_EQ(param->Printer, 1);
    EXPECT_EQ(param->WhiteColorNo, 0);
    EXPECT_EQ(param->OutputInterface, "UV_USB");
    EXPECT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(platform::ReadIniValue(platform::ProgramPath("stelmar.ini"), "SYSTEM", "Printer"), "1");

    Choose("printer", 0);
    page->OnPrinterChange(0);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    Choose("printer", 1);
    page->OnPrinterChange(1);
    sheet->PressCancel();
    EXPECT_EQ(param->Printer, 0);
    EXPECT_EQ(param->WhiteColorNo, 2);
    EXPECT_EQ(platform::ReadIniValue(platform::ProgramPath("stelmar.ini"), "SYSTEM", "Printer"), "0");
}

TEST_F(PrinterSwitchTest, AnAppliedSwitchStaysOnCancel) {
    Open();
    Choose("printer", 1);
    page->OnPrinterChange(1);
    ASSERT_TRUE(sheet->PressApply());
    sheet->PressCancel();
    EXPECT_EQ(param->Printer, 1);
}

}  // namespace
