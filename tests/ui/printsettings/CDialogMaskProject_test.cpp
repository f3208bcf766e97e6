#include "ui/printsettings/CDialogMaskProject.h"

#include <QComboBox>
#include <QLineEdit>

#include "PrintSettingsTestSupport.h"
#include "engine/mask/MaskConfigSet.h"

namespace {

using namespace stelmar_test;

class MaskEditorTest : public StoreTest {
protected:
    MaskEditorTest() {
        MaskConfigSet::DestroyInstance();
        masks = MaskConfigSet::GetInstance();
        param->HeadHoleNo = 180;
        param->GroupNo = 2;
    }
    ~MaskEditorTest() override { MaskConfigSet::DestroyInstance(); }

    // The prompt answers with the name, or is cancelled without one.
    void Answer(CDialogMaskProject& dialog, const char* name) {
        dialog.SetNamePrompt([this, name](const QString&, const QString& initial, std::string& out) {
            proposed = initial;
            if (!name) return false;
            out = name;
            return true;
        });
    }
    QComboBox* Presets(CDialogMaskProject& d) { return d.findChild<QComboBox*>("preset"); }
    QLineEdit* Field(CDialogMaskProject& d, const char* n) { return d.findChild<QLineEdit*>(n); }

    MaskConfigSet* masks = nullptr;
    QString proposed;
};

TEST_F(MaskEditorTest, AddingCopiesTheDefaultPresetUnderTheNewName) {
    ASSERT_EQ(masks->GetCount(), 3);
    OneMaskConfig second = masks->GetConfig(1);
    second.nBigX = 33;
    masks->SetConfig(1, second);
    masks->SetDefaultIndex(1);
    CDialogMaskProject dialog;
    Presets(dialog)->setCurrentIndex(2);
    dialog.ShowPreset(2, false);
    Answer(dialog, "50% glass");
    dialog.OnAddPreset();
    EXPECT_EQ(proposed, "4");
    ASSERT_EQ(masks->GetCount(), 4);
    OneMaskConfig added = masks->GetConfig(3);
    EXPECT_EQ(added.Name, "50% glass");
    EXPECT_EQ(added.nBigX, 33);
    EXPECT_EQ(Presets(dialog)->currentIndex(), 3);
    EXPECT_EQ(Presets(dialog)->count(), 4);
    MaskConfigSet::DestroyInstance();
    EXPECT_EQ(MaskConfigSet::GetInstance()->GetCount(), 4);  // saved
}

TEST_F(MaskEditorTest, DuplicateAndUnstorableNamesAndACancelledPromptAddNothing) {
    std::string existing;
    masks->GetConfigName(1, existing);
    for (const char* name : {existing.c_str(), "two\nlines", static_cast<const char*>(nullptr)}) {
        RecordedBoxes boxes;
        CDialogMaskProject dialog;
        Answer(dialog, name);
        dialog.OnAddPreset();
        EXPECT_EQ(masks->GetCount(), 3);
        if (name == existing.c_str()) {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{"Name already exist!"});
        }
        if (!name) {
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
}

TEST_F(MaskEditorTest, AFullSetRefusesAnotherPresetWithTheLimitBeforeAskingItsName) {
    OneMaskConfig preset = masks->GetConfig(0);
    for (int i = masks->GetCount(); i < MaskConfigSet::kMostPresets; ++i) {
        preset.Name = "p" + std::to_string(i);
        ASSERT_TRUE(masks->AddConfig(preset));
    }
    RecordedBoxes boxes;
    CDialogMaskProject dialog;
    Answer(dialog, "one more");
    dialog.OnAddPreset();
    EXPECT_EQ(masks->GetCount(), MaskConfigSet::kMostPresets);
    EXPECT_TRUE(proposed.isEmpty()) << "no name is asked for";
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "At most 256 presets are kept: remove one before adding another."});
}

TEST_F(MaskEditorTest, SavingMakesThePresetTheDefaultAppliesItAndLimitsTheLines) {
    struct Case {
        const char* lines;
        int stored;
    };
    for (const Case& c : {Case{"999", 180}, Case{"-4", 0}, Case{"12", 12}}) {
        CDialogMaskProject dialog;
        Presets(dialog)->setCurrentIndex(2);
        dialog.ShowPreset(2, false);
        Field(dialog, "featherLine")->setText(c.lines);
        Field(dialog, "bigY")->setText("250");  // stored as typed
        Field(dialog, "noise")->setText("abc");
        dialog.findChild<QComboBox*>("featherMode")->setCurrentIndex(1);
        dialog.OnSave();
        EXPECT_EQ(masks->GetDefaultIndex(), 2);
        const OneMaskConfig saved = masks->GetConfig(2);
        EXPECT_EQ(saved.nFeatherLine, c.stored);
        EXPECT_EQ(saved.nBigY, 250);
        EXPECT_EQ(saved.nNiose, 0);
        EXPECT_EQ(param->Feather.FeatherMode, 1);
        EXPECT_EQ(param->Feather.FeatherLinesList.at(1), c.stored);
    }
}

TEST_F(MaskEditorTest, RemovingKeepsTheOwnPresetAndMovesADefaultPastTheEnd) {
    RecordedBoxes boxes;
    boxes.answer = platform::IDOK;
    masks->SetDefaultIndex(2);
    CDialogMaskProject dialog;
    ASSERT_EQ(Presets(dialog)->currentIndex(), 2);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
    EXPECT_EQ(masks->GetDefaultIndex(), 1);
    EXPECT_EQ(Presets(dialog)->currentIndex(), 1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind("删除被选对象\n删除：", 0), 0u);

    Presets(dialog)->setCurrentIndex(0);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
    EXPECT_EQ(boxes.texts.size(), 1u);

    boxes.answer = platform::IDCANCEL;
    Presets(dialog)->setCurrentIndex(1);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
}

}  // namespace
