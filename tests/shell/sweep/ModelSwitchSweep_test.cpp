// The print "Setup" sheet's OK stores what the operator changed and nothing
// else, on every sample model as shipped and on each one started after
// another in the same program folder, as an operator tries the sample
// models: the mask presets ("MaskDatas.ini") are shared by the models of the
// folder, the feather settings are each model's own. Started on a model after
// an OK under another (which put that model's feathering into the operator's
// own preset), the common page shows this model's own feathering, and
// changing only the flash period then OK changes that one key of the model
// file and leaves the presets as they were.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QuerySites.h"
#include "config/CGlobalParam.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"
#include "ui/machine/CSystemSettingBasic.h"
#include "ui/printsettings/CDialogMaskProject.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/CPrintSetupPro.h"
#include "ui/printsettings/PrintProjectSet.h"

namespace {

using namespace dialog_sweep;
using sample_model_test::ModelName;
using sample_model_test::SampleModelFiles;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What changed between two images of the program folder, key by key: "file:
// key" for a line of "key=value" that differs, "file" for a file added,
// removed or of another length.
std::set<std::string> ChangedKeys(const FolderImage& before, const FolderImage& after) {
    std::set<std::string> changed;
    std::set<std::string> paths;
    for (const auto& [path, bytes] : before) paths.insert(path);
    for (const auto& [path, bytes] : after) paths.insert(path);
    for (const std::string& path : paths) {
        const auto a = before.find(path), b = after.find(path);
        if (a == before.end() || b == after.end()) {
            changed.insert(path);
            continue;
        }
        if (a->second == b->second) continue;
        const std::vector<std::string> x = Lines(a->second), y = Lines(b->second);
        if (x.size() != y.size()) {
            changed.insert(path);
            continue;
        }
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) changed.insert(path + ": " + x[i].substr(0, x[i].find('=')));
    }
    return changed;
}

std::string Listed(const std::set<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "  " + item + "\n";
    return text;
}

// A key's value in the model file as the folder holds it.
std::string FileValue(const FolderImage& folder, const std::string& model, const std::string& key) {
    const auto file = folder.find("cfg/" + model);
    if (file == folder.end()) return std::string();
    for (const std::string& line : Lines(file->second))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return std::string();
}

// The feather lines the model file holds for its feather mode, as the page
// shows them (0 without feathering).
std::string OwnFeatherLines(const FolderImage& folder, const std::string& model) {
    const int mode = std::stoi(FileValue(folder, model, "FeatherMode"));
    std::vector<std::string> lines;
    std::istringstream in(FileValue(folder, model, "FeatherLinesList"));
    for (std::string item; std::getline(in, item, ',');) lines.push_back(item);
    return mode > 0 && mode < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(mode)] : "0";
}

// Opens the print "Setup" sheet and acts on its common page; the act closes
// the sheet (OK) or leaves it to be closed with its close box.
bool OnCommonPage(SweepProgram& program, const std::function<void(Surface&, CPrintSettingCommon&)>& act) {
    bool found = false;
    for (const Opener& opener : Openers(program.Frame())) {
        if (opener.family != "PrintSettings") continue;
        Visit(program, opener, [&](Surface& surface) {
            auto* page = qobject_cast<CPrintSettingCommon*>(surface.root);
            if (!page || found) return;
            found = true;
            act(surface, *page);
        });
        if (found) return true;
    }
    return false;
}

// A number one up of what the field shows (one down at the top of its range).
QString OneOn(QLineEdit* field) {
    const int shown = field->text().toInt();
    const auto range = platform::qt::FieldBinder::RangeOf(field);
    return QString::number(range && !range->Holds(shown + 1) ? shown - 1 : shown + 1);
}

// Changes the flash period alone and presses OK; what the folder changed, and
// the boxes shown.
struct Press {
    std::set<std::string> changed;
    std::vector<std::string> boxes;
    bool closed = false;
    std::string featherShown;  // the page's feather lines before the change
    int featherModeShown = -1;
};

Press FlashPeriodAlone(SweepProgram& program) {
    Press press;
    const FolderImage before = program.Folder();
    program.ClearBoxes();
    const bool found = OnCommonPage(program, [&](Surface& surface, CPrintSettingCommon& page) {
        press.featherShown = page.findChild<QLineEdit*>("featherLines")->text().toStdString();
        press.featherModeShown = page.findChild<QComboBox*>("featherMode")->currentIndex();
        QLineEdit* period = page.findChild<QLineEdit*>("flashPeriod");
        TypeText(period, OneOn(period));
        surface.sheet->OkButton()->click();
        press.closed = !surface.IsOpen();
    });
    EXPECT_TRUE(found) << "no common page";
    press.changed = ChangedKeys(before, program.Folder());
    press.boxes = program.Boxes();
    return press;
}

// The operator's own feathering changed on the page and OK: it goes into
// the shared preset. The lines typed differ from those shown and from those
// the preset holds (left there by the model before, which may show as many).
void ChangeFeathering(SweepProgram& program) {
    const FolderImage before = program.Folder();
    const bool found = OnCommonPage(program, [&](Surface& surface, CPrintSettingCommon& page) {
        QLineEdit* lines = page.findChild<QLineEdit*>("featherLines");
        const int shown = lines->text().toInt();
        const int held = MaskConfigSet::GetInstance()->GetConfig(0).nFeatherLine;
        int typed = shown > 0 ? shown - 1 : shown + 1;
        if (typed == held) typed = shown > 1 ? shown - 2 : shown + 2;
        TypeText(lines, QString::number(typed));
        surface.sheet->OkButton()->click();
    });
    ASSERT_TRUE(found);
    const std::set<std::string> changed = ChangedKeys(before, program.Folder());
    ASSERT_TRUE(std::any_of(changed.begin(), changed.end(),
                            [](const std::string& item) { return item.rfind("MaskDatas.ini", 0) == 0; }))
        << "the preset was not written";
}

class ModelAloneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ModelAloneTest, OkAfterTheFlashPeriodAloneChangesThatKeyAlone) {
    SweepProgram program;
    std::string why;
    ASSERT_TRUE(program.Start(GetParam(), &why)) << why;
    const Press press = FlashPeriodAlone(program);
    EXPECT_TRUE(press.closed) << Join(press.boxes);
    EXPECT_EQ(Listed(press.changed), Listed({"cfg/" + GetParam() + ": FlashFrequency"}));
}

INSTANTIATE_TEST_SUITE_P(SampleModels, ModelAloneTest, ::testing::ValuesIn(SampleModelFiles()),
                         [](const auto& info) { return ModelName(info.param); });

TEST(ModelAfterModel, EachModelShowsItsOwnFeatheringAndAnOkForAnotherFieldStoresThatAlone) {
    const std::vector<std::string> models = SampleModelFiles();
    ASSERT_GE(models.size(), 2u);
    SweepProgram program;
    std::string why;
    ASSERT_TRUE(program.Start(models[0], &why)) << why;
    ASSERT_NO_FATAL_FAILURE(ChangeFeathering(program));
    for (std::size_t i = 1; i <= models.size(); ++i) {
        const std::string& previous = models[i - 1];
        const std::string& model = models[i % models.size()];
        SCOPED_TRACE(model + " started after an OK under " + previous);
        program.Stop();
        ASSERT_TRUE(program.Start(model, &why)) << why;
        const FolderImage shipped = program.Folder();
        const Press press = FlashPeriodAlone(program);
        EXPECT_EQ(press.featherShown, OwnFeatherLines(shipped, model));
        EXPECT_EQ(std::to_string(press.featherModeShown), FileValue(shipped, model, "FeatherMode"));
        EXPECT_TRUE(press.closed) << Join(press.boxes);
        EXPECT_EQ(Listed(press.changed), Listed({"cfg/" + model + ": FlashFrequency"}));
        ASSERT_NO_FATAL_FAILURE(ChangeFeathering(program));
    }
}

// ---- the first mask preset on every road ------------------------------------------

// The shared presets as another model left them: the operator's own preset
// with that model's feathering (mode 2, boost 1, 7 lines, solid colour 1),
// which no sample model holds as its own; the preset in use as given.
void WriteSharedPresets(int inUse) {
    std::ofstream file(platform::ProgramPath("MaskDatas.ini"), std::ios::binary | std::ios::trunc);
    file << "[SetMask]\r\nTotalMaskNum=3\r\nDefaultMaskNum=" << inUse << "\r\n";
    const char* presets[3][11] = {
        {"default__________99999999999991", "0", "100", "50", "4", "4", "8", "2", "1", "7", "1"},
        {"default__________99999999999992", "0", "100", "50", "0", "0", "8", "0", "0", "0", "0"},
        {"default__________99999999999993", "5", "95", "50", "4", "4", "8", "1", "1", "9", "0"},
    };
    const char* keys[] = {"nMaskKind", "nStartPercent", "nAddScale", "nBigX", "nBigY", "nNiose",
                          "nFeatherMode", "nFeatherBoost", "nFeatherLine", "nSCMode"};
    for (int i = 0; i < 3; ++i) {
        file << "Name" << i << "=" << presets[i][0] << "\r\n";
        for (int k = 0; k < 10; ++k) file << keys[k] << i << "=" << presets[i][k + 1] << "\r\n";
    }
}

// The feathering keys of a model file as the folder holds them.
std::string FileFeathering(const FolderImage& folder, const std::string& model) {
    return "FeatherMode=" + FileValue(folder, model, "FeatherMode") +
           " FeatherBoostMode=" + FileValue(folder, model, "FeatherBoostMode") +
           " FeatherLinesList=" + FileValue(folder, model, "FeatherLinesList") +
           " SolidColorMode=" + FileValue(folder, model, "SolidColorMode");
}

// The feathering the store prints with, in the same form (the lines as the
// file writes them: entries 1 and 2).
std::string WorkingFeathering() {
    const CGlobalParam& store = *CGlobalParam::GetInstance();
    const std::vector<int>& lines = store.Feather.FeatherLinesList;
    const auto entry = [&lines](std::size_t i) { return i < lines.size() ? std::to_string(lines[i]) : "0"; };
    return "FeatherMode=" + std::to_string(store.Feather.FeatherMode) +
           " FeatherBoostMode=" + std::to_string(store.FeatherBoostMode) + " FeatherLinesList=0," +
           entry(1) + "," + entry(2) + " SolidColorMode=" + std::to_string(store.SolidColorMode);
}

// What the preset in use makes of this model's feathering, as WorkingFeathering
// gives it (the lines of the mode it sets; the model's own for the first).
std::string PresetFeathering(const FolderImage& folder, const std::string& model) {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    const int inUse = masks->GetDefaultIndex();
    if (inUse == 0) return FileFeathering(folder, model);
    const OneMaskConfig preset = masks->ShownConfig(inUse);
    const std::string lines = std::to_string(preset.nFeatherLine);
    return "FeatherMode=" + std::to_string(preset.nFeatherMode) +
           " FeatherBoostMode=" + std::to_string(preset.nFeatherBoost) + " FeatherLinesList=0," + lines + "," +
           lines + " SolidColorMode=" + std::to_string(preset.nSCMode);
}

// The window's print setup pane (the one with the mask presets).
CPrintSetupPro* SetupPane(SweepProgram& program) {
    for (QWidget* pane : Panes(program.Frame())) {
        if (auto* pro = qobject_cast<CPrintSetupPro*>(pane)) return pro;
        if (auto* pro = pane->findChild<CPrintSetupPro*>()) return pro;
    }
    return nullptr;
}

// Chooses an entry of a list as the operator does.
void Choose(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Opens the mask preset editor from the common page (past the service
// password) and acts in it; the editor and the sheet are closed by their
// close boxes afterwards.
void InPresetEditor(SweepProgram& program, const std::function<void(CDialogMaskProject&)>& act) {
    bool reached = false;
    const bool found = OnCommonPage(program, [&](Surface&, CPrintSettingCommon& page) {
        VisitOpened([&page] { page.findChild<QPushButton*>("editPresets")->click(); }, "preset editor",
                    [&](Surface& editor) {
                        auto* dialog = qobject_cast<CDialogMaskProject*>(editor.root);
                        if (!dialog || reached) return;
                        reached = true;
                        act(*dialog);
                    });
    });
    ASSERT_TRUE(found && reached) << "the preset editor was not reached from the common page";
}

// The road the operator takes to make or save a preset choice, and where it
// goes in the code (the sites the scan finds). The model's feathering keys
// change only on the road that changes feathering.
struct PresetRoad {
    const char* name;
    int inUse;  // the preset in use at the start
    std::set<std::string> sites;
    std::function<void(SweepProgram&)> run;
    bool changesFeathering = false;
};

constexpr char kCommonStore[] = "ui/printsettings/CPrintSettingCommonStore.cpp:CPrintSettingCommon::";
constexpr char kPane[] = "ui/printsettings/CPrintSetupPro.cpp:CPrintSetupPro::";
constexpr char kEditor[] = "ui/printsettings/CDialogMaskProject.cpp:CDialogMaskProject::";
constexpr char kSet[] = "engine/mask/MaskConfigSet.cpp:MaskConfigSet::";

std::string At(const char* file, const char* function) { return std::string(file) + function; }

const std::vector<PresetRoad>& PresetRoads() {
    static const std::vector<PresetRoad> roads = {
        {"StartOnTheFirst", 0, {At(kSet, "GetInstance")}, [](SweepProgram&) {}},
        // The sheet's OK after it reads the store again: the preset in use
        // rules the model loaded again.
        {"StartOnAnother", 2, {At(kSet, "GetInstance"), At(kSet, "ApplyInUse")}, [](SweepProgram&) {}},
        {"CommonPageAnotherThenTheFirst", 0,
         {At(kCommonStore, "OnMaskPresetChange"), At(kCommonStore, "StoreCustomMaskPreset")},
         [](SweepProgram& program) {
             const FolderImage shipped = program.Folder();
             const bool found = OnCommonPage(program, [&](Surface& surface, CPrintSettingCommon& page) {
                 auto* presets = page.findChild<QComboBox*>("maskPreset");
                 Choose(presets, 2);
                 Choose(presets, 0);
                 EXPECT_EQ(page.findChild<QLineEdit*>("featherLines")->text().toStdString(),
                           OwnFeatherLines(shipped, program.Model()));
                 surface.sheet->OkButton()->click();
             });
             ASSERT_TRUE(found);
         }},
        {"PaneAnotherThenTheFirst", 0, {At(kPane, "OnMaskPresetChanged")},
         [](SweepProgram& program) {
             CPrintSetupPro* pane = SetupPane(program);
             ASSERT_NE(pane, nullptr);
             auto* presets = pane->findChild<QComboBox*>("maskPreset");
             Choose(presets, 1);
             Choose(presets, 0);
         }},
        // A feather mode chosen on the pane and then the model's own again.
        {"PaneFeatherModeAndBack", 0, {At(kPane, "OnFeatherChanged")},
         [](SweepProgram& program) {
             CPrintSetupPro* pane = SetupPane(program);
             ASSERT_NE(pane, nullptr);
             auto* mode = pane->findChild<QComboBox*>("featherMode");
             ASSERT_TRUE(mode->isEnabled());
             const int own = mode->currentIndex();
             Choose(mode, own == 1 ? 2 : 1);
             Choose(mode, own);
         }},
        {"EditorSavesTheFirstAsShown", 2, {At(kEditor, "OnSave")},
         [](SweepProgram& program) {
             InPresetEditor(program, [](CDialogMaskProject& editor) {
                 Choose(editor.findChild<QComboBox*>("preset"), 0);
                 editor.findChild<QPushButton*>("save")->click();
             });
         }},
        {"EditorAddsACopyOfTheFirst", 0, {At(kEditor, "OnAddPreset")},
         [](SweepProgram& program) {
             const FolderImage shipped = program.Folder();
             InPresetEditor(program, [](CDialogMaskProject& editor) {
                 editor.SetNamePrompt([](const QString&, const QString&, std::string& name) {
                     name = "Copy";
                     return true;
                 });
                 editor.findChild<QPushButton*>("add")->click();
             });
             MaskConfigSet* masks = MaskConfigSet::GetInstance();
             ASSERT_EQ(masks->GetCount(), 4);
             EXPECT_EQ(masks->GetConfig(3).nFeatherLine, std::stoi(OwnFeatherLines(shipped, program.Model())))
                 << "the copy carries this model's own lines, not the shared file's";
         }},
        {"EditorRemovesThePresetInUse", 2, {At(kEditor, "OnRemovePreset")},
         [](SweepProgram& program) {
             InPresetEditor(program, [](CDialogMaskProject& editor) {
                 Choose(editor.findChild<QComboBox*>("preset"), 2);
                 editor.findChild<QPushButton*>("remove")->click();
             });
             EXPECT_EQ(MaskConfigSet::GetInstance()->GetDefaultIndex(), 0);
         }},
        // A print project of the feathering the preset in use shows, chosen
        // on the pane: the preset stays in use, the feathering as it was.
        {"PaneProjectOfTheFeatheringShown", 2, {"ui/printsettings/PrintProjectSet.cpp:PrintProjectSet::ApplyProject"},
         [](SweepProgram& program) {
             CPrintSetupPro* pane = SetupPane(program);
             ASSERT_NE(pane, nullptr);
             MaskConfigSet* masks = MaskConfigSet::GetInstance();
             const OneMaskConfig shown = masks->ShownConfig(masks->GetDefaultIndex());
             PrintProjectSet* projects = PrintProjectSet::Instance();
             OnePrintSet project = projects->GetProject(-1);
             project.Name = "as shown";
             project.UVlight = CGlobalParam::GetInstance()->UvLightDoor;
             project.WetherFeather = shown.nFeatherMode;
             project.FeatherLineNum = shown.nFeatherLine;
             ASSERT_TRUE(projects->AddProject(project));
             pane->FillProjectList();
             Choose(pane->findChild<QComboBox*>("project"), projects->GetCount() - 1);
             EXPECT_EQ(masks->GetDefaultIndex(), 2);
         }},
        {"LanguageSwitchedOnAnother", 2, {"shell/CMainFrameLanguage.cpp:CMainFrame::SwitchLanguage"},
         [](SweepProgram& program) {
             ASSERT_TRUE(program.Frame().TriggerCommand(ID_LANG_ENGLISH));
             ASSERT_TRUE(program.Frame().TriggerCommand(ID_LANG_CHINESE));
         }},
        // The operator's own lines typed on the common page: the model's
        // lines, every mode's, and nothing else of its feathering.
        {"CommonPageLinesTyped", 0, {}, [](SweepProgram& program) { ChangeFeathering(program); }, true},
    };
    return roads;
}

// Every place of the program that applies, changes or saves a mask preset
// is on a road of the sweep.
TEST(MaskPresetRoads, EveryPlaceThatAppliesOrSavesAPresetIsOnARoad) {
    static const std::regex kPresetCall(
        R"((->|\.)\s*(ApplyConfig|ApplyOwnFeathering|ApplyFeathering|SetConfig|AddConfig|SetAtGrow|RemoveConfig|SetDefaultIndex|SaveAll|RenameAround|AfterEachLoad)\s*\()");
    const std::set<std::string> found =
        stelmar_test::CodeSites({"ui", "shell", "engine", "jobs", "plugin", "device"}, kPresetCall);
    std::set<std::string> onRoads;
    for (const PresetRoad& road : PresetRoads()) onRoads.insert(road.sites.begin(), road.sites.end());
    for (const std::string& site : found)
        EXPECT_TRUE(onRoads.count(site)) << site << ": applies or saves a mask preset on no road of the sweep";
    for (const std::string& site : onRoads)
        EXPECT_TRUE(found.count(site)) << site << ": a road's place that no longer applies or saves a preset";
}

class MaskPresetRoadTest : public ::testing::TestWithParam<PresetRoad> {};

// Each sample model in one program folder whose shared presets hold another
// model's feathering: the road, then an OK of the flash period alone (which
// saves the model). The model file's feathering keys stay as they were,
// the store prints with what the preset in use makes of them (the model's
// own for the first), and the model switch leaves both models' files so.
TEST_P(MaskPresetRoadTest, TheModelFileKeepsItsFeatheringUnlessTheOperatorChangedIt) {
    const PresetRoad& road = GetParam();
    SweepProgram program;
    std::string why;
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        program.Stop();
        WriteSharedPresets(road.inUse);
        ASSERT_TRUE(program.Start(model, &why)) << why;
        const FolderImage before = program.Folder();
        ASSERT_NO_FATAL_FAILURE(road.run(program));
        const Press press = FlashPeriodAlone(program);
        EXPECT_TRUE(press.closed) << Join(press.boxes);
        const FolderImage after = program.Folder();
        for (const std::string& each : SampleModelFiles()) {
            if (road.changesFeathering && each == model) continue;
            EXPECT_EQ(FileFeathering(after, each), FileFeathering(before, each)) << each;
        }
        if (road.changesFeathering) {
            const std::string lines = FileValue(after, model, "FeatherLinesList");
            EXPECT_NE(lines, FileValue(before, model, "FeatherLinesList"));
            EXPECT_EQ(FileValue(after, model, "FeatherMode"), FileValue(before, model, "FeatherMode"));
            EXPECT_EQ(FileValue(after, model, "FeatherBoostMode"), FileValue(before, model, "FeatherBoostMode"));
            EXPECT_EQ(FileValue(after, model, "SolidColorMode"), FileValue(before, model, "SolidColorMode"));
        }
        EXPECT_EQ(WorkingFeathering(), PresetFeathering(after, model));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, MaskPresetRoadTest, ::testing::ValuesIn(PresetRoads()),
                         [](const auto& info) { return std::string(info.param.name); });

// A model switch in the system settings with a preset other than the first
// in use, then back: the preset rules each model loaded as at the start, and
// neither model file's feathering changes.
TEST(MaskPresetModelSwitch, ThePresetInUseRulesEachModelLoadedAndNeitherFileChanges) {
    const std::vector<std::string> models = SampleModelFiles();
    ASSERT_GE(models.size(), 2u);
    SweepProgram program;
    std::string why;
    WriteSharedPresets(2);
    ASSERT_TRUE(program.Start(models[0], &why)) << why;
    const FolderImage before = program.Folder();
    std::vector<PrinterModelInfo> printers;
    CGlobalParam::GetInstance()->LoadPrinterList(printers);
    const auto nameOf = [&printers](const std::string& file) {
        for (const PrinterModelInfo& p : printers)
            if (p.ModelFile == file) return p.PrinterName;
        return std::string();
    };
    for (const std::string& target : {models[1], models[0]}) {
        SCOPED_TRACE("switched to " + target);
        bool switched = false;
        for (const Opener& opener : Openers(program.Frame())) {
            if (opener.family != "System" || switched) continue;
            Visit(program, opener, [&](Surface& surface) {
                auto* page = qobject_cast<CSystemSettingBasic*>(surface.root);
                if (!page || switched) return;
                QTableWidget* grid = page->MachineGrid();
                const QString name = QString::fromStdString(nameOf(target));
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (grid->item(r, 1) && grid->item(r, 1)->text() == name) grid->selectRow(r);
                page->OnSetPrinter();
                switched = CGlobalParam::GetInstance()->PrinterIni == target;
                surface.sheet->OkButton()->click();
            });
        }
        ASSERT_TRUE(switched) << "the system settings did not switch to " << target;
        EXPECT_EQ(CGlobalParam::GetInstance()->PrinterIni, target);
        EXPECT_EQ(WorkingFeathering(), PresetFeathering(program.Folder(), target));
    }
    const FolderImage after = program.Folder();
    for (const std::string& model : {models[0], models[1]})
        EXPECT_EQ(FileFeathering(after, model), FileFeathering(before, model)) << model;
}

}  // namespace
