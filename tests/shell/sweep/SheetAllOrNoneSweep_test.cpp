// Every property sheet of the settings families, on every sample model: a
// sheet's OK stores all of its pages or none. With a good change on every
// other page and a value its range does not hold on one page, OK refuses
// with the range and the sheet stays open; Cancel then leaves the program
// folder byte for byte and sends nothing. Without the bad value the same
// good changes are stored, so the changes are ones OK takes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/ShownValues.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using platform::qt::FieldBinder;
using sample_model_test::ModelName;
using sample_model_test::SampleModelFiles;

// The first numeric field of a page the operator can type into, by its place
// among the page's controls.
struct PageField {
    int index = -1;
    FieldBinder::Range range{0, 0};
};

std::optional<PageField> FirstTypableField(const Surface& surface) {
    const QList<QWidget*> controls = surface.Controls();
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        const std::optional<FieldBinder::Range> range = FieldBinder::RangeOf(control);
        if (!range || !range->Bounds() || !control->isEnabled() || !control->isVisibleTo(surface.window))
            continue;
        if (!ShowsNumber(control)) continue;
        return PageField{i, *range};
    }
    return std::nullopt;
}

// A number one up (one down at the top of the range) of what the field
// shows, with the digits it shows.
QString GoodChange(QWidget* field, FieldBinder::Range range) {
    const QString shown = Shown(field);
    double value = 0;
    FieldBinder::ParseDouble(shown, &value);
    const int point = static_cast<int>(shown.indexOf('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(shown.size()) - point - 1;
    const double to = range.Holds(value + 1) ? value + 1 : value - 1;
    return QString::number(to, 'f', decimals);
}

// A good change on a page: its first numeric field one up or down, or,
// on a page without one, the first control the operator can change.
bool GoodChange(const Surface& surface, const std::optional<PageField>& numeric) {
    const QList<QWidget*> controls = surface.Controls();
    if (numeric && numeric->index < controls.size()) {
        QWidget* field = controls[numeric->index];
        TypeText(field, GoodChange(field, numeric->range));
        return true;
    }
    for (QWidget* control : controls)
        if (!ChangeAsOperator(control, surface.root).empty()) return true;
    return false;
}

// A value the range does not hold, and text: the first the field takes.
bool TypeBadValue(QWidget* field, FieldBinder::Range range) {
    const FieldBinder::Range any = FieldBinder::AnyInt();
    std::vector<QString> bad;
    if (range.max < any.max) bad.push_back(QString::number(range.max + 1, 'g', 15));
    if (range.min > any.min) bad.push_back(QString::number(range.min - 1, 'g', 15));
    bad.push_back(QStringLiteral("abc"));
    for (const QString& text : bad) {
        TypeText(field, text);
        if (Shown(field) == text) return true;
    }
    return false;
}

class SheetAllOrNoneTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(program.Start(GetParam(), &why)) << GetParam() << ": " << why;
    }

    // The sheet's pages and their first typable fields; empty for a dialog.
    std::vector<std::optional<PageField>> Pages(const Opener& opener) {
        std::vector<std::optional<PageField>> pages;
        Visit(program, opener, [&](Surface& surface) {
            if (surface.sheet) pages.push_back(FirstTypableField(surface));
        });
        return pages;
    }

    // Opens the sheet, makes the good change on every page with a field but
    // `bad`, and on page `bad` (if any) a value its range does not hold;
    // then presses OK and, when the sheet stays open, Cancel.
    struct Run {
        int changed = 0;
        bool badTyped = false;
        bool openAfterOk = false;
        bool closed = false;
        std::vector<std::string> boxes;
        std::string told;  // the bad field's refusal
    };
    Run Press(const Opener& opener, const std::vector<std::optional<PageField>>& pages, int bad) {
        Run run;
        Visit(program, opener, [&](Surface& surface) {
            const std::size_t i = static_cast<std::size_t>(surface.index);
            if (surface.index != bad && GoodChange(surface, pages[i])) ++run.changed;
            if (surface.index + 1 < surface.sheet->GetPageCount()) return;
            program.ClearFrames();
            program.ClearBoxes();
            if (bad >= 0 && surface.sheet->SetActivePage(bad)) {
                const QList<QWidget*> badControls = platform::qt::ShownValues::Controls(surface.sheet->GetPage(bad));
                const PageField& field = *pages[static_cast<std::size_t>(bad)];
                run.told = Told(badControls[field.index]);
                run.badTyped = TypeBadValue(badControls[field.index], field.range);
            }
            surface.sheet->OkButton()->click();
            run.openAfterOk = surface.IsOpen();
            run.boxes = program.Boxes();
            if (run.openAfterOk) surface.sheet->CancelButton()->click();
            run.closed = !surface.IsOpen();
        });
        return run;
    }

    SweepProgram program;
};

TEST_P(SheetAllOrNoneTest, ABadValueOnOnePageStoresNoPageAndCancelStoresNothing) {
    int sheets = 0;
    for (const Opener& opener : Openers(program.Frame())) {
        const std::vector<std::optional<PageField>> pages = Pages(opener);
        if (pages.size() < 2) continue;
        ++sheets;
        for (int bad = 0; bad < static_cast<int>(pages.size()); ++bad) {
            if (!pages[static_cast<std::size_t>(bad)]) continue;
            SCOPED_TRACE(opener.family + " " + std::to_string(opener.command) + ", bad value on page " +
                         std::to_string(bad));
            const FolderImage before = program.Folder();
            const Run run = Press(opener, pages, bad);
            if (!run.badTyped) continue;
            EXPECT_GT(run.changed, 0) << "no good change on another page";
            EXPECT_TRUE(run.openAfterOk);
            ASSERT_EQ(run.boxes.size(), 1u) << Join(run.boxes);
            EXPECT_EQ(run.boxes[0], run.told);
            EXPECT_TRUE(run.closed);
            EXPECT_EQ(FolderChanges(before, program.Folder()), "");
            EXPECT_EQ(Join(program.Frames()), "");
        }
        // The good changes alone are stored.
        SCOPED_TRACE(opener.family + " " + std::to_string(opener.command) + ", the good changes alone");
        const FolderImage before = program.Folder();
        const Run run = Press(opener, pages, -1);
        EXPECT_FALSE(run.openAfterOk) << Join(run.boxes);
        if (run.changed > 0) {
            EXPECT_NE(FolderChanges(before, program.Folder()), "");
        }
    }
    EXPECT_GT(sheets, 0);
}

INSTANTIATE_TEST_SUITE_P(SampleModels, SheetAllOrNoneTest, ::testing::ValuesIn(SampleModelFiles()),
                         [](const auto& info) { return ModelName(info.param); });

}  // namespace
