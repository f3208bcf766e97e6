// What the operator reads when a typed value is refused, and what Cancel and
// the spin arrows do with one, for each numeric field the operator can type
// into of every dialog and sheet (DialogSweep finds them), in each of the
// program's languages:
//
// - OK (or Apply) with a value the field does not take: before the box shows,
//   the field is in view (its page of the sheet made current, even when OK was
//   pressed on another page), has the focus and its text selected; the one
//   box names the field by the caption the operator reads beside it and says
//   what it takes, "a whole number" for a field of whole numbers, with its
//   range.
// - Cancel with such a value reads nothing: no box, the window closes at once,
//   nothing is stored or sent.
// - A spin box steps from the number it shows; holding a decimal, a click on
//   its up arrow says at once that a whole number is needed, and the text
//   stays as typed (the keys and the wheel are checked on the spin box
//   itself: a window may keep them for its own use).
//
// As the other sweeps, each kind of window and field is checked on the first
// model that shows it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/FieldRefusal.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using platform::qt::FieldBinder;
using platform::qt::FieldRefusal;
using sample_model_test::SampleModelFiles;

// How each language says that a field takes whole numbers only.
struct Wording {
    const char* language;
    const char* whole;
};
constexpr Wording kWholeNumber[] = {{"Chinese", "整数"}, {"English", "whole number"}, {"Turkish", "tam sayı"}};

std::string WholeWord(const Language& language) {
    for (const Wording& w : kWholeNumber)
        if (std::string(w.language) == language.name) return w.whole;
    return std::string();
}

// A text the field does not take: a decimal within the range for a field of
// whole numbers ("0,5" where it holds 0, else one half above its low end),
// written with the comma as a Turkish operator writes it; text for a field of
// any number.
QString Refused(const NumericField& field) {
    if (field.kind != FieldBinder::Kind::Int || field.list) return QStringLiteral("abc");
    const FieldBinder::Range range = *field.range;
    double whole = 0;
    if (range.max < 0)
        whole = std::ceil(range.max) - 1;
    else if (!range.Holds(0))
        whole = std::floor(range.min);
    const QString w = QString::number(whole, 'f', 0);
    return w + QStringLiteral(",5");
}

QString PlainText(QString text) {
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.remove('&');
    return text.simplified();
}

// The caption is read beside the field: the start of a label the operator
// sees in the window, or a label's text for each of its words (a table's
// row and column); or the field was given it.
bool ReadBeside(const QWidget* field, const QString& caption) {
    if (caption.isEmpty()) return false;
    if (FieldRefusal::HasGivenCaption(field)) return true;
    QStringList shown;
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->isVisible()) shown << PlainText(label->text());
    const auto starts = [&shown](const QString& part) {
        return std::any_of(shown.begin(), shown.end(), [&](const QString& s) { return s.startsWith(part); });
    };
    if (starts(caption)) return true;
    const QStringList parts = caption.split(' ', Qt::SkipEmptyParts);
    return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), starts);
}

QString Selected(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->selectedText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) {
        if (const auto* edit = spin->findChild<QLineEdit*>()) return edit->selectedText();
    }
    return QString();
}

// The field as the operator sees it while the box shows.
struct AtBox {
    std::string text;
    bool inView = false;
    bool focused = false;
    bool selected = false;
    bool onCurrentPage = true;
    QString caption;
    bool captionBeside = false;
    std::string told;  // the field's refusal as the string table words it
};

AtBox Look(const std::string& text, QWidget* field, const Surface& surface) {
    AtBox at;
    at.text = text;
    at.inView = field->isVisible();
    at.focused = field->window()->focusWidget() == field ||
                 (field->window()->focusWidget() && field->isAncestorOf(field->window()->focusWidget()));
    at.selected = !Shown(field).isEmpty() && Selected(field).trimmed() == Shown(field);
    if (surface.sheet) {
        const platform::qt::PropertyPage* page = surface.sheet->GetActivePage();
        at.onCurrentPage = page && page->isAncestorOf(field);
    }
    at.caption = FieldRefusal::Caption(field);
    at.captionBeside = ReadBeside(field, at.caption);
    at.told = Told(field);
    return at;
}

// The button that cancels the window: a sheet's Cancel, the dialog's
// rejecting button, or its push button captioned Cancel; null when it has
// none (its close box cancels).
QAbstractButton* CancelButton(const Surface& surface) {
    if (surface.sheet) return surface.sheet->CancelButton();
    for (auto* box : surface.window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::RejectRole && b->isVisible()) return b;
    for (auto* b : surface.window->findChildren<QPushButton*>()) {
        const QString caption = PlainText(b->text());
        if (!b->isVisible()) continue;
        if (caption == QString::fromUtf8("取消") || caption.compare("Cancel", Qt::CaseInsensitive) == 0 ||
            caption == QCoreApplication::translate("platform::qt::PropertySheet", "取消"))
            return b;
    }
    return nullptr;
}

class FieldSweep {
public:
    explicit FieldSweep(const Language& language) : m_language(language) {}
    virtual ~FieldSweep() = default;

    void Model(const std::string& model) {
        SweepProgram program;
        std::string why;
        ASSERT_TRUE(program.Start(model, &why)) << model << ": " << why;
        LanguageInUse language(m_language);
        ASSERT_TRUE(language.Ready()) << m_language.module;
        for (const Opener& opener : Openers(program.Frame()))
            for (const NumericField& field : NumericFields(program, opener)) {
                if (!field.range || !field.typable || !m_seen.insert(field.place.key).second) continue;
                SCOPED_TRACE(field.where + ", " + m_language.name);
                Check(program, opener, field);
            }
    }
    int Checked() const { return m_checked; }

protected:
    virtual void Check(SweepProgram& program, const Opener& opener, const NumericField& field) = 0;

    const Language& m_language;
    std::set<std::string> m_seen;
    int m_checked = 0;
};

// OK (or Apply) with a value the field does not take; on a sheet, pressed
// while another page is current.
class RefusalSweep : public FieldSweep {
public:
    using FieldSweep::FieldSweep;

private:
    void Check(SweepProgram& program, const Opener& opener, const NumericField& field) override {
        const QString text = Refused(field);
        const FolderImage before = program.Folder();
        std::vector<AtBox> boxes;
        bool taken = false, open = false;
        VisitControl(program, opener, field.place, [&](Surface& surface, QWidget* input) {
            TypeText(input, text);
            taken = Shown(input) == text;
            if (!taken) return;
            program.ClearFrames();
            program.ClearBoxes();
            program.WatchBoxes([&](const std::string& box) { boxes.push_back(Look(box, input, surface)); });
            // The operator goes on to another page before OK (a page that
            // checks its values as it is left refuses there).
            if (surface.sheet && surface.sheet->GetPageCount() > 1) {
                const int other = surface.index == 0 ? 1 : 0;
                surface.sheet->SetActivePage(other);
            }
            if (boxes.empty()) PressOkOrApply(surface);
            program.WatchBoxes(nullptr);
            open = surface.IsOpen();
            if (open) surface.window->close();
        });
        if (!taken) return;
        ++m_checked;
        EXPECT_TRUE(open);
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
        ASSERT_EQ(boxes.size(), 1u);
        const AtBox& at = boxes[0];
        EXPECT_TRUE(at.inView) << "the box showed before the field";
        EXPECT_TRUE(at.onCurrentPage) << "the box showed over another page";
        EXPECT_TRUE(at.focused);
        EXPECT_TRUE(at.selected);
        EXPECT_TRUE(at.captionBeside) << "\"" << at.caption.toStdString() << "\" is read nowhere beside the field";
        EXPECT_EQ(at.text, at.told);
        const std::string whole = WholeWord(m_language);
        if (field.kind == FieldBinder::Kind::Int) {
            EXPECT_NE(at.text.find(whole), std::string::npos) << at.text;
        } else {
            EXPECT_EQ(at.text.find(whole), std::string::npos) << at.text;
        }
    }
};

// Cancel with a value the field does not take.
class CancelSweep : public FieldSweep {
public:
    using FieldSweep::FieldSweep;

private:
    void Check(SweepProgram& program, const Opener& opener, const NumericField& field) override {
        const FolderImage before = program.Folder();
        bool taken = false, closed = false;
        std::string how;
        std::vector<std::string> boxes, sent;
        VisitControl(program, opener, field.place, [&](Surface& surface, QWidget* input) {
            TypeText(input, Refused(field));
            taken = Shown(input) == Refused(field);
            if (!taken) return;
            program.ClearFrames();
            program.ClearBoxes();
            if (QAbstractButton* cancel = CancelButton(surface)) {
                how = "Cancel";
                cancel->click();
            } else {
                how = "close box";
                surface.window->close();
            }
            closed = !surface.IsOpen();
            boxes = program.Boxes();
            sent = program.Frames();
        });
        if (!taken) return;
        ++m_checked;
        SCOPED_TRACE(how);
        EXPECT_EQ(Join(boxes), "");
        EXPECT_TRUE(closed);
        EXPECT_EQ(Join(sent), "");
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
    }
};

// A click on the spin box's up arrow, where the operator's mouse presses it
// (a window may keep the wheel and the arrow keys for itself).
void ClickUp(QAbstractSpinBox* spin) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
}

// A spin box's arrows with a whole number and with a decimal in it.
class SpinStepSweep : public FieldSweep {
public:
    using FieldSweep::FieldSweep;

private:
    void Check(SweepProgram& program, const Opener& opener, const NumericField& field) override {
        if (field.kind != FieldBinder::Kind::Int) return;
        const FieldBinder::Range range = *field.range;
        const int low = static_cast<int>(range.min);
        const FolderImage before = program.Folder();
        bool isSpin = false;
        QString stepped, decimalAfter;
        std::vector<AtBox> boxes;
        VisitControl(program, opener, field.place, [&](Surface& surface, QWidget* input) {
            auto* spin = qobject_cast<platform::qt::TypedSpinBox*>(input);
            if (!spin || spin->isReadOnly()) return;
            isSpin = true;
            program.ClearBoxes();
            TypeText(spin, QString::number(low));
            spin->setFocus();
            ClickUp(spin);
            stepped = Shown(spin);
            TypeText(spin, Refused(field));
            spin->setFocus();
            program.WatchBoxes([&](const std::string& box) { boxes.push_back(Look(box, spin, surface)); });
            ClickUp(spin);
            program.WatchBoxes(nullptr);
            decimalAfter = Shown(spin);
            surface.window->close();
        });
        if (!isSpin) return;
        ++m_checked;
        EXPECT_EQ(stepped, QString::number(low + 1)) << "stepped from " << low;
        EXPECT_EQ(decimalAfter, Refused(field));
        ASSERT_EQ(boxes.size(), 1u) << "the up arrow on a decimal says nothing";
        EXPECT_TRUE(boxes[0].focused);
        EXPECT_TRUE(boxes[0].captionBeside) << boxes[0].caption.toStdString();
        EXPECT_EQ(boxes[0].text, boxes[0].told);
        EXPECT_NE(boxes[0].text.find(WholeWord(m_language)), std::string::npos) << boxes[0].text;
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
    }
};

template <class Sweep>
void RunOverModels(const Language& language) {
    Sweep sweep(language);
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(sweep.Model(model));
    }
    EXPECT_GT(sweep.Checked(), 0);
}

class RefusalSweepTest : public ::testing::TestWithParam<Language> {};

}  // namespace

namespace dialog_sweep {
void PrintTo(const Language& language, std::ostream* out);
}  // namespace dialog_sweep

namespace {

TEST_P(RefusalSweepTest, ARefusalShowsTheFieldFirstAndNamesItAndWhatItTakes) {
    RunOverModels<RefusalSweep>(GetParam());
}

TEST_P(RefusalSweepTest, CancelReadsNothingTypedAndClosesAtOnce) { RunOverModels<CancelSweep>(GetParam()); }

TEST_P(RefusalSweepTest, SpinArrowsStepFromTheNumberShownAndRefuseADecimalAtOnce) {
    RunOverModels<SpinStepSweep>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusalSweepTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
