// On every sample model the roads of the table to the places that set the
// feathering are taken one after another on one program, and after each the
// pages are compared with a print.

#include "FeatheringPrintedFixture.h"

namespace {

using namespace feathering_printed;

class FeatheringPrintedSweep : public FeatheringPrinted, public ::testing::WithParamInterface<std::string> {};

// Every road of the table, in turn on one program; each ends with the pages
// compared with a print.
TEST_P(FeatheringPrintedSweep, AfterEachRoadTheNextPrintIsWhatThePagesShow) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    std::set<Road> driven;
    auto after = [&](Road road, const std::string& what) {
        driven.insert(road);
        ExpectPagesPrinted(what);
    };
    after(Road::Start, "start");

    const int presets = Combo("maskPreset")->count();
    ASSERT_GE(presets, 3);
    for (int i = 1; i < presets; ++i) {
        Pick(Combo("maskPreset"), i);
        after(Road::PanePreset, "preset " + std::to_string(i) + " chosen");
    }
    Pick(Combo("maskPreset"), 0);
    after(Road::PanePreset, "the own preset chosen again");

    const int mode = PagesShow().mode == 1 ? 2 : 1;
    Pick(Combo("featherMode"), mode);
    after(Road::PaneFeather, "feather mode " + std::to_string(mode) + " chosen");

    // A project under the no-feathering preset, one under the first preset,
    // one without feathering under a feathering preset.
    const int most = param->MaxFeatherLines();
    Pick(Combo("maskPreset"), 1);
    ASSERT_NO_FATAL_FAILURE(ChooseProject("half", 1, most / 2));
    after(Road::PaneProject, "a project of half the lines under no feathering");
    ASSERT_NO_FATAL_FAILURE(ChooseProject("quarter", 2, most / 4));
    after(Road::PaneProject, "a wave project of a quarter under the own preset");
    Pick(Combo("maskPreset"), 2);
    ASSERT_NO_FATAL_FAILURE(ChooseProject("plain", 0, 0));
    after(Road::PaneProject, "a project without feathering under a feathering preset");
    Pick(Combo("maskPreset"), 1);
    ASSERT_NO_FATAL_FAILURE(ChooseProject("more", 1, most + 100));
    after(Road::PaneProject, "a project of more lines than the heads hold");

    // The project editor: the project chosen last, saved with feathering
    // under the no-feathering preset, and without.
    Pick(Combo("maskPreset"), 1);
    SaveInProjectEditor(true, most / 3);
    after(Road::ProjectEditor, "a project saved with a third of the lines under no feathering");
    Pick(Combo("maskPreset"), 2);
    SaveInProjectEditor(false, 0);
    after(Road::ProjectEditor, "a project saved without feathering under a feathering preset");

    // The Setup sheet: a preset chosen on its page, then the own preset's
    // lines typed.
    OnCommonPageThenOk([](QWidget& page) { Pick(page.findChild<QComboBox*>("maskPreset"), 1); });
    after(Road::SheetPreset, "the no-feathering preset chosen on the sheet");
    OnCommonPageThenOk([&](QWidget& page) {
        Pick(page.findChild<QComboBox*>("maskPreset"), 0);
        Pick(page.findChild<QComboBox*>("featherMode"), 1);
        page.findChild<QLineEdit*>("featherLines")->setText(QString::number(most / 5));
    });
    after(Road::SheetOk, "the own preset's lines typed on the sheet");

    // The mask preset editor: the preset of a block pattern saved with wave
    // feathering, then the no-feathering preset, in use, removed (the own
    // preset takes its place).
    InMaskEditor([](CDialogMaskProject& editor) {
        Pick(editor.findChild<QComboBox*>("preset"), 2);
        Pick(editor.findChild<QComboBox*>("featherMode"), 2);
        editor.findChild<QPushButton*>("save")->click();
    });
    after(Road::MaskEditor, "a preset saved with wave feathering in the editor");
    Pick(Combo("maskPreset"), 1);
    InMaskEditor([](CDialogMaskProject& editor) {
        Pick(editor.findChild<QComboBox*>("preset"), 1);
        editor.findChild<QPushButton*>("remove")->click();
    });
    after(Road::MaskEditor, "the preset in use removed in the editor");

    // A layered print whose layer feathers otherwise than the preset in
    // use, under a preset of the file and under the own preset.
    Pick(Combo("maskPreset"), 1);
    LayeredPrint(PagesShow().mode == 1 ? 2 : 1, most / 2);
    after(Road::LayeredPrint, "a layered print of a feathered layer under a preset of the file");
    Pick(Combo("maskPreset"), 0);
    LayeredPrint(PagesShow().mode == 0 ? 1 : 0, most / 3);
    after(Road::LayeredPrint, "a layered print of another feathering under the own preset");

    // Every road of the table was taken.
    for (const SetterRow& row : kSetters) EXPECT_TRUE(driven.count(row.road)) << row.site;
}

INSTANTIATE_TEST_SUITE_P(Models, FeatheringPrintedSweep, ::testing::ValuesIn(SampleModelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return ModelName(info.param);
                         });

}  // namespace
