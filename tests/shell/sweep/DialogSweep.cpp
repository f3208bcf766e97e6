/*
 * Opens the program's dialogs by their commands, walks their pages and finds, reads and changes
 * their controls as an operator would. A command is triggered while an application-wide event
 * filter waits for the new dialog to show; a queued call then hands each page to a callback as a
 * Surface, and the window is closed at the end. Controls do not outlive a visit, so they are
 * remembered as a ControlPlace (page, list and position) and looked up again at the next opening,
 * which needs the same order of controls each time. Typed text goes through key events and a
 * focus-out, so that validators and editing-finished handlers run before OK or Apply is clicked.
 */
#include "shell/sweep/DialogSweep.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <map>

#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/FieldRefusal.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/ShownValues.h"
#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/DialogCommands.h"
#include "shell/sweep/SweepProgram.h"

namespace dialog_sweep {

namespace {

// Gives the most derived class that has Q_OBJECT; a dialog class without the macro would report
// its base's name here, and so in the kinds and keys built from it.
std::string ClassName(const QObject* object) { return object->metaObject()->className(); }

// A caption without its mnemonic mark.
QString Plain(QString text) { return text.remove('&').trimmed(); }

bool IsServicePrompt(const QDialog* dialog) { return ClassName(dialog) == "CDlgPasswordInput"; }

// Windows that are not dialogs of the program's own.
bool IsForeign(const QDialog* dialog) {
    // Both are QDialogs, so without this test a box shown ahead of the awaited dialog would be
    // taken for it and visited.
    return qobject_cast<const QMessageBox*>(dialog) || qobject_cast<const QFileDialog*>(dialog);
}

// Waits for the first dialog of the program that shows after it was made,
// passes the service password prompt in front of it, and visits it once
// the event loop runs (inside the dialog's modal loop, or after a modeless
// dialog's showing).
class DialogWatcher : public QObject {
public:
    DialogWatcher(std::string name, std::function<void(Surface&)> visit)
        : m_name(std::move(name)), m_visit(std::move(visit)) {
        // Windows already on screen are noted before the filter goes in, so that hiding and
        // showing one of them again is not taken for the new dialog. A watcher started inside
        // another's visit leaves the outer window alone in the same way.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) m_before.insert(w);
        qApp->installEventFilter(this);
    }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    // The target pointer turns null when its dialog is deleted, which a modal command may do
    // before it returns; m_done keeps such a dialog counted as seen.
    bool Seen() const { return !m_target.isNull() || m_done; }
    bool Done() const { return m_done; }
    int Visited() const { return m_visited; }

protected:
    // Sees the events of every object in the application and returns false in each case, so that
    // nothing is withheld from its receiver. Once a target is set, further dialogs are ignored,
    // such as those a visit opens itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || m_target || m_done) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || m_before.contains(dialog) || IsForeign(dialog)) return false;
        if (IsServicePrompt(dialog)) {
            // Queued, because the prompt is only now being shown and its modal loop may not run
            // yet. The prompt does not become the target, so the watcher goes on waiting for the
            // dialog behind it.
            QMetaObject::invokeMethod(this, [dialog = QPointer<QDialog>(dialog)] { PassPrompt(dialog); },
                                      Qt::QueuedConnection);
            return false;
        }
        // Set at once, while the visit itself waits for the event loop: a second dialog shown in
        // between cannot replace the first.
        m_target = dialog;
        QMetaObject::invokeMethod(this, [this] { Run(); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void PassPrompt(QPointer<QDialog> prompt) {
        if (!prompt) return;
        if (auto* edit = prompt->findChild<QLineEdit*>()) edit->setText(kServicePassword);
        if (auto* box = prompt->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
    }

    // Visits the target page by page. A visit may close or delete the window, so the guarded
    // pointer and the visibility are tested before each page; the plain sheet pointer is used only
    // behind that test.
    void Run() {
        QPointer<QDialog> window = m_target.data();
        if (window) {
            auto* sheet = qobject_cast<platform::qt::PropertySheet*>(window.data());
            const std::string base = ClassName(window);
            // A dialog without pages counts as one surface with index 0; a sheet of three pages
            // gives 0, 1 and 2.
            const int count = sheet ? sheet->GetPageCount() : 1;
            for (int i = 0; i < count && window && window->isVisible(); ++i) {
                Surface surface;
                surface.index = i;
                surface.window = window;
                surface.sheet = sheet;
                if (sheet) {
                    // The page is made current before the visit, since a control on a page behind
                    // the current one would count as hidden in the isVisibleTo checks.
                    sheet->SetActivePage(i);
                    surface.root = sheet->GetPage(i);
                    // The kind holds class and caption but no command, so a window reached by two
                    // commands has one kind. The name below adds the command, to tell the openings
                    // apart in messages.
                    surface.kind = base + " > " + sheet->GetPage(i)->Caption().toStdString();
                } else {
                    surface.root = window;
                    surface.kind = base + " \"" + window->windowTitle().toStdString() + "\"";
                }
                surface.name = m_name + " " + surface.kind;
                ++m_visited;
                m_visit(surface);
            }
            // Without this a modal dialog would stay in its loop and the command that opened it
            // would never return to RunWatched.
            if (window && window->isVisible()) window->close();
        }
        // Set last, and also when the window was gone before its visit, so that RunWatched does
        // not wait for a visit that cannot come.
        m_done = true;
    }

    std::string m_name;
    std::function<void(Surface&)> m_visit;
    QSet<QWidget*> m_before;
    QPointer<QDialog> m_target;
    bool m_done = false;
    int m_visited = 0;
};

// Returns the number of surfaces visited, 0 when no dialog showed; in that case it does not wait.
// A modal dialog is visited while act() still runs, so the wait ends at once; a modeless one gets
// up to 20000 ms.
int RunWatched(const std::function<void()>& act, const std::string& name,
               const std::function<void(Surface&)>& visit) {
    DialogWatcher watcher(name, visit);
    act();
    // A modeless dialog is visited once the event loop runs.
    if (watcher.Seen()) stelmar_test::ProcessEventsUntil([&] { return watcher.Done(); }, 20000);
    return watcher.Visited();
}

// The families of the settings, calibration, machine and head dialogs.
using FamilyList = std::vector<DialogCommand> (*)(CMainFrame&);
struct Family {
    const char* name;
    FamilyList commands;
};
constexpr Family kFamilies[] = {
    {"Calibration", &CalibrationDialogCommands},
    {"PrintSettings", &PrintSettingsDialogCommands},
    {"System", &SystemDialogCommands},
    {"Machine", &MachineDialogCommands},
    {"Head", &HeadDialogCommands},
};

}  // namespace

// Lists the commands that have an action and are enabled at the moment of the call; it depends on
// the model loaded and on the state of the program, so it is taken anew for each program started.
std::vector<Opener> Openers(CMainFrame& frame) {
    std::vector<Opener> openers;
    for (const Family& family : kFamilies)
        for (const DialogCommand& command : family.commands(frame)) {
            const QAction* action = frame.Action(command.first);
            if (action && action->isEnabled()) openers.push_back({family.name, command.first});
        }
    return openers;
}

std::vector<QWidget*> Panes(CMainFrame& frame) {
    std::vector<QWidget*> panes;
    for (CMyCoolBar* bar : frame.CoolBars())
        if (QWidget* pane = bar->Pane()) panes.push_back(pane);
    return panes;
}

QList<QWidget*> Surface::Controls() const { return platform::qt::ShownValues::Controls(root); }

bool Surface::IsOpen() const { return window && window->isVisible(); }

// Returns how many surfaces were visited. The callback runs inside the dialog's life, so widgets
// it was given must not be kept after Visit returns.
int Visit(SweepProgram& program, const Opener& opener, const std::function<void(Surface&)>& visit) {
    CMainFrame& frame = program.Frame();
    const std::string name = opener.family + " " + std::to_string(opener.command);
    return RunWatched([&] { frame.TriggerCommand(opener.command); }, name, visit);
}

// Opens the window once and notes where its controls are. The stored and the not stored controls
// are two lists, each with positions from 0, so notStored and index together find a control again;
// the key is for telling kinds of control apart.
std::vector<ControlPlace> ControlPlaces(SweepProgram& program, const Opener& opener) {
    std::vector<ControlPlace> places;
    Visit(program, opener, [&](Surface& surface) {
        for (const bool notStored : {false, true}) {
            std::map<std::string, int> like;
            const QList<QWidget*> inputs = notStored ? platform::qt::ShownValues::NotStored(surface.root)
                                                     : surface.Controls();
            for (int i = 0; i < inputs.size(); ++i) {
                const std::string described = Describe(inputs[i]);
                // The count is taken before it is raised: of three controls described alike in one
                // list, the keys end in #0, #1 and #2.
                places.push_back({surface.index, notStored, i,
                                  surface.kind + ": " + described + " #" + std::to_string(like[described]++)});
            }
        }
    });
    return places;
}

// Opens the window anew and runs act on the one control at the place. Returns false when the
// window did not open, was closed before the page was reached, or has fewer controls in that list
// than when the place was noted.
bool VisitControl(SweepProgram& program, const Opener& opener, const ControlPlace& place,
                  const std::function<void(Surface&, QWidget*)>& act) {
    bool found = false;
    Visit(program, opener, [&](Surface& surface) {
        // For a place on page 2, pages 0 and 1 are made current in turn and passed by here without
        // a change.
        if (surface.index != place.surface || !surface.IsOpen()) return;
        const QList<QWidget*> inputs = place.notStored ? platform::qt::ShownValues::NotStored(surface.root)
                                                       : surface.Controls();
        if (place.index >= inputs.size()) return;
        found = true;
        act(surface, inputs[place.index]);
        // What follows the control's surface is not looked at: a window act
        // left open is closed as by its close box now, before the sheet's
        // walk would make each page behind it current in turn.
        if (surface.IsOpen()) surface.window->close();
    });
    return found;
}

// For a window opened by something other than a command, such as a button in a dialog being
// visited. It can be called from inside a visit, because the outer window is already visible and
// so is not taken for the new one.
int VisitOpened(const std::function<void()>& click, const std::string& name,
                const std::function<void(Surface&)>& visit) {
    return RunWatched(click, name, visit);
}

void ClickTab(platform::qt::PropertySheet& sheet, int page) {
    // Direct children only, so that a tab widget inside one of the pages is not taken for the
    // sheet's own.
    auto* tabs = sheet.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!tabs) return;
    QTabBar* bar = tabs->tabBar();
    // A real click on the tab, so the page changes by way of the tab bar as it does for the
    // operator. The pending events are then run before the caller looks at the page.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    QCoreApplication::processEvents();
}

namespace {

// The button is captioned with the Chinese text, with "OK" or "Apply", or
// with the text's translation in the language in use (the button's window
// or one of the widgets it sits in translated it).
bool Captioned(const QAbstractButton* button, const char* chinese, const char* english) {
    const QString caption = Plain(button->text());
    if (caption == QString::fromUtf8(chinese) || caption.compare(english, Qt::CaseInsensitive) == 0) return true;
    // A translation is filed under the class that asked for it, so each class from the button up
    // to its window is tried as the context. The walk stops at the window and does not go on to
    // the widgets that own it.
    for (const QObject* o = button; o; o = o->parent()) {
        const QString translated = QCoreApplication::translate(o->metaObject()->className(), chinese);
        // translate() gives the source text back when it finds no translation; such a result says
        // nothing about the button and is passed over.
        if (translated != QString::fromUtf8(chinese) && caption == Plain(translated)) return true;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return false;
}

}  // namespace

// Looks in order of certainty: the sheet's own button, then the accept role in a button box, which
// holds in any language, and only then a visible button's caption. Returns null when the window
// has none.
QAbstractButton* OkButton(const Surface& surface) {
    if (surface.sheet) return surface.sheet->OkButton();
    if (!surface.window) return nullptr;
    for (auto* box : surface.window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return b;
    for (auto* b : surface.window->findChildren<QPushButton*>())
        if (b->isVisible() && Captioned(b, "确定", "OK")) return b;
    return nullptr;
}

// As OkButton, but found by caption alone outside a sheet.
QAbstractButton* ApplyButton(const Surface& surface) {
    if (surface.sheet) return surface.sheet->ApplyButton();
    if (!surface.window) return nullptr;
    for (auto* b : surface.window->findChildren<QPushButton*>())
        if (b->isVisible() && Captioned(b, "应用", "Apply")) return b;
    return nullptr;
}

// No items give an empty string, so lists can be compared as text, also with "". Two items a and b
// give "  [a]" and "  [b]", each on its own line.
std::string Join(const std::vector<std::string>& items) {
    std::string all;
    for (const std::string& item : items) all += "  [" + item + "]\n";
    return all;
}

// OK goes before Apply, and one button at most is clicked. True means that a button was found, not
// that the values were taken: click() does nothing on a disabled button, and a refusal leaves the
// window open. The caller has to look at IsOpen and the boxes afterwards.
bool PressOkOrApply(const Surface& surface) {
    if (QAbstractButton* ok = OkButton(surface)) {
        ok->click();
        return true;
    }
    if (QAbstractButton* apply = ApplyButton(surface)) {
        apply->click();
        return true;
    }
    return false;
}

// Places and keys are built as in ControlPlaces for the stored controls, so a field's place can be
// passed to VisitControl. What is known of a field is copied here, while its window is open.
std::vector<NumericField> NumericFields(SweepProgram& program, const Opener& opener) {
    std::vector<NumericField> fields;
    Visit(program, opener, [&](Surface& surface) {
        std::map<std::string, int> like;
        const QList<QWidget*> controls = surface.Controls();
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* control = controls[i];
            const std::string described = Describe(control);
            const ControlPlace place{surface.index, false, i,
                                     surface.kind + ": " + described + " #" + std::to_string(like[described]++)};
            const std::string where = program.Model() + ", " + surface.name + ": " + described;
            // Noted, not filtered: disabled or hidden fields are listed too, and the caller
            // decides whether to type into them.
            const bool typable = control->isEnabled() && control->isVisibleTo(surface.window);
            std::optional<platform::qt::FieldBinder::Range> range = platform::qt::FieldBinder::RangeOf(control);
            std::optional<platform::qt::FieldBinder::Kind> kind = platform::qt::FieldBinder::KindOf(control);
            const bool list = platform::qt::FieldBinder::SeparatorOf(control).has_value();
            // A range that does not bound is treated as none: such a field is listed only if it is
            // a writable edit that shows a number, and then without range and kind.
            if (range && range->Bounds()) {
                fields.push_back({place, where, range, kind, list, typable});
            } else if (ShowsUnrangedNumber(control)) {
                fields.push_back({place, where, std::nullopt, std::nullopt, list, typable});
            }
        }
    });
    return fields;
}

bool ShowsUnrangedNumber(const QWidget* control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    return edit && !edit->isReadOnly() && ShowsNumber(edit);
}

// The program shows its numbers with a point: a comma in what a field shows
// joins the items of a list.
bool ShowsNumber(const QWidget* field) {
    const QString shown = Shown(field);
    double value = 0;
    // The comma is tested first, so "1,2" is no single number here, whatever the parser would make
    // of it.
    return !shown.contains(',') && platform::qt::FieldBinder::ParseDouble(shown, &value);
}

// Comparable with the text typed: an edit's outer spaces are dropped, and a spin box gives its
// text without prefix and suffix. Other widgets give an empty string.
QString Shown(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text().trimmed();
    if (const auto* spin = qobject_cast<const QSpinBox*>(field)) return spin->cleanText();
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(field)) return spin->cleanText();
    return QString();
}

// Builds the refusal expected for the field, to be looked for among the boxes shown. It must be
// called while the field exists and with the language of the dialog in use. A field without a
// range gives an empty string, and one without a known kind gets the wording for any number.
std::string Told(const QWidget* field) {
    using platform::qt::FieldBinder;
    const std::optional<FieldBinder::Range> range = FieldBinder::RangeOf(field);
    const bool whole = FieldBinder::KindOf(field) == FieldBinder::Kind::Int;
    const QString caption = platform::qt::FieldRefusal::Caption(field);
    if (!range) return std::string();
    // Up to 12 significant digits without trailing zeros: 0.5 gives "0.5" and 1000 gives "1000".
    const QString low = QString::number(range->min, 'g', 12), high = QString::number(range->max, 'g', 12);
    // "“<caption>”: please enter a whole number (a number) from <low> to <high>."
    if (caption.isEmpty())
        return QString::fromStdString(platform::LoadStringRes(whole ? 62444 : 62412)).arg(low, high).toStdString();
    // One arg() call with all three texts replaces the marks in a single pass, so a caption that
    // itself contains "%2" is left as it is.
    return QString::fromStdString(platform::LoadStringRes(whole ? 62440 : 62441))
        .arg(caption, low, high)
        .toStdString();
}

// The list lives until the program ends, so references to its entries stay valid. An empty module
// means that no translation file is loaded.
const std::vector<Language>& Languages() {
    static const std::vector<Language> languages = {
        {"Chinese", "", QLocale::Chinese, QLocale::China},
        {"English", "StResEng_x64.qm", QLocale::English, QLocale::UnitedStates},
        {"Turkish", "StResTur_x64.qm", QLocale::Turkish, QLocale::Turkey},
    };
    return languages;
}

// Keeps the default locale before changing it. The locale is set even when the module fails to
// load, so callers must check Ready(). The object has to be made before the windows are opened,
// for them to be built in this language.
LanguageInUse::LanguageInUse(const Language& language) : m_previous(QLocale()) {
    m_ready = !*language.module || m_module.Load(platform::ProgramPath(language.module));
    QLocale::setDefault(QLocale(language.language, language.territory));
}

// The default locale belongs to the whole process; left changed, it would carry over into whatever
// runs next.
LanguageInUse::~LanguageInUse() { QLocale::setDefault(m_previous); }

// A button's caption is part of the text, so its description, and the key made from it, change
// with the language.
std::string Describe(const QWidget* control) {
    std::string text = ClassName(control);
    if (!control->objectName().isEmpty()) text += " \"" + control->objectName().toStdString() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        text += " '" + Plain(button->text()).toStdString() + "'";
    return text;
}

namespace {

// A text the operator would type in place of the old one: a number one up
// or down (with as many decimals), the last number of a list one up or
// down, a name with a letter more or less.
QString OtherText(const QString& text, int step) {
    // The first group takes as little as it can, so the number is the last one and keeps its sign
    // and decimals. With step 1, "1,2,3" becomes "1,2,4", "P12" becomes "P13" and "0.50" becomes
    // "1.50".
    static const QRegularExpression number(QStringLiteral("^(.*?)(-?\\d+)(\\.(\\d+))?$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QString::number(step > 0 ? 1 : 0);
    const QRegularExpressionMatch m = number.match(trimmed);
    // A text that does not end in a number is lengthened or shortened: "abc" becomes "abcx" or
    // "ab".
    if (!m.hasMatch()) return step > 0 ? trimmed + QStringLiteral("x") : trimmed.chopped(1);
    const QString head = m.captured(1);
    if (m.captured(3).isEmpty()) return head + QString::number(m.captured(2).toLongLong() + step);
    const int decimals = static_cast<int>(m.captured(4).size());
    // Sign and fraction are read together, so one up from "-0.5" is "0.5" and not "-1.5".
    const double value = (m.captured(2) + m.captured(3)).toDouble() + step;
    return head + QString::number(value, 'f', decimals);
}

// The operator leaves the control for the next one (or for OK): what an edit
// or a spin box holds is taken then.
void LeaveControl(QWidget* control) {
    // The event is sent straight to the control, since a click() made in code moves no focus and
    // the edit would not report that editing is finished. The reason matters: a line edit does not
    // report it for a focus lost to a popup or another window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

// Typed over what the field shows. The keys typed are digits, letters and
// signs: the dialogs hand the arrow and paging keys to the main window,
// which jogs the machine with them, as the operator knows.
void Type(QLineEdit* field, const QString& text) {
    // The selection makes the first key replace the old text. Keys, unlike setText, pass the
    // field's validator and length limit, so the result can differ from the text asked for.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TypeInSpin(QAbstractSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

// Changes the first cell that can be changed, row by row among the top-level rows, and returns an
// empty string when there is none. The change goes through the model, without opening an editor.
std::string ChangeView(QAbstractItemView* view) {
    QAbstractItemModel* model = view->model();
    if (!model) return std::string();
    const bool editable = view->editTriggers() != QAbstractItemView::NoEditTriggers;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const Qt::ItemFlags flags = model->flags(index);
            if (!flags.testFlag(Qt::ItemIsEnabled)) continue;
            // A cell shows a box to tick only when it holds a tick.
            if (flags.testFlag(Qt::ItemIsUserCheckable) && model->data(index, Qt::CheckStateRole).isValid()) {
                // A partly checked cell counts as not checked and becomes checked.
                const bool checked = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
                model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                return "ticked cell " + std::to_string(row) + "," + std::to_string(column);
            }
            if (editable && flags.testFlag(Qt::ItemIsEditable)) {
                const QString next = OtherText(model->data(index, Qt::EditRole).toString(), 1);
                model->setData(index, next, Qt::EditRole);
                return "cell " + std::to_string(row) + "," + std::to_string(column) + " = " +
                       next.toStdString();
            }
        }
    return std::string();
}

// Changes the control; what was done.
std::string Change(QWidget* control);

}  // namespace

// Ends by leaving the control, so that the text is taken up before the caller presses OK. A spin
// box may correct its text at that point, which is why callers compare Shown() with what they
// typed.
void TypeText(QWidget* field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) Type(edit, text);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) TypeInSpin(spin, text);
    // Nothing typed over the selection: the operator rubs it out.
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    LeaveControl(field);
}

// Returns what was done, or an empty string when the control is disabled, hidden or reads the same
// afterwards. The second reading comes after the control is left, so a value that the field puts
// back on leaving counts as no change.
std::string ChangeAsOperator(QWidget* control, const QWidget* root) {
    if (!control->isEnabled() || !control->isVisibleTo(root->window())) return std::string();
    const QString before = platform::qt::ShownValues::Read(control);
    const std::string done = Change(control);
    LeaveControl(control);
    // A field that takes neither value (its own check drops the keys) is
    // one the operator cannot change this way.
    if (platform::qt::ShownValues::Read(control) == before) return std::string();
    return done;
}

namespace {

// The order of the casts matters: QSpinBox and QDoubleSpinBox come before their base
// QAbstractSpinBox, which would otherwise catch them and step them instead of typing.
std::string Change(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QString before = edit->text();
        QString typed = OtherText(before, 1);
        Type(edit, typed);
        // The field ended with the text it had, so the step up was not taken; one step down is
        // tried once.
        if (edit->text() == before) {
            typed = OtherText(before, -1);
            Type(edit, typed);
        }
        return "typed " + typed.toStdString();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        const int step = std::max(spin->singleStep(), 1);
        // Goes down when a step up would pass the maximum: at 100 of 100 with step 1 it types 99.
        // Sliders and decimal spin boxes turn round in the same way.
        const int to = spin->value() + step <= spin->maximum() ? spin->value() + step : spin->value() - step;
        TypeInSpin(spin, QString::number(to));
        return "typed " + std::to_string(to);
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
        const double step = spin->singleStep() > 0 ? spin->singleStep() : 1.0;
        const double to = spin->value() + step <= spin->maximum() ? spin->value() + step : spin->value() - step;
        // Written with the box's own decimals: 1.5 with step 0.1 and two decimals is typed as
        // "1.60".
        const QString text = QString::number(to, 'f', spin->decimals());
        TypeInSpin(spin, text);
        return "typed " + text.toStdString();
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        // Spin boxes of other kinds, such as date and time edits, have no plain number to type.
        spin->stepBy(1);
        return "stepped to " + spin->text().toStdString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() < 2) return std::string();
        // Chosen from its list with the mouse.
        const int to = combo->currentIndex() + 1 < combo->count() ? combo->currentIndex() + 1 : 0;
        combo->setCurrentIndex(to);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user;
        // handlers connected to it would not run without this.
        emit combo->activated(to);
        return "chose " + combo->currentText().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A checked radio button stays checked when clicked, so there is nothing to change.
        if (button->autoExclusive() && button->isChecked()) return std::string();
        button->click();
        return button->isChecked() ? "ticked" : "unticked";
    }
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setChecked(!box->isChecked());
        // setChecked emits toggled but not clicked, so the user's signal is added by hand.
        emit box->clicked(box->isChecked());
        return box->isChecked() ? "ticked" : "unticked";
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        const int step = std::max(slider->pageStep(), 1);
        const int to = slider->value() + step <= slider->maximum() ? slider->value() + step
                                                                   : slider->value() - step;
        // Pressed, moved and released as in a drag, so the slider's three signals are emitted.
        // With tracking off the value follows only on release, and so it is read after that.
        slider->setSliderDown(true);
        slider->setSliderPosition(to);
        slider->setSliderDown(false);
        return "dragged to " + std::to_string(slider->value());
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("1"));
        return "typed 1";
    }
    if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("1"));
        return "typed 1";
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) return ChangeView(view);
    return std::string();
}

}  // namespace

// Reads the text of the element the reader has just entered and stops at its end tag. Characters
// that XML cannot hold are written as byte elements, whose end tags are passed over. If the input
// breaks off, the text read so far is returned.
QString TsElementText(QXmlStreamReader& xml) {
    QString text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("byte")) {
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            // The value is an x and hexadecimal digits: "x9" loses its x and gives character 9, a
            // tab.
            text += QChar(value.mid(1).toInt(nullptr, 16));
        } else if (token == QXmlStreamReader::EndElement && xml.name() != QLatin1String("byte")) {
            break;
        }
    }
    return text;
}

}  // namespace dialog_sweep
