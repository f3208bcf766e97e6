// The mouse wheel over every control of every dialog, sheet page and print
// setup pane, on every sample model: over a control without the focus it
// changes no control and stores and sends nothing, and the scroll area under
// the control scrolls on; over a control the operator gave the focus it
// reaches the control as it always did. No control takes the focus from the
// wheel itself (the toolkit would give it before anything sees the wheel).
// The focus the toolkit moves by itself chooses nothing: over the field a
// window's opening gives the focus, and over a page's first field that a
// click on its tab gives it (the focus was in a field of the page before),
// the wheel changes nothing either; a Tab from there, or a Shift+Tab back,
// lets it reach the field the key chose.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/PropertySheet.h"
#include "platform/qt/ShownValues.h"
#include "platform/qt/WheelNeedsFocus.h"
#include "platform/qt/WheelOver.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"

namespace {

using namespace dialog_sweep;
using platform::qt::ShownValues;
using sample_model_test::ModelName;
using sample_model_test::SampleModelFiles;
using stelmar_test::WheelOver;

// Notes each wheel that reaches the control or a part of it; eats it when
// told to, so that a control the wheel may turn is left as it was.
class WheelProbe : public QObject {
public:
    WheelProbe(QWidget* control, bool eat) : m_eat(eat) {
        m_watched.push_back(control);
        for (QWidget* part : control->findChildren<QWidget*>()) m_watched.push_back(part);
        for (QWidget* w : m_watched) w->installEventFilter(this);
    }
    ~WheelProbe() override {
        for (QWidget* w : m_watched) w->removeEventFilter(this);
    }
    WheelProbe(const WheelProbe&) = delete;
    WheelProbe& operator=(const WheelProbe&) = delete;
    bool Reached() const { return m_reached; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        m_reached = true;
        if (!m_eat) return false;
        event->accept();
        return true;
    }

private:
    std::vector<QWidget*> m_watched;
    bool m_eat;
    bool m_reached = false;
};

// The scroll area the control sits in, not the control itself.
QAbstractScrollArea* AreaOf(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

QStringList ShownAll(const QList<QWidget*>& controls) {
    QStringList shown;
    for (const QWidget* control : controls) shown << ShownValues::Read(control);
    return shown;
}

void LeaveNoFocus() {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

class WheelSweep {
public:
    void Model(const std::string& model) {
        SweepProgram program;
        std::string why;
        ASSERT_TRUE(program.Start(model, &why)) << model << ": " << why;
        for (QWidget* pane : Panes(program.Frame())) Check(program, "pane", Describe(pane), pane);
        for (const Opener& opener : Openers(program.Frame()))
            Visit(program, opener, [&](Surface& surface) {
                if (!surface.IsOpen()) return;
                // Shorter, so that a tall page scrolls in its sheet.
                if (surface.index == 0) {
                    surface.window->resize(surface.window->width(), surface.window->height() * 2 / 3);
                    QCoreApplication::processEvents();
                }
                ToolkitFocus(program, surface);
                Check(program, surface.name, surface.kind, surface.root);
            });
    }
    int Checked() const { return static_cast<int>(m_seen.size()); }
    int Scrolled() const { return m_scrolled; }
    int FocusedChecked() const { return m_focused; }
    int ToolkitFocusChecked() const { return m_toolkitFocused; }
    int TabChecked() const { return m_tabbed; }

private:
    // The focus as the toolkit left it: at a window's opening (its first
    // surface), and on each later page of a sheet as a click on its tab
    // leaves it after a click in a field of the page before.
    void ToolkitFocus(SweepProgram& program, Surface& surface) {
        if (!surface.IsOpen()) return;
        const FolderImage before = program.Folder();
        program.ClearFrames();
        program.ClearBoxes();
        surface.window->activateWindow();
        QCoreApplication::processEvents();
        std::string how = "opened";
        if (surface.sheet && surface.index > 0) {
            how = "its tab clicked";
            if (!surface.sheet->SetActivePage(surface.index - 1)) return;
            QCoreApplication::processEvents();
            QWidget* clicked = nullptr;
            for (QWidget* control : ShownValues::Controls(surface.sheet->GetPage(surface.index - 1)))
                if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::ClickFocus)) {
                    clicked = control;
                    break;
                }
            if (!clicked) {
                surface.sheet->SetActivePage(surface.index);
                return;
            }
            clicked->setFocus(Qt::MouseFocusReason);
            ClickTab(*surface.sheet, surface.index);
            if (surface.sheet->GetActiveIndex() != surface.index) {
                ADD_FAILURE() << program.Model() << ", " << surface.name << ": its tab did not open it";
                surface.sheet->SetActivePage(surface.index);
                return;
            }
        }
        SCOPED_TRACE(program.Model() + ", " + surface.name + ", " + how);
        const QList<QWidget*> controls = ShownValues::Controls(surface.root) + ShownValues::NotStored(surface.root);
        QWidget* field = FieldWithFocus(controls);
        if (field && UnderThePointer(field)) {
            SCOPED_TRACE("the toolkit's focus in " + Describe(field));
            ++m_toolkitFocused;
            const QStringList shown = ShownAll(controls);
            for (const int notch : {-1, 1}) {
                WheelOver(field, notch);
                EXPECT_EQ(ShownAll(controls).join('\n').toStdString(), shown.join('\n').toStdString())
                    << "a notch of " << notch << " turned a field nobody chose";
            }
            Tabbed(field, controls);
        }
        LeaveNoFocus();
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
        EXPECT_EQ(Join(program.Frames()), "");
        EXPECT_EQ(Join(program.Boxes()), "");
    }

    // The control that holds the keyboard focus (it, or a part of it), when
    // the wheel steps it.
    static QWidget* FieldWithFocus(const QList<QWidget*>& controls) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return nullptr;
        for (QWidget* control : controls)
            if ((control == focus || control->isAncestorOf(focus)) &&
                platform::qt::WheelNeedsFocus::TakesWheel(control))
                return control;
        return nullptr;
    }

    // Tab from the field the toolkit focused, then Shift+Tab back to it: a
    // field either key gave the focus gets the wheel (eaten there, so that
    // nothing changes).
    void Tabbed(QWidget* field, const QList<QWidget*>& controls) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* next = FieldWithFocus(controls);
        if (next && next != field && UnderThePointer(next)) {
            ++m_tabbed;
            WheelProbe probe(next, true);
            WheelOver(next, -1);
            EXPECT_TRUE(probe.Reached()) << Describe(next) << ", its focus given by Tab, did not get the wheel";
        }
        if (!next || QApplication::focusWidget() == nullptr) return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        if (FieldWithFocus(controls) != field || !UnderThePointer(field)) return;
        WheelProbe probe(field, true);
        WheelOver(field, -1);
        EXPECT_TRUE(probe.Reached()) << Describe(field) << ", its focus given by Shift+Tab, did not get the wheel";
    }

    // kind names the surface the same way on every model that shows it.
    void Check(SweepProgram& program, const std::string& where, const std::string& kind, QWidget* root) {
        QList<QWidget*> controls = ShownValues::Controls(root);
        controls += ShownValues::NotStored(root);
        std::vector<QWidget*> fresh;
        std::map<std::string, int> like;
        for (QWidget* control : controls) {
            const std::string described = Describe(control);
            const std::string key = kind + ": " + described + " #" + std::to_string(like[described]++);
            if (control->isVisible() && m_seen.insert(key).second) fresh.push_back(control);
        }
        if (fresh.empty()) return;
        const FolderImage before = program.Folder();
        program.ClearFrames();
        program.ClearBoxes();
        for (QWidget* control : fresh) {
            SCOPED_TRACE(program.Model() + ", " + where + ": " + Describe(control));
            EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << "the wheel gives it the focus";
            Unfocused(control, controls);
            Focused(control);
        }
        SCOPED_TRACE(program.Model() + ", " + where);
        LeaveNoFocus();
        EXPECT_EQ(FolderChanges(before, program.Folder()), "");
        EXPECT_EQ(Join(program.Frames()), "");
        EXPECT_EQ(Join(program.Boxes()), "");
    }

    // Without the focus: nothing changes, and the scroll area under the
    // control scrolls the way the wheel turns where it has room to.
    void Unfocused(QWidget* control, const QList<QWidget*>& controls) {
        QAbstractScrollArea* area = AreaOf(control);
        if (auto* scroll = qobject_cast<QScrollArea*>(area)) scroll->ensureWidgetVisible(control);
        QCoreApplication::processEvents();
        LeaveNoFocus();
        if (!UnderThePointer(control)) return;
        QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
        const bool roomDown = bar && bar->value() < bar->maximum();
        const bool room = bar && (roomDown || bar->value() > bar->minimum());
        const int at = bar ? bar->value() : 0;
        const QStringList shown = ShownAll(controls);
        WheelOver(control, roomDown ? -1 : 1);
        EXPECT_EQ(ShownAll(controls).join('\n').toStdString(), shown.join('\n').toStdString());
        // A view scrolls itself; any other control leaves the wheel to its area.
        if (room && !qobject_cast<QAbstractScrollArea*>(control)) {
            ++m_scrolled;
            EXPECT_NE(bar->value(), at) << "the area under it did not scroll";
        }
    }

    // With the focus a click gives it, the wheel reaches the control.
    void Focused(QWidget* control) {
        if (!control->isEnabled() || (control->focusPolicy() & Qt::ClickFocus) == 0) return;
        if (auto* scroll = qobject_cast<QScrollArea*>(AreaOf(control))) scroll->ensureWidgetVisible(control);
        control->activateWindow();
        control->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        if (!control->hasFocus() || !UnderThePointer(control)) return;
        ++m_focused;
        WheelProbe probe(control, true);
        WheelOver(control, -1);
        EXPECT_TRUE(probe.Reached()) << "the focused control did not get the wheel";
    }

    // The pointer over the control's centre is over the control (not over
    // a scroll area's edge that hides it).
    static bool UnderThePointer(QWidget* control) {
        QWidget* window = control->window();
        QWidget* under = window->childAt(control->mapTo(window, control->rect().center()));
        return under && (under == control || control->isAncestorOf(under));
    }

    std::set<std::string> m_seen;
    int m_scrolled = 0;
    int m_focused = 0;
    int m_toolkitFocused = 0;
    int m_tabbed = 0;
};

TEST(WheelSweep, TheWheelTurnsOnlyTheFieldWithTheFocusAndScrollsOtherwise) {
    WheelSweep sweep;
    for (const std::string& model : SampleModelFiles()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(sweep.Model(model));
    }
    EXPECT_GT(sweep.Checked(), 0);
    EXPECT_GT(sweep.Scrolled(), 0);
    EXPECT_GT(sweep.FocusedChecked(), 0);
    EXPECT_GT(sweep.ToolkitFocusChecked(), 0);
    EXPECT_GT(sweep.TabChecked(), 0);
}

}  // namespace
