/*
 * Exercises the mask preset editor against the real preset set and parameter store. A test fills
 * the dialog's fields or answers its name prompt, calls the button's handler and then looks in
 * three places: the MaskConfigSet, the feathering values in param and the boxes shown.
 * MaskConfigSet is a singleton, so the fixture drops it before and after each test, and tests drop
 * it midway to prove that a change was saved and not just held in memory.
 */
#include "ui/printsettings/CDialogMaskProject.h"

#include <QComboBox>
#include <QLineEdit>

#include "PrintSettingsTestSupport.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;

class MaskEditorTest : public StoreTest {
protected:
    MaskEditorTest() {
        // An instance left from earlier would keep its presets; dropping it makes GetInstance
        // build the set anew.
        MaskConfigSet::DestroyInstance();
        masks = MaskConfigSet::GetInstance();
        // These two set the feather line limit: 180 x 2 / 2 = 180.
        param->HeadHoleNo = 180;
        param->GroupNo = 2;
    }
    ~MaskEditorTest() override { MaskConfigSet::DestroyInstance(); }

    // The prompt answers with the name, or is cancelled without one.
    void Answer(CDialogMaskProject& dialog, const char* name) {
        // The lambda keeps the bare pointer, so the name must outlive the dialog's use of the
        // prompt. It also records the proposed text, which stays empty if the prompt is never
        // called.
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
    // A value to recognise the default preset by, since the dialog will be showing another one.
    second.nBigX = 33;
    masks->SetConfig(1, second);
    masks->SetDefaultIndex(1);
    CDialogMaskProject dialog;
    // Preset 2 is on show while preset 1 is the default, so the 33 in the copy proves that it
    // comes from the default and not from what is shown.
    Presets(dialog)->setCurrentIndex(2);
    dialog.ShowPreset(2, false);
    Answer(dialog, "50% glass");
    dialog.OnAddPreset();
    // The proposal is the number the new preset would have: three exist, so 4.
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
        // Fresh in each round, so a box from one name is not counted for the next.
        RecordedBoxes boxes;
        CDialogMaskProject dialog;
        Answer(dialog, name);
        dialog.OnAddPreset();
        EXPECT_EQ(masks->GetCount(), 3);
        // This compares pointers, not text: the loop holds the very pointer that existing gives,
        // and existing is not changed meanwhile.
        if (name == existing.c_str()) {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{"名称已存在！"});
        }
        if (!name) {
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
}

TEST_F(MaskEditorTest, AFullSetRefusesAnotherPresetWithTheLimitBeforeAskingItsName) {
    OneMaskConfig preset = masks->GetConfig(0);
    for (int i = masks->GetCount(); i < MaskConfigSet::kMostPresets; ++i) {
        // Gives each filler its own name, from p3 up to p255 for the limit of 256.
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
                               "最多保留 256 个预设：请先删除一个再添加。"});
}

TEST_F(MaskEditorTest, SavingMakesThePresetTheDefaultAndAppliesItAsTyped) {
    RecordedBoxes boxes;
    CDialogMaskProject dialog;
    Presets(dialog)->setCurrentIndex(2);
    dialog.ShowPreset(2, false);
    Field(dialog, "featherLine")->setText("180");  // the most: half of 180 nozzles x 2 groups
    Field(dialog, "bigY")->setText("100");
    // The spaces around the number are accepted, and 200 is the top of the noise range.
    Field(dialog, "noise")->setText(" 200 ");
    dialog.findChild<QComboBox*>("featherMode")->setCurrentIndex(1);
    dialog.OnSave();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(masks->GetDefaultIndex(), 2);
    const OneMaskConfig saved = masks->GetConfig(2);
    EXPECT_EQ(saved.nFeatherLine, 180);
    EXPECT_EQ(saved.nBigY, 100);
    EXPECT_EQ(saved.nNiose, 200);
    EXPECT_EQ(param->Feather.FeatherMode, 1);
    EXPECT_EQ(param->Feather.FeatherLinesList.at(1), 180);
    MaskConfigSet::DestroyInstance();
    EXPECT_EQ(MaskConfigSet::GetInstance()->GetConfig(2).nNiose, 200);  // saved
}

// A number the masks cannot take, text or an empty field is refused with the
// field's range before anything is written: the preset, the default preset
// and the store keep what they had, and the field keeps what was typed.
TEST_F(MaskEditorTest, SavingRefusesAFieldBeyondItsRangeWithTheRangeAndWritesNothing) {
    struct Case {
        const char* field;
        const char* typed;
        int min;
        int max;
    };
    // Mostly values one step outside the range, with text and an empty field, which must be
    // refused rather than read as 0.
    const Case cases[] = {
        {"featherLine", "181", 0, 180},
        {"featherLine", "-4", 0, 180},
        {"startPercent", "101", 0, 100},
        {"startPercent", "abc", 0, 100},
        {"addScale", "", 0, 100},
        {"bigX", "-1", 0, 100},
        {"bigY", "250", 0, 100},
        {"noise", "abc", 0, 200},
        {"noise", "201", 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // Taken inside the loop, so each case is compared with the state just before its own save.
        const OneMaskConfig before = masks->GetConfig(2);
        const int linesBefore = param->Feather.FeatherLinesList.at(1);
        RecordedBoxes boxes;
        CDialogMaskProject dialog;
        Presets(dialog)->setCurrentIndex(2);
        dialog.ShowPreset(2, false);
        // A valid change beside the bad field: if the save wrote field by field until it met the
        // bad one, this mode could already have reached the preset.
        dialog.findChild<QComboBox*>("featherMode")->setCurrentIndex(2);
        Field(dialog, c.field)->setText(c.typed);
        dialog.OnSave();
        const std::string told =
            stelmar_test::Refusal(Field(dialog, c.field), QString::number(c.min), QString::number(c.max));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{told});
        // A successful save would have made preset 2 the default.
        EXPECT_EQ(masks->GetDefaultIndex(), 0);
        const OneMaskConfig after = masks->GetConfig(2);
        EXPECT_EQ(after.nFeatherMode, before.nFeatherMode);
        EXPECT_EQ(after.nFeatherLine, before.nFeatherLine);
        EXPECT_EQ(after.nStartPercent, before.nStartPercent);
        EXPECT_EQ(after.nAddScale, before.nAddScale);
        EXPECT_EQ(after.nBigX, before.nBigX);
        EXPECT_EQ(after.nBigY, before.nBigY);
        EXPECT_EQ(after.nNiose, before.nNiose);
        EXPECT_EQ(param->Feather.FeatherLinesList.at(1), linesBefore);
        EXPECT_EQ(Field(dialog, c.field)->text(), c.typed);
        EXPECT_TRUE(platform::qt::FieldBinder::RangeOf(Field(dialog, c.field)).has_value());
    }
}

// The preset in use removed gives way to the operator's own, which the
// store then prints with; one removed before it leaves it in use where it
// now stands.
TEST_F(MaskEditorTest, RemovingKeepsTheOwnPresetAndThePresetInUse) {
    RecordedBoxes boxes;
    boxes.answer = platform::IDOK;
    // Goes in at index 3, behind the three presets the set starts with.
    ASSERT_TRUE(masks->AddConfig(OneMaskConfig{"Fourth", 0, 100, 50, 4, 4, 8, 1, 2, 30, 0}));
    masks->SetDefaultIndex(3);
    masks->ApplyConfig(3);
    CDialogMaskProject dialog;
    Presets(dialog)->setCurrentIndex(1);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 3);
    // Removing index 1 moves Fourth from 3 to 2, and the default index has to follow it; left at 3
    // it would point past the end.
    EXPECT_EQ(masks->GetDefaultIndex(), 2);
    EXPECT_EQ(masks->GetConfig(2).Name, "Fourth");
    // Fourth's value is still the one in the store, so the removal did not apply another preset.
    EXPECT_EQ(param->FeatherBoostMode, 2);

    // The list now stands on the preset in use, so the next removal takes that one.
    ASSERT_EQ(Presets(dialog)->currentIndex(), 2);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
    EXPECT_EQ(masks->GetDefaultIndex(), 0);
    EXPECT_EQ(Presets(dialog)->currentIndex(), 0);
    EXPECT_EQ(param->FeatheringToSave(), nullptr) << "the model's own feathering is back";
    ASSERT_EQ(boxes.texts.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(boxes.texts[0].rfind("删除被选对象\n删除：", 0), 0u);

    // Preset 0 is the operator's own. The removal is refused without a question, which is why the
    // number of boxes stays at 2.
    Presets(dialog)->setCurrentIndex(0);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
    EXPECT_EQ(boxes.texts.size(), 2u);

    // The same removal with the question declined: the preset stays.
    boxes.answer = platform::IDCANCEL;
    Presets(dialog)->setCurrentIndex(1);
    dialog.OnRemovePreset();
    EXPECT_EQ(masks->GetCount(), 2);
}

}  // namespace
