#pragma once

// What the pages show of the feathering is what the next print does. The
// mask preset in use decides the feather mode and lines: the value pane
// shows the preset and its mode, the Setup sheet its lines, and a job then
// printed from the main window on the stand-in takes as many passes as after
// the same preset chosen afresh. Every place of the sources that sets the
// feathering a print uses (tests/FeatherSetterSites.h) has a row of the
// table here with the road the operator takes to it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FeatherSetterSites.h"
#include "SampleModelFixture.h"
#include "SheetWatcher.h"
#include "config/StoreLock.h"
#include "jobs/LayerPrintManager.h"
#include "jobs/OneLayerConfig.h"
#include "shell/MainFrameCommandIds.h"
#include "platform/StringTable.h"
#include "platform/qt/PropertyPage.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/printsettings/CDiaologSetProject.h"
#include "ui/printsettings/CDialogMaskProject.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/CPrintSetupPro.h"
#include "ui/printsettings/PrintProjectSet.h"

namespace feathering_printed {

using namespace sample_model_test;

// The roads of the operator to the places that set the feathering.
enum class Road {
    Start,          // the program started on the model: its file loaded, the preset in use applied
    PanePreset,     // a mask preset chosen on the value pane
    PaneFeather,    // the feather mode chosen on the value pane under the operator's own preset
    PaneProject,    // a print project chosen on the value pane
    ProjectEditor,  // the project editor's Save (it applies the project saved)
    SheetPreset,    // the Setup sheet's common page: a preset chosen
    SheetOk,        // the Setup sheet's common page: the feathering changed, OK
    MaskEditor,     // the mask preset editor: a preset saved or removed
    LayeredPrint,   // a layered print: each layer's record, then the settings it found
};

struct SetterRow {
    const char* site;
    Road road;
};

// Every place that sets the feathering, with the road to it.
inline const SetterRow kSetters[] = {
    {"config/CGlobalParamCalibration.cpp:CGlobalParam::KeepFeatherLinesOnHeads", Road::Start},
    {"config/CGlobalParamCalibration.cpp:CGlobalParam::OwnFeatheringBack", Road::PanePreset},
    {"config/CGlobalParamLists.cpp:CGlobalParam::ClearHeadCaliLists", Road::Start},
    {"config/HeadCaliKeys.cpp:ReadFeatherLines", Road::Start},
    // the codec of FeatherMode, which follows its writer in the file
    {"config/HeadCaliKeys.cpp:WriteOwnFeatherMode", Road::Start},
    {"engine/mask/MaskConfigSet.cpp:MaskConfigSet::ApplyConfig", Road::PanePreset},
    {"engine/mask/MaskConfigSet.cpp:MaskConfigSet::ApplyFeathering", Road::PaneProject},
    {"engine/mask/MaskConfigSet.cpp:MaskConfigSet::ApplyInUse", Road::Start},
    {"engine/mask/MaskConfigSet.cpp:MaskConfigSet::ApplyOwnFeathering", Road::PaneFeather},
    {"engine/mask/MaskConfigSet.cpp:MaskConfigSet::GetInstance", Road::Start},
    {"jobs/LayerPrintManager.cpp:LayerPrintManager::ApplyLayerSettings", Road::LayeredPrint},
    {"jobs/LayerPrintManager.cpp:LayerPrintManager::PutBackSavedSettings", Road::LayeredPrint},
    {"ui/printsettings/CDialogMaskProject.cpp:CDialogMaskProject::OnRemovePreset", Road::MaskEditor},
    {"ui/printsettings/CDialogMaskProject.cpp:CDialogMaskProject::OnSave", Road::MaskEditor},
    {"ui/printsettings/CDiaologSetProject.cpp:CDiaologSetProject::OnSave", Road::ProjectEditor},
    {"ui/printsettings/CPrintSettingCommonStore.cpp:CPrintSettingCommon::OnMaskPresetChange", Road::SheetPreset},
    {"ui/printsettings/CPrintSettingCommonStore.cpp:CPrintSettingCommon::StoreCustomMaskPreset", Road::SheetOk},
    {"ui/printsettings/CPrintSetupPro.cpp:CPrintSetupPro::OnFeatherChanged", Road::PaneFeather},
    {"ui/printsettings/CPrintSetupPro.cpp:CPrintSetupPro::OnMaskPresetChanged", Road::PanePreset},
    {"ui/printsettings/CPrintSetupPro.cpp:CPrintSetupPro::OnProjectChanged", Road::PaneProject},
    {"ui/printsettings/PrintProjectSet.cpp:PrintProjectSet::ApplyProject", Road::PaneProject},
};

// A small sample job each model prints at one of its modes.
struct ModelJob {
    const char* model;
    const char* sample;
};
constexpr ModelJob kJobs[] = {
    {"KM1024i_6C2W_VerOffset.ini", "Sample.prt"},  {"KM1024i_6C2W_WhiteBehind.ini", "Sample.prt"},
    {"KM1024i_8C.ini", "Sample.prt"},              {"KM512_UVUSB.ini", "Sample.prt"},
    {"KyoceraKJ4A_CMYK.ini", "SampleCMYK600.prt"}, {"Polaris512_4G_CMYK.ini", "SampleCMYK400.prt"},
    {"Polaris512_CMYK4G.ini", "SampleCMYK400.prt"}, {"Polaris512_CMYKW.ini", "SampleCMYK400.prt"},
    {"Polaris512_V4_CMYKW.ini", "SampleCMYK400.prt"}, {"RicohGen5_CMYK2WV.ini", "SampleCMYK1200.prt"},
};

inline std::string JobOf(const std::string& model) {
    for (const ModelJob& j : kJobs)
        if (model == j.model) return SamplePath(j.sample);
    return std::string();
}

// The feathering the pages show: the value pane's preset, feather mode and
// fine feathering, the Setup sheet's feather lines (filled from the preset
// in use as shown).
struct Shown {
    int preset = -1;
    std::string name;
    int mode = -1;
    int boost = -1;
    int lines = -1;
    auto Key() const { return std::tie(preset, mode, boost, lines); }
};

inline std::string Text(const Shown& s) {
    return "preset " + std::to_string(s.preset) + " \"" + s.name + "\", mode " + std::to_string(s.mode) +
           ", fine " + std::to_string(s.boost) + ", lines " + std::to_string(s.lines);
}

class FeatheringPrinted : public SampleModelFixture {
protected:
    FeatheringPrinted() { PrintProjectSet::ReleaseInstance(); }
    ~FeatheringPrinted() override {
        StopProgramAndStandIn();
        PrintProjectSet::ReleaseInstance();
    }

    void Start(const std::string& file) {
        ChooseModel(file.c_str());
        job = JobOf(file);
        ASSERT_FALSE(job.empty()) << file << " has no job in the table";
        ASSERT_NO_FATAL_FAILURE(StartStandIn());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        pane = frame->findChild<CPrintSetupPro*>();
        ASSERT_NE(pane, nullptr);
        // The sweep prints some twenty times: from the fixed Y origin (the
        // pane's Y box) where the model takes one, so that the table's travel
        // does not run out as it would printing each job from where the last
        // one left the table.
        auto* originY = pane->findChild<QCheckBox*>("originYCheck");
        ASSERT_NE(originY, nullptr);
        if (originY->isEnabled() && !originY->isChecked()) originY->click();
    }

    QComboBox* Combo(const char* name) { return pane->findChild<QComboBox*>(name); }

    // The operator's pick in one of the pane's lists.
    static void Pick(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    Shown PagesShow() {
        Shown s;
        s.preset = Combo("maskPreset")->currentIndex();
        s.name = Combo("maskPreset")->currentText().toStdString();
        s.mode = Combo("featherMode")->currentIndex();
        s.boost = Combo("fineFeather")->currentIndex();
        s.lines = MaskConfigSet::GetInstance()->ShownConfig(s.preset).nFeatherLine;
        return s;
    }

    // The passes the job takes printed from the main window.
    std::size_t Passes() {
        {
            // The fast clock makes the board's pass time-out a fraction of a
            // real second; a loaded machine takes longer to hand over a pass.
            // A road may have read the store again.
            const auto write = StoreLock::Write();
            param->DataTimeoutBidi = param->DataTimeoutUnbidi = 99999999;
        }
        const std::string printed = PrintFromTheWindow(job, false);
        EXPECT_EQ(printed, "printed");
        return printed == "printed" ? model->PassCount() : 0;
    }

    // The passes after the preset shown chosen afresh on the pane (another
    // one first): what the pages' feathering prints. The pages show the same
    // after it.
    std::size_t PassesChosenAfresh(const Shown& shown) {
        const auto known = afresh.find(shown.Key());
        if (known != afresh.end()) return known->second;
        Pick(Combo("maskPreset"), shown.preset == 0 ? 1 : 0);
        Pick(Combo("maskPreset"), shown.preset);
        EXPECT_EQ(Text(PagesShow()), Text(shown)) << "chosen afresh";
        const std::size_t passes = Passes();
        afresh[shown.Key()] = passes;
        return passes;
    }

    // After a road: the pages' feathering prints what the pages show.
    void ExpectPagesPrinted(const std::string& road) {
        SCOPED_TRACE(road);
        const Shown shown = PagesShow();
        const std::size_t passes = Passes();
        EXPECT_EQ(passes, PassesChosenAfresh(shown)) << road << ": pages show " << Text(shown);
    }

    // The boxes of a road that sends the lamps' mode: a board that does not
    // tell its lamps' state (the older USB board) has the send say so, and
    // nothing else is said. They are let go, so that the print after the
    // road shows its own.
    void LampStateBoxesOnly() {
        stelmar_test::DrainUiQueue();  // the boxes the window posted
        const std::string lamps = platform::LoadStringRes(kLampStateUntold);
        for (const std::string& text : boxes.Shown()) EXPECT_EQ(text, lamps);
        boxes.Clear();
    }
    static constexpr int kLampStateUntold = 11;

    // A project of the settings in use with the feathering given, listed
    // and chosen on the pane.
    void ChooseProject(const std::string& name, int mode, int lines) {
        PrintProjectSet* projects = PrintProjectSet::Instance();
        OnePrintSet project = projects->GetProject(-1);
        project.Name = name;
        project.UVlight = param->UvLightDoor;
        project.WetherFeather = mode;
        project.FeatherLineNum = lines;
        ASSERT_TRUE(projects->AddProject(project));
        pane->FillProjectList();
        const int index = projects->GetCount() - 1;
        ASSERT_EQ(Combo("project")->itemText(index).toStdString(), name);
        Pick(Combo("project"), index);
        LampStateBoxesOnly();
    }

    // The project shown in the project editor (the pane's default one),
    // opened from the pane's button, its feathering changed and saved.
    void SaveInProjectEditor(bool feather, int lines) {
        bool saved = false;
        pane->SetProjectEditor([&](QWidget* owner) {
            CDiaologSetProject editor(owner);
            auto* check = editor.findChild<QCheckBox*>("feather");
            auto* field = editor.findChild<QLineEdit*>("featherLines");
            auto* save = editor.findChild<QPushButton*>("save");
            ASSERT_TRUE(check && field && save);
            if (check->isChecked() != feather) check->click();
            field->setText(QString::number(lines));
            save->click();
            saved = true;
        });
        pane->findChild<QPushButton*>("editProjects")->click();
        EXPECT_TRUE(saved);
        // The editor's word that it saved, once, besides the lamps'.
        stelmar_test::DrainUiQueue();
        const std::string savedText = platform::LoadStringRes(kSavedText);
        std::vector<std::string> shown = boxes.Shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), savedText), 1);
        shown.erase(std::remove(shown.begin(), shown.end(), savedText), shown.end());
        for (const std::string& text : shown) EXPECT_EQ(text, platform::LoadStringRes(kLampStateUntold));
        boxes.Clear();
    }
    static constexpr int kSavedText = 62011;

    // The Setup sheet opened from the main window, `act` done on its page
    // of the mask presets, OK pressed.
    void OnCommonPageThenOk(const std::function<void(QWidget& page)>& act) {
        bool acted = false;
        stelmar_test::SheetWatcher watcher([&](CSetupPropertySheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                sheet.SetActivePage(i);  // each page made and loaded
                QWidget* page = sheet.GetPage(i);
                if (!acted && page->findChild<QComboBox*>("maskPreset")) {
                    act(*page);
                    acted = true;
                }
            }
            sheet.PressOK();
        });
        frame->Action(ID_PRINT_SETUP_SHEET)->trigger();
        EXPECT_EQ(watcher.seen, 1);
        EXPECT_TRUE(acted);
        stelmar_test::DrainUiQueue();
        boxes.Clear();
    }

    // The mask preset editor, opened from the Setup sheet's page with the
    // service lock passed, `act` done on it; the sheet then OK.
    void InMaskEditor(const std::function<void(CDialogMaskProject&)>& act) {
        OnCommonPageThenOk([&](QWidget& page) {
            auto* common = qobject_cast<CPrintSettingCommon*>(&page);
            ASSERT_NE(common, nullptr);
            common->SetServiceLock([](QWidget*) { return true; });
            bool opened = false;
            common->SetPresetEditor([&](QWidget*) {
                CDialogMaskProject editor;
                act(editor);
                opened = true;
            });
            page.findChild<QPushButton*>("editPresets")->click();
            EXPECT_TRUE(opened);
        });
    }

    // A layered print of the job in one layer whose record feathers as
    // given, started as the lamination dialog starts it; the settings the
    // print found come back at its end.
    void LayeredPrint(int mode, int lines) {
        CTaskView& view = *frame->m_pTaskView;
        const std::size_t row = view.Tasks().size();
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(job, false));
        ASSERT_EQ(view.Tasks().size(), row + 1);
        view.SelectTaskRow(static_cast<int>(row) + 1);
        TaskItem* task = view.Tasks()[row].get();
        LayerPrintManager* manager = GetLayerPrintManager();
        manager->SetSelectedTask(view.ListedShare(task));
        OneLayerConfig layer{};
        layer.UseColor = 1;
        layer.PrintResolution = task->m_nPrintTypeIndex;
        layer.WetherSingleWay = task->m_nDirectionIndex;
        layer.WetherNegtive = param->ForcePrintYDir;
        layer.PrintSpeed = task->m_nSpeedIndex;
        layer.WetherFeather = mode;
        layer.FeatherLineNum = lines;
        layer.GroupTaskFlag = task->m_bGroup;
        manager->Layers() = {layer};
        manager->StartLayerPrint();
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return !manager->Running(); }, 300000));
        manager->WaitForThread();
        const uint8_t waiting = param->AutoFlash == 1 ? MS_AT_FLASH_POS : MS_READY;
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return frame->MachineState() == waiting; }, 30000))
            << "state " << int(frame->MachineState());
        stelmar_test::DrainUiQueue();
        EXPECT_EQ(task->m_nPrintedCount, 1) << AllBoxes();
        LampStateBoxesOnly();
    }

    std::string job;
    CPrintSetupPro* pane = nullptr;
    std::map<std::tuple<int, int, int, int>, std::size_t> afresh;
};

}  // namespace feathering_printed
