// Each numeric field of every dialog and sheet, in each of the program's
// languages, given a decimal written with a comma, as operators write it in
// Turkish: "1,5"-style and "0,250"-style input. What OK (or Apply) does with
// it is what it does with the same number written with a point: the decimal
// the operator means is stored or sent, or the number is refused with the
// range (a field of whole numbers refuses both); never a thousandfold value.
//
// The comma form is pressed first, on a fresh opening; then the point form,
// on another: when the comma form was stored as the point form would be,
// the point form finds it there and changes no file, and whatever both send
// is the same. As the other sweeps, each kind of window and field is checked
// on the first model that shows it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/QtTestApp.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using platform::qt::FieldBinder;
using sample_model_test::SampleModelFiles;

// What one press of OK (or Apply) did with a text typed into a field.
struct Outcome {
    bool taken = false;    // the field shows the text as typed
    std::string told;      // the field's refusal
    bool pressed = false;  // the window has OK or Apply
    bool open = false;
    std::vector<std::string> boxes;
    std::vector<std::string> sent;
    std::string stored;  // the files that changed
};

// The same number with a comma and with a point: a whole number and a
// fraction, within the range where it holds such numbers (0 and a fraction
// where it holds 0, else the whole number at its low end).
struct Styled {
    const char* style;
    QString comma;
    QString point;
};

std::vector<Styled> Styles(FieldBinder::Range range) {
    double whole = 0;
    if (range.max < 0) {
        whole = std::ceil(range.max);
    } else if (!range.Holds(0)) {
        whole = std::floor(range.min);
        if (whole + 0.25 < range.min) whole += 1;
    }
    const QString w = QString::number(whole, 'f', 0);
    return {{"\"1,5\"-style", w + ",5", w + ".5"}, {"\"0,250\"-style", w + ",250", w + ".250"}};
}

class DecimalCommaSweep {
public:
    explicit DecimalCommaSweep(const Language& language) : m_language(language) {}

    void Model(const std::string& model) {
        SweepProgram program;
        std::string why;
        ASSERT_TRUE(program.Start(model, &why)) << model << ": " << why;
        LanguageInUse language(m_language);
        ASSERT_TRUE(language.Ready()) << m_language.module;
        for (const Opener& opener : Openers(program.Frame()))
            for (const NumericField& field : NumericFields(program, opener)) {
                // A list's items are joined by a comma: "0,5" is two of them.
                if (!field.range || !field.typable || field.list || !m_seen.insert(field.place.key).second)
                    continue;
                for (const Styled& styled : Styles(*field.range)) Check(program, opener, field, styled);
            }
    }
    int Checked() const { return m_checked; }

private:
    static Outcome Press(SweepProgram& program, const Opener& opener, const NumericField& field,
                         const QString& text) {
        Outcome outcome;
        const FolderImage before = program.Folder();
        VisitControl(program, opener, field.place, [&](Surface& surface, QWidget* input) {
            program.ClearFrames();
            program.ClearBoxes();
            outcome.told = Told(input);
            TypeText(input, text);
            outcome.taken = Shown(input) == text;
            if (!outcome.taken) return;
            outcome.pressed = PressOkOrApply(surface);
            outcome.open = surface.IsOpen();
            outcome.boxes = program.Boxes();
            outcome.sent = program.Frames();
            // A window still open is closed with its close box, which stores
            // nothing.
            if (outcome.open) surface.window->close();
        });
        outcome.stored = FolderChanges(before, program.Folder());
        return outcome;
    }

    void Check(SweepProgram& program, const Opener& opener, const NumericField& field, const Styled& styled) {
        SCOPED_TRACE(field.where + ", " + m_language.name + ", " + styled.style + " \"" +
                     styled.comma.toStdString() + "\"");
        const Outcome comma = Press(program, opener, field, styled.comma);
        // A field whose own check drops the keys takes no such entry.
        if (!comma.taken) return;
        ++m_checked;
        EXPECT_TRUE(comma.pressed);
        const Outcome point = Press(program, opener, field, styled.point);
        ASSERT_TRUE(point.taken);
        // Refused: with the range, the window open, nothing stored or sent.
        // (Other boxes, such as a lamp status read the board was slow to
        // answer, tell of the board, not of the number.)
        const std::string told = comma.told;
        const auto refusedBy = [&told](const Outcome& o) {
            return std::find(o.boxes.begin(), o.boxes.end(), told) != o.boxes.end();
        };
        const bool refused = refusedBy(comma);
        EXPECT_EQ(comma.open, point.open);
        EXPECT_EQ(refused, refusedBy(point)) << "comma:\n" << Join(comma.boxes) << "point:\n" << Join(point.boxes);
        EXPECT_EQ(point.stored, "") << "the comma form stored something else than the point form:\n"
                                    << comma.stored;
        if (!point.sent.empty()) {
            EXPECT_EQ(Join(comma.sent), Join(point.sent));
        }
        if (refused) {
            EXPECT_TRUE(comma.open);
            EXPECT_EQ(comma.stored, "");
            EXPECT_EQ(Join(comma.sent), "");
        }
        if (field.kind == FieldBinder::Kind::Int) {
            EXPECT_TRUE(refused) << "a decimal in a field of whole numbers is refused with the range\n"
                                 << Join(comma.boxes);
        }
    }

    const Language& m_language;
    std::set<std::string> m_seen;
    int m_checked = 0;
};

class DecimalCommaSweepTest : public ::testing::TestWithParam<Language> {};

}  // namespace

namespace dialog_sweep {
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
}  // namespace dialog_sweep

namespace {

TEST_P(DecimalCommaSweepTest, ADecimalCommaIsReadAsTheDecimalMeant) {
    DecimalCommaSweep sweep(GetParam());
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(sweep.Model(model));
    }
    EXPECT_GT(sweep.Checked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DecimalCommaSweepTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
