// Every dialog and sheet of the settings, calibration, machine and head
// families, on every sample model, as the operator meets them in the
// program against the board stand-in (DialogSweep finds them): closed with
// OK or its close box with nothing touched, the program folder stays byte
// for byte and the board takes nothing; every control is of a kind the
// change rule reads; each control changed alone is stored or sent, the
// store changed only under its lock; a link that leads nowhere looks so.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/ShownValues.h"
#include "shell/SampleModelFiles.h"
#include "shell/StoreWriteWatch.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using sample_model_test::ModelName;
using sample_model_test::SampleModelFiles;

class DialogSweepTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(program.Start(GetParam(), &why)) << GetParam() << ": " << why;
    }

    // Opens each window, lets `close` end it on its last surface (a sheet's
    // pages all looked at first), and checks that nothing was stored and
    // nothing sent from the closing on. The store holds values its files do
    // not, so that a save of any kind shows.
    void CloseEachUntouched(const char* how, const std::function<bool(Surface&)>& close) {
        for (const Opener& opener : Openers(program.Frame())) {
            const FolderImage before = program.Folder();
            program.PutUnsavedValues();
            std::string name;
            bool closed = false;
            const int surfaces = Visit(program, opener, [&](Surface& surface) {
                if (surface.sheet && surface.index + 1 < surface.sheet->GetPageCount()) return;
                name = surface.name;
                program.ClearFrames();
                program.ClearBoxes();
                closed = close(surface);
            });
            if (surfaces == 0) continue;
            SCOPED_TRACE(name + ", " + how);
            EXPECT_TRUE(closed) << "boxes:\n" << Join(program.Boxes());
            EXPECT_EQ(FolderChanges(before, program.Folder()), "");
            EXPECT_EQ(Join(program.Frames()), "");
            EXPECT_EQ(Join(program.Boxes()), "");
        }
        // The values put in would have shown: a save of either kind writes them.
        const FolderImage before = program.Folder();
        program.PutUnsavedValues();
        CGlobalParam::GetInstance()->SaveParam();
        const FolderImage saved = program.Folder();
        CGlobalParam::GetInstance()->SaveBoardParam();
        EXPECT_NE(FolderChanges(before, saved), "");
        EXPECT_NE(FolderChanges(saved, program.Folder()), "");
    }

    SweepProgram program;
};

TEST_P(DialogSweepTest, OkWithNothingTouchedStoresAndSendsNothing) {
    CloseEachUntouched("OK", [](Surface& surface) {
        QAbstractButton* ok = OkButton(surface);
        if (!ok) {
            surface.window->close();
            return true;
        }
        ok->click();
        return !surface.IsOpen();
    });
}

TEST_P(DialogSweepTest, CloseBoxWithNothingTouchedStoresAndSendsNothing) {
    CloseEachUntouched("close box", [](Surface& surface) {
        surface.window->close();
        return !surface.IsOpen();
    });
}

// Every control of every surface is of a kind the change rule reads: a
// change made with it is seen.
TEST_P(DialogSweepTest, EveryControlIsOfAKindTheChangeRuleReads) {
    for (const Opener& opener : Openers(program.Frame()))
        Visit(program, opener, [&](Surface& surface) {
            for (QWidget* control : platform::qt::ShownValues::Unreadable(surface.root))
                ADD_FAILURE() << surface.name << ": " << Describe(control);
        });
}

// A link that is disabled shows plain text: nothing invites a click that
// does nothing. In the dialogs and in the print setup panes of the main
// window's bars.
void ExpectDisabledLinksPlain(const std::string& where, const QWidget* root) {
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (!label->isEnabled() && label->text().contains("<a "))
            ADD_FAILURE() << where << ": " << Describe(label) << " " << label->text().toStdString();
}

TEST_P(DialogSweepTest, ADisabledLinkLooksDisabled) {
    for (QWidget* pane : Panes(program.Frame())) ExpectDisabledLinksPlain(Describe(pane), pane);
    for (const Opener& opener : Openers(program.Frame()))
        Visit(program, opener, [&](Surface& surface) { ExpectDisabledLinksPlain(surface.name, surface.root); });
}

INSTANTIATE_TEST_SUITE_P(SampleModels, DialogSweepTest, ::testing::ValuesIn(SampleModelFiles()),
                         [](const auto& info) { return ModelName(info.param); });

// Each control the operator can change, changed alone and the window closed
// with OK (with its close box where it has no OK): what it holds is stored,
// or sent where the control's job is to send. Each input the window marks
// as one OK does not store (what to show, an action's input), changed
// alone: OK stores and sends nothing. Every sample model is opened; a control is checked on the first
// model whose window shows it (the same kind of window, the same kind and
// name of control, the same place among its like), so that the sweep stays
// short while every control of every model is changed once.
class EachControlSweep {
public:
    void Model(const std::string& model) {
        SweepProgram program;
        std::string why;
        ASSERT_TRUE(program.Start(model, &why)) << model << ": " << why;
        for (const Opener& opener : Openers(program.Frame()))
            for (const ControlPlace& place : ControlPlaces(program, opener))
                if (m_seen.insert(place.key).second) Check(program, opener, place);
    }
    int Checked() const { return static_cast<int>(m_seen.size()); }

private:
    void Check(SweepProgram& program, const Opener& opener, const ControlPlace& place) {
        const FolderImage before = program.Folder();
        std::string where, what;
        bool closed = false;
        stelmar_test::StoreWriteWatch watch([&] { return program.Boxes().size(); },
                                            [&] { return program.Frames().size(); });
        VisitControl(program, opener, place, [&](Surface& surface, QWidget* input) {
            where = program.Model() + ", " + surface.name + ": " + Describe(input);
            program.ClearFrames();
            program.ClearBoxes();
            what = ChangeAsOperator(input, surface.root);
            if (what.empty()) return;
            // A window without OK stores with its Apply; its close box
            // stores nothing.
            if (QAbstractButton* ok = OkButton(surface)) {
                ok->click();
            } else {
                if (QAbstractButton* apply = ApplyButton(surface)) apply->click();
                surface.window->close();
            }
            closed = !surface.IsOpen();
        });
        // The board's threads read the store while the window stores.
        EXPECT_EQ(Join(watch.Faults()), "") << where << " " << what;
        if (what.empty()) return;
        const std::string stored = FolderChanges(before, program.Folder());
        const std::vector<std::string> sent = program.Frames();
        const std::string boxes = Join(program.Boxes());
        if (place.notStored) {
            EXPECT_EQ(stored + Join(sent), "") << where << " " << what << " (an input OK does not store)";
        } else if (closed) {
            EXPECT_TRUE(!stored.empty() || !sent.empty())
                << where << " " << what << ": neither stored nor sent\n" << boxes;
        } else {
            // A choice the window refuses (a new entry not yet added) is
            // refused with a word, not lost.
            EXPECT_NE(boxes, "") << where << " " << what << ": OK refused without a word";
        }
    }

    std::set<std::string> m_seen;
};

TEST(DialogSweep, EachControlChangedAloneIsStoredOrSent) {
    EachControlSweep sweep;
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(sweep.Model(model));
    }
    EXPECT_GT(sweep.Checked(), 0);
}

// Each numeric field the operator can type into, on a fresh opening of its
// window, given a text, nothing, one below its low end and one above its
// high end (where an end is short of what the number's type holds), and the
// window's OK pressed (its Apply where it has no OK): the window stays open,
// the operator reads the range, and nothing is stored or sent. A field takes
// its range from the one range rule (a TypedSpinBox's own, or the range its
// edit was declared with); an edit that shows a number, is one OK stores and
// carries no range is a field the rule missed, and is named. As the change
// sweep, each kind of window and field is checked on the first model that
// shows it.
class RangedFieldSweep {
public:
    using Range = platform::qt::FieldBinder::Range;

    void Model(const std::string& model) {
        SweepProgram program;
        std::string why;
        ASSERT_TRUE(program.Start(model, &why)) << model << ": " << why;
        for (const Opener& opener : Openers(program.Frame()))
            for (const Field& field : NumericFields(program, opener))
                if (m_seen.insert(field.place.key).second) {
                    if (!field.range) {
                        m_unranged.push_back(field.where);
                        continue;
                    }
                    if (!field.typable) continue;
                    ++m_checked;
                    for (const Entry& entry : Entries(*field.range))
                        Check(program, opener, field, entry);
                }
    }
    int Checked() const { return m_checked; }
    const std::vector<std::string>& Unranged() const { return m_unranged; }

private:
    using Field = NumericField;
    struct Entry {
        const char* name;
        QString text;
    };

    static std::vector<Entry> Entries(Range range) {
        const Range any = platform::qt::FieldBinder::AnyInt();
        std::vector<Entry> entries{{"a text", QStringLiteral("abc")}, {"nothing", QString()}};
        if (range.min > any.min) entries.push_back({"below", QString::number(range.min - 1, 'g', 15)});
        if (range.max < any.max) entries.push_back({"above", QString::number(range.max + 1, 'g', 15)});
        return entries;
    }

    void Check(SweepProgram& program, const Opener& opener, const Field& field, const Entry& entry) {
        const FolderImage before = program.Folder();
        bool taken = false;
        bool open = false;
        std::string boxes, sent, told;
        VisitControl(program, opener, field.place, [&](Surface& surface, QWidget* input) {
            program.ClearFrames();
            program.ClearBoxes();
            told = Told(input);
            TypeText(input, entry.text);
            // A field whose own check drops the keys takes no such entry.
            taken = Shown(input) == entry.text;
            if (!taken) return;
            PressOkOrApply(surface);
            open = surface.IsOpen();
            // What the press told and sent; the window is then closed with
            // its close box (which stores nothing), before a sheet's walk
            // would leave the page.
            boxes = Join(program.Boxes());
            sent = Join(program.Frames());
            if (open) surface.window->close();
        });
        if (!taken) return;
        SCOPED_TRACE(field.where + ", " + entry.name + " \"" + entry.text.toStdString() + "\"");
        EXPECT_TRUE(open);
        EXPECT_EQ(boxes, Join({told}));
        EXPECT_EQ(sent, "");
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
    }

    std::set<std::string> m_seen;
    std::vector<std::string> m_unranged;
    int m_checked = 0;
};

TEST(DialogSweep, EachNumericFieldRefusesWhatItsRangeDoesNotHold) {
    RangedFieldSweep sweep;
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(sweep.Model(model));
    }
    EXPECT_EQ(Join(sweep.Unranged()), "") << "numeric fields without a range";
    EXPECT_GT(sweep.Checked(), 0);
}

}  // namespace
