#pragma once

// Every dialog and sheet of the settings, calibration, machine and head
// families, found from the program itself: the main window's opener lists
// of those families give the commands, a command's dialog is the window it
// shows, a sheet's surfaces are its pages, and a surface's controls are the
// input controls its widgets hold (ShownValues, the rule the sheets store
// by). A dialog added to a family's list, a page added to a sheet or a
// control added to a page is swept without anyone naming it here.
//
// A check over every surface is a loop over Openers and Visit:
//
//     for (const Opener& opener : Openers(program.Frame()))
//         Visit(program, opener, [&](Surface& surface) {
//             for (QWidget* control : surface.Controls()) { ... }
//         });
//
// A check that acts on one control at a time, each on a fresh opening of
// its window (typing into it, pressing OK, then looking at the program
// folder and the board), lists the controls' places once and visits each:
//
//     for (const Opener& opener : Openers(program.Frame()))
//         for (const ControlPlace& place : ControlPlaces(program, opener)) {
//             const FolderImage before = program.Folder();
//             program.ClearFrames();
//             VisitControl(program, opener, place, [&](Surface& surface, QWidget* control) {
//                 TypeText(control, "abc");
//                 OkButton(surface)->click();
//                 ...  // the window still open, a message naming the range
//             });
//             EXPECT_EQ(FolderChanges(before, program.Folder()), "");
//             EXPECT_TRUE(program.Frames().empty());
//         }
//
// (DialogSweep_test.cpp holds the checks made so far.)

#include <QList>
#include <QLocale>
#include <QString>
#include <QXmlStreamReader>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/LanguageModule.h"

class CMainFrame;
class QAbstractButton;
class QDialog;
class QWidget;

namespace platform::qt {
class PropertySheet;
}

namespace dialog_sweep {

class SweepProgram;

// A main window command that opens a dialog or a sheet of these families.
struct Opener {
    std::string family;
    int command = 0;
};

// The commands of the families' opener lists whose menu items the model
// lets the operator use (a command the model disables opens nothing).
std::vector<Opener> Openers(CMainFrame& frame);

// The print setup panes the main window's bars hold (the value pane, the
// control pane, the tabs that hold both), each with what it holds.
std::vector<QWidget*> Panes(CMainFrame& frame);

// One place where the operator finds controls: a dialog, or one page of a
// sheet.
struct Surface {
    std::string name;      // family, command and kind, for messages
    std::string kind;      // its class and its page's caption or its title
    int index = 0;         // its place among the surfaces of one opening
    QDialog* window = nullptr;
    platform::qt::PropertySheet* sheet = nullptr;  // null for a dialog
    QWidget* root = nullptr;                       // the page, or the dialog

    // The input controls it holds, in a fixed order.
    QList<QWidget*> Controls() const;
    bool IsOpen() const;
};

// Where a control is found again on a fresh opening of its window: its
// surface and its place among the surface's inputs (the controls, or the
// inputs OK does not store), and a name that is the same on every model
// that shows the same kind of window and control.
struct ControlPlace {
    int surface = 0;
    bool notStored = false;
    int index = 0;
    std::string key;
};

// Opens the command's window and calls visit for each of its surfaces while
// the window is open: a sheet's pages each made active in turn, a dialog
// once. visit may close the window (no surface of it is visited after that);
// a window still open afterwards is closed as by its close box. The service
// password prompt in front of a dialog is passed with the site's password
// (see SweepProgram). Gives the number of surfaces visited: 0 when the
// command opened no window.
int Visit(SweepProgram& program, const Opener& opener, const std::function<void(Surface&)>& visit);

// Every input of the command's window, found on one opening.
std::vector<ControlPlace> ControlPlaces(SweepProgram& program, const Opener& opener);

// Opens the command's window again and calls act with the control at its
// place while the window is open; act may close it, and a window it leaves
// open is closed as by its close box right after. False when the control
// was not found.
bool VisitControl(SweepProgram& program, const Opener& opener, const ControlPlace& place,
                  const std::function<void(Surface&, QWidget*)>& act);

// The same for the window a click opens; name names the click for messages.
int VisitOpened(const std::function<void()>& click, const std::string& name,
                const std::function<void(Surface&)>& visit);

// Clicks the sheet's tab of that page as the operator does (the toolkit
// then moves the focus as a click there moves it).
void ClickTab(platform::qt::PropertySheet& sheet, int page);

// The button that accepts the window: a sheet's OK, the dialog's button box
// accepting button, or its push button captioned OK; null when it has none.
QAbstractButton* OkButton(const Surface& surface);

// The button that stores without closing, captioned Apply; null when the
// window has none.
QAbstractButton* ApplyButton(const Surface& surface);

// Presses the window's OK, or its Apply where it has no OK; false when it
// has neither.
bool PressOkOrApply(const Surface& surface);

// A numeric field of a window, found on one opening: one OK stores whose
// range the one range rule declares (a TypedSpinBox's own, or its edit's),
// or an edit OK stores that shows a number and carries no range (a field the
// rule missed).
struct NumericField {
    ControlPlace place;
    std::string where;
    std::optional<platform::qt::FieldBinder::Range> range;  // none: no range
    std::optional<platform::qt::FieldBinder::Kind> kind;
    bool list = false;     // a list of numbers joined by a separator
    bool typable = false;  // enabled and shown
};
std::vector<NumericField> NumericFields(SweepProgram& program, const Opener& opener);
// An edit OK stores, showing a number, whose range is none or any int.
bool ShowsUnrangedNumber(const QWidget* control);
// The field shows one number (not a list of them).
bool ShowsNumber(const QWidget* field);
// What a field shows, as the reader reads it.
QString Shown(const QWidget* field);
// The refusal of a value the field does not take, in the language in use:
// the field's caption, what it takes (a whole number or a number) and its
// declared range.
std::string Told(const QWidget* field);

// The program's languages, each with the locale of a machine that runs it.
struct Language {
    const char* name;
    const char* module;  // the language module in the program folder; empty: built in
    QLocale::Language language;
    QLocale::Territory territory;
};
const std::vector<Language>& Languages();

// The language in use for a scope: its module loaded and the machine's
// locale Qt's default; both put back after.
class LanguageInUse {
public:
    explicit LanguageInUse(const Language& language);
    ~LanguageInUse();
    LanguageInUse(const LanguageInUse&) = delete;
    LanguageInUse& operator=(const LanguageInUse&) = delete;
    bool Ready() const { return m_ready; }

private:
    platform::qt::LanguageModule m_module;
    QLocale m_previous;
    bool m_ready = false;
};

// Items one a line, for a failure message.
std::string Join(const std::vector<std::string>& items);

// The text of a language module's <source> or <translation> element, the
// reader on its start: characters the file format cannot hold as such (a
// carriage return) stand as <byte value="xd"/> in it.
QString TsElementText(QXmlStreamReader& xml);

// Where a control sits, for messages: its class, object name and caption.
std::string Describe(const QWidget* control);

// Types the text into a field (an edit or a spin box) as the operator does,
// over what it shows (an empty text rubs it out), and leaves it for the next
// control.
void TypeText(QWidget* field, const QString& text);

// Changes the control as the operator does, with the keys and the mouse: a
// number one up (one down at its top), another item, the other state, a
// slider dragged a page on. Gives what it did; empty when the operator
// cannot change the control as it stands in root (disabled, hidden, a
// single item, the checked radio button of a group).
std::string ChangeAsOperator(QWidget* control, const QWidget* root);

}  // namespace dialog_sweep
