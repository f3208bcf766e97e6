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
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mask/MaskConfigSet.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"
#include "ui/printsettings/CPrintSettingCommon.h"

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

}  // namespace
