/*
 * Drives a property sheet and its pages through the public calls and buttons an operator's actions
 * would reach, then checks values, hook order, sizes and stored state. Small test pages record
 * their hooks or hold sample controls. A page builds its controls when it is first shown, so a
 * test must activate a page before it touches that page's widgets. Edits stay in the widgets until
 * OK or Apply has the changed pages store them. The later tests cover how changes are detected,
 * where and how large the sheet opens, and how number text is parsed and formatted.
 */
#include "platform/qt/PropertySheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/ShownValues.h"

namespace {

using platform::qt::FieldBinder;
using platform::qt::PropertyPage;
using platform::qt::PropertySheet;

// A page with one number field bound to `value`, recording its hooks.
class NumberPage : public PropertyPage {
public:
    NumberPage(const QString& caption, int initial) : PropertyPage(caption), value(initial) {}

    // The store behind the edit: the binder loads the edit from it and writes it back in OnApply.
    // Typing alone never changes it, so a test can tell shown from stored.
    int value;
    // Makes OnApply fail although the field parses, which stands for a page that refuses only
    // while storing.
    bool refuseApply = false;
    bool refuseLeave = false;
    // Hook names in call order. Tests compare the whole list, so an extra or missing call fails as
    // well as a wrong order.
    std::vector<std::string> calls;
    // Null until CreateControls runs, so a test may use it only once the page has been shown.
    QLineEdit* edit = nullptr;

    bool OnInitDialog() override {
        calls.push_back("init");
        // Needs the binding made in CreateControls; it puts the current value into the edit.
        m_binder.Load();
        return true;
    }
    bool OnKillActive() override {
        calls.push_back("kill");
        return !refuseLeave;
    }
    bool OnApply() override {
        // Recorded before the outcome is known, so a refused attempt counts as an "apply" too.
        calls.push_back("apply");
        // With refuseApply set, the short circuit skips Store and the value stays as it was.
        return !refuseApply && m_binder.Store();
    }
    void OnOK() override { calls.push_back("ok"); }
    void OnCancel() override { calls.push_back("cancel"); }

protected:
    void CreateControls() override {
        edit = new QLineEdit(this);
        // The binder gets the address of a member of this same page, so the page must stay where
        // it is while bound.
        m_binder.Bind(edit, &value);
    }

private:
    FieldBinder m_binder;
};

// Replaces the message box with a recorder for the length of each test. A refusal that reports to
// the operator then returns at once with IDOK instead of waiting for a click, and its text can be
// checked in boxes_.
class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                // Only the text is kept; the caption and flags are dropped.
                boxes_.push_back(text);
                return platform::IDOK;
            });
    }
    // The handler captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { platform::SetMessageBoxHandler(previous_); }

    // Shows the sheet without a modal loop, as DoModal would at its start.
    static void Open(PropertySheet& sheet) {
        sheet.show();
        // Delivers the events that showing has queued, so that checks see a settled sheet.
        QCoreApplication::processEvents();
    }

    std::vector<std::string> boxes_;
    platform::MessageBoxHandler previous_;
};

TEST_F(PropertySheetTest, PagesAreCreatedOnFirstShowingAndOnlyCreatedPagesStoreOnOk) {
    // The pages are declared before the sheet, here and in the other tests, so the sheet is
    // destroyed first and releases them while they still exist.
    NumberPage first("一", 5), second("二", 7), third("三", 9);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    ASSERT_TRUE(sheet.SetActivePage(1));  // the start page
    Open(sheet);

    EXPECT_FALSE(first.IsCreated());
    ASSERT_TRUE(second.IsCreated());
    EXPECT_EQ(second.edit->text(), "7");
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    // Leaving the second page calls its OnKillActive, and the third page is created by being
    // shown.
    ASSERT_TRUE(sheet.SetActivePage(2));
    third.edit->setText("12");
    // Changes a page that is no longer in front: OK has to store it as well as the active one.
    second.edit->setText("40");
    ASSERT_TRUE(sheet.PressOK());

    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(second.value, 40);
    EXPECT_EQ(third.value, 12);
    // A page that was never shown gets no hook at all, not even OnOK.
    EXPECT_TRUE(first.calls.empty());
    // This "kill" comes from leaving the page for the third one; the third page's own comes from
    // PressOK. OK therefore asks only the active page whether it may be left.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"init", "kill", "apply", "ok"}));
    EXPECT_EQ(third.calls, (std::vector<std::string>{"init", "kill", "apply", "ok"}));
}

TEST_F(PropertySheetTest, AFieldThatDoesNotParseKeepsItsValueAndTheSheetOpenOnItsPage) {
    NumberPage first("一", 5), second("二", 7);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    Open(sheet);
    first.edit->setText("3x");
    // Leaving succeeds with "3x" in the edit, because OnKillActive here does not parse the field.
    // The bad text is first met at OK.
    ASSERT_TRUE(sheet.SetActivePage(1));

    EXPECT_FALSE(sheet.PressOK());

    EXPECT_EQ(first.value, 5);
    // The sheet went back from page 1 to the page holding the bad field.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], "请输入一个整数。");
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(PropertySheetTest, ALeavingPageThatRefusesKeepsTheTabAndStopsOk) {
    NumberPage first("一", 5), second("二", 7);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    Open(sheet);
    first.refuseLeave = true;

    // Goes through the tab widget, as a click on a tab does. The tab has already moved when the
    // page refuses, so the sheet must put it back, which the currentIndex check below verifies.
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 0);
    // The refusal is asked for before the next page is created.
    EXPECT_FALSE(second.IsCreated());
    // OK asks the active page's OnKillActive too, so the same refusal stops it.
    EXPECT_FALSE(sheet.PressOK());
    EXPECT_EQ(first.value, 5);
}

TEST_F(PropertySheetTest, ApplyFollowsModifiedPagesAndCancelTellsCreatedPages) {
    NumberPage first("一", 5), second("二", 7), third("三", 9);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    Open(sheet);
    // Creates the second page, so that both edits below exist. The third stays uncreated and must
    // hear nothing of Cancel.
    sheet.SetActivePage(1);
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

    first.edit->setText("6");
    second.edit->setText("8");
    // Setting the text does not mark the page here. Apply goes by this mark, which is why the
    // first page's "6" is left alone.
    second.SetModified();
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    EXPECT_TRUE(sheet.PressApply());
    EXPECT_EQ(second.value, 8);
    EXPECT_EQ(first.value, 5);  // not modified: Apply leaves it
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

    sheet.PressCancel();
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(first.calls.back(), "cancel");
    EXPECT_EQ(second.calls.back(), "cancel");
    EXPECT_TRUE(third.calls.empty());
}

// OK stores all of the sheet or none: a bad value on one page and a good
// change on another, in either order, and OK refuses before any page stores;
// Cancel then leaves nothing to save. A page that stored with Apply before
// keeps what was applied, and only that.
TEST_F(PropertySheetTest, OkStoresEveryPageOrNone) {
    for (const bool badFirst : {false, true}) {
        SCOPED_TRACE(badFirst ? "bad value on the first page" : "bad value on the last page");
        // Both rounds share one fixture, and the count of one box below is meant per round.
        boxes_.clear();
        NumberPage first("一", 5), second("二", 7);
        PropertySheet sheet("Setup");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        Open(sheet);
        // Visiting both pages creates their edits before the test writes into them.
        ASSERT_TRUE(sheet.SetActivePage(1));
        ASSERT_TRUE(sheet.SetActivePage(0));
        NumberPage& bad = badFirst ? first : second;
        NumberPage& good = badFirst ? second : first;
        good.edit->setText("50");
        good.SetModified();
        bad.edit->setText("abc");
        bad.SetModified();
        // Page 1 is in front when OK is pressed. With the bad value on the first page, the sheet
        // has to move back to page 0; with it on the last page, it stays.
        ASSERT_TRUE(sheet.SetActivePage(1));

        EXPECT_FALSE(sheet.PressOK());
        // The good page is the second one (initially 7) when the first is bad, else the first one
        // (initially 5). Its edit shows 50 in both rounds.
        EXPECT_EQ(good.value, badFirst ? 7 : 5) << "the good page stored nothing";
        EXPECT_EQ(std::count(good.calls.begin(), good.calls.end(), "apply"), 0);
        EXPECT_EQ(sheet.GetActivePage(), &bad);
        // Checked before PressApply below, which meets the same bad value again.
        EXPECT_EQ(boxes_.size(), 1u);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_FALSE(sheet.PressApply()) << "Apply is all or none too";
        EXPECT_EQ(good.value, badFirst ? 7 : 5);

        sheet.PressCancel();
        EXPECT_FALSE(sheet.AnyPageStored()) << "Cancel after a refused OK leaves nothing to save";
    }
}

TEST_F(PropertySheetTest, CancelAfterARefusedOkKeepsOnlyWhatWasApplied) {
    NumberPage first("一", 5), second("二", 7);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    Open(sheet);
    first.edit->setText("6");
    first.SetModified();
    ASSERT_TRUE(sheet.PressApply());
    ASSERT_EQ(first.value, 6);

    // Three states of the first page now differ: 5 at the start, 6 applied, 60 only typed. The
    // refused OK and the Cancel must leave 6.
    first.edit->setText("60");
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Not an integer, so this page is the one that stops OK.
    second.edit->setText("1,5");
    EXPECT_FALSE(sheet.PressOK());
    EXPECT_EQ(first.value, 6) << "the change after Apply was not stored";
    EXPECT_EQ(second.value, 7);
    sheet.PressCancel();
    EXPECT_TRUE(sheet.AnyPageStored()) << "what was applied is saved";
    EXPECT_EQ(first.value, 6);
}

// A page's own check beyond its fields (CheckValues) is asked before any
// page stores; and should a page still refuse while storing, the press
// counts for nothing: the pages it stored store again with the next OK, and
// the opener has nothing to save.
TEST_F(PropertySheetTest, APageThatRefusesWhileStoringLeavesNothingToSave) {
    NumberPage first("一", 5), second("二", 7);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    Open(sheet);
    first.edit->setText("6");
    ASSERT_TRUE(sheet.SetActivePage(1));
    second.edit->setText("8");
    // "8" parses, so the check made before storing finds nothing wrong. The refusal comes from
    // OnApply, after the first page has already stored.
    second.refuseApply = true;
    EXPECT_FALSE(sheet.PressOK());
    // False although the first page's OnApply has succeeded: a press that fails part way does not
    // count.
    EXPECT_FALSE(sheet.AnyPageStored());
    second.refuseApply = false;
    ASSERT_TRUE(sheet.PressOK());
    // One call from the refused press and one from the successful press. The first page must still
    // count as changed after the refused press, or the second OK would skip it.
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "apply"), 2)
        << "the first page stores again";
    EXPECT_EQ(first.value, 6);
    EXPECT_EQ(second.value, 8);
    EXPECT_TRUE(sheet.AnyPageStored());
}

TEST_F(PropertySheetTest, PagesMadeByTheCallerOutliveTheSheetAndCanBeRemoved) {
    auto page = std::make_unique<NumberPage>("一", 1);
    // Lives on the stack, so a sheet that deleted its pages as Qt children would destroy it
    // wrongly.
    NumberPage other("二", 2);
    {
        PropertySheet sheet("Setup");
        sheet.AddPage(page.get());
        sheet.AddPage(&other);
        Open(sheet);
        // Removes the page in front. The other page moves to index 0, becomes active and is
        // created by that.
        sheet.RemovePage(0);
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(sheet.GetActivePage(), &other);
        EXPECT_TRUE(other.IsCreated());
        EXPECT_EQ(page->GetParentSheet(), nullptr);
    }
    EXPECT_EQ(other.GetParentSheet(), nullptr);
    EXPECT_EQ(other.parent(), nullptr);  // still alive, no longer the sheet's
}

// A page shown and left as it was stores nothing, whatever it shows; a page
// changed and changed back neither. A stored page counts as loaded again.
TEST_F(PropertySheetTest, OnlyPagesTheOperatorChangedStore) {
    NumberPage first("一", 5), second("二", 7), third("三", 9);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    Open(sheet);
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(2));
    // The edit still shows 5, so storing this page would overwrite 50 with 5. The final check for
    // 50 proves that it did not store.
    first.value = 50;   // what the page would store if it were asked
    second.edit->setText("70");
    // The comparison is with the loaded text, not with whether an edit took place, so 7 to 70 to 7
    // is no change.
    second.edit->setText("7");  // and back
    third.edit->setText("90");
    EXPECT_FALSE(first.HasChanges());
    EXPECT_FALSE(second.HasChanges());
    EXPECT_TRUE(third.HasChanges());
    EXPECT_TRUE(third.ControlChanged(third.edit));

    third.SetModified();
    ASSERT_TRUE(sheet.PressApply());
    EXPECT_EQ(third.value, 90);
    EXPECT_FALSE(third.HasChanges()) << "stored: what it shows is what the store holds";
    ASSERT_TRUE(sheet.PressOK());
    EXPECT_EQ(first.calls, (std::vector<std::string>{"init", "kill", "ok"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"init", "kill", "ok"}));
    // The first "kill" and the "apply" come from PressApply, the second "kill" and the "ok" from
    // PressOK. There is no second "apply" because the page has not changed since it stored.
    EXPECT_EQ(third.calls, (std::vector<std::string>{"init", "kill", "apply", "kill", "ok"}));
    EXPECT_EQ(first.value, 50);
    EXPECT_EQ(second.value, 7);
}

// The controls a page may hold, each changed once after the page was loaded.
class EveryControlPage : public PropertyPage {
public:
    EveryControlPage() : PropertyPage("全部") {}
    QLineEdit* edit = nullptr;
    QLineEdit* shown = nullptr;  // read-only: the page writes it, not the operator
    QComboBox* combo = nullptr;
    QCheckBox* check = nullptr;
    QRadioButton* radio = nullptr;
    QSpinBox* spin = nullptr;
    QDoubleSpinBox* doubleSpin = nullptr;
    QSlider* slider = nullptr;
    QDial* dial = nullptr;
    QGroupBox* group = nullptr;  // checkable, and holding a control of its own
    QPlainTextEdit* text = nullptr;
    QTableWidget* table = nullptr;
    QComboBox* cell = nullptr;  // a control shown in a cell of the table
    QLabel* label = nullptr;
    QProgressBar* progress = nullptr;

    // The controls the change rule must find. The read-only edit, the label and the progress bar
    // are left out, while the radio button inside the group and the combo box inside the table
    // count on their own.
    std::vector<QWidget*> Inputs() const {
        return {edit, combo, check, radio, spin, doubleSpin, slider, dial, group, text, table, cell};
    }

protected:
    void CreateControls() override {
        auto* layout = new QVBoxLayout(this);
        group = new QGroupBox("G", this);
        group->setCheckable(true);
        // Starts unticked so that ticking it is a change. Qt disables the children of an unticked
        // group box, so the radio button is tested while disabled.
        group->setChecked(false);
        auto* inner = new QVBoxLayout(group);
        radio = new QRadioButton("R", group);
        inner->addWidget(radio);
        // The list creates the controls and assigns the members as it is evaluated, left to right.
        // The group is made earlier because the radio button needs it as parent.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 edit = new QLineEdit("1", this), shown = new QLineEdit("20", this),
                 combo = new QComboBox(this), check = new QCheckBox("X", this), spin = new QSpinBox(this),
                 doubleSpin = new QDoubleSpinBox(this), slider = new QSlider(Qt::Horizontal, this),
                 dial = new QDial(this), group, text = new QPlainTextEdit("t", this),
                 table = new QTableWidget(2, 2, this), label = new QLabel("a", this),
                 progress = new QProgressBar(this)})
            layout->addWidget(w);
        shown->setReadOnly(true);
        combo->addItems({"a", "b"});
        // Raises the slider's value from 0 to 100, the new minimum, before the page's values are
        // remembered. Setting 150, or one page step of 10 to 110, is then a change.
        slider->setRange(100, 200);
        auto* item = new QTableWidgetItem("c");
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The table takes ownership of the item, and of the cell's combo box below, which is why
        // neither is given a parent.
        table->setItem(0, 0, item);
        cell = new QComboBox;
        cell->addItems({"x", "y"});
        table->setCellWidget(1, 0, cell);
    }
};

TEST_F(PropertySheetTest, EachKindOfControlCountsAsChangedAndOnlyItself) {
    using Change = std::function<QWidget*(EveryControlPage&)>;
    // Each case makes one change and returns the control that must report it. "combo items" adds
    // an entry without moving the selection, so the list counts as well as the chosen index.
    const std::vector<std::pair<const char*, Change>> cases = {
        {"edit", [](EveryControlPage& p) { p.edit->setText("2"); return p.edit; }},
        {"combo", [](EveryControlPage& p) { p.combo->setCurrentIndex(1); return p.combo; }},
        {"combo items", [](EveryControlPage& p) { p.combo->addItem("c"); return p.combo; }},
        {"check", [](EveryControlPage& p) { p.check->setChecked(true); return p.check; }},
        {"radio", [](EveryControlPage& p) { p.radio->setChecked(true); return p.radio; }},
        {"spin", [](EveryControlPage& p) { p.spin->setValue(3); return p.spin; }},
        {"double spin", [](EveryControlPage& p) { p.doubleSpin->setValue(3.5); return p.doubleSpin; }},
        {"slider", [](EveryControlPage& p) { p.slider->setValue(150); return p.slider; }},
        {"slider by key",
         [](EveryControlPage& p) {
             // Moves the slider by an action, as the keyboard does, instead of setting its value
             // directly.
             p.slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
             return p.slider;
         }},
        {"dial", [](EveryControlPage& p) { p.dial->setValue(40); return p.dial; }},
        {"group box tick", [](EveryControlPage& p) { p.group->setChecked(true); return p.group; }},
        {"text", [](EveryControlPage& p) { p.text->setPlainText("u"); return p.text; }},
        {"table text", [](EveryControlPage& p) { p.table->setItem(1, 1, new QTableWidgetItem("d")); return p.table; }},
        {"table tick", [](EveryControlPage& p) { p.table->item(0, 0)->setCheckState(Qt::Checked); return p.table; }},
        {"control in a cell", [](EveryControlPage& p) { p.cell->setCurrentIndex(1); return p.cell; }},
    };
    for (const auto& [name, change] : cases) {
        // A fresh page and sheet for each case, so that changes do not add up.
        EveryControlPage page;
        PropertySheet sheet("Setup");
        sheet.AddPage(&page);
        Open(sheet);
        // Writes to the three display-only widgets after loading; none of them may make the page
        // count as changed.
        page.shown->setText("21");
        page.label->setText("b");
        page.progress->setValue(50);
        EXPECT_FALSE(page.HasChanges()) << name << ": shown values are not the operator's";
        QWidget* changed = change(page);
        EXPECT_TRUE(page.HasChanges()) << name;
        EXPECT_TRUE(page.ControlChanged(changed)) << name;
        // Matters most for nested controls: a change in the cell's combo box must not mark the
        // table, nor a tick on the group its radio button.
        for (QWidget* other : page.Inputs()) {
            if (other != changed) {
                EXPECT_FALSE(page.ControlChanged(other)) << name;
            }
        }
    }
}

// The rule finds every control of the page whole, once: the edit inside a
// spin box, a view's scroll bars and headers are parts of their control.
TEST_F(PropertySheetTest, ControlsAreFoundWholeAndOnce) {
    EveryControlPage page;
    PropertySheet sheet("Setup");
    sheet.AddPage(&page);
    Open(sheet);
    const QList<QWidget*> controls = platform::qt::ShownValues::Controls(&page);
    std::vector<QWidget*> found(controls.begin(), controls.end());
    std::vector<QWidget*> expected = page.Inputs();
    // Sorted by address because the order of finding is not part of the rule. Comparing whole
    // vectors also catches a control found twice.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(platform::qt::ShownValues::Unreadable(&page).isEmpty());
}

// An input OK does not store (a name for "Add") is no control: typing into
// it is no change to store.
TEST_F(PropertySheetTest, AnInputOkDoesNotStoreIsNoChange) {
    EveryControlPage page;
    PropertySheet sheet("Setup");
    sheet.AddPage(&page);
    Open(sheet);
    auto* name = new QLineEdit(&page);
    platform::qt::ShownValues::MarkNotStored(name);
    // The edit was added after the page loaded, so the remembered values are taken again with it
    // present. Only the mark then keeps the typed text from counting as a change.
    page.RememberShownValues();
    name->setText("new entry");
    EXPECT_FALSE(page.HasChanges());
    EXPECT_FALSE(platform::qt::ShownValues::Controls(&page).contains(name));
    EXPECT_EQ(platform::qt::ShownValues::NotStored(&page), QList<QWidget*>{name});
}

// A widget that takes input the rule cannot read is named, so that a test
// finds it rather than its changes being lost.
TEST_F(PropertySheetTest, AnInputTheRuleCannotReadIsNamed) {
    EveryControlPage page;
    PropertySheet sheet("Setup");
    sheet.AddPage(&page);
    Open(sheet);
    auto* unknown = new QWidget(&page);  // a leaf that takes the focus: some input of its own
    // Taking the focus is what sets this widget apart from the plain one below, which keeps Qt's
    // default of no focus and must not be listed.
    unknown->setFocusPolicy(Qt::StrongFocus);
    auto* plain = new QWidget(&page);  // takes nothing
    (void)plain;
    EXPECT_EQ(platform::qt::ShownValues::Unreadable(&page), QList<QWidget*>{unknown});
}

// A page that asks for a size.
class SizedPage : public PropertyPage {
public:
    SizedPage(const QString& caption, QSize size) : PropertyPage(caption), m_size(size) {}

protected:
    void CreateControls() override {
        auto* layout = new QVBoxLayout(this);
        auto* filler = new QWidget(this);
        // The layout passes this minimum on to the page, so the page needs at least this size plus
        // the layout's margins.
        filler->setMinimumSize(m_size);
        layout->addWidget(filler);
    }

private:
    QSize m_size;
};

// Where a sheet goes: centred on its window, no larger than the free area of
// the screen with the frame, moved inside it.
TEST(PropertySheetPlacement, FitsTheSheetOnTheScreen) {
    const QRect screen(0, 0, 1366, 740);  // 1366x768 less a 28-pixel panel
    // Left, top, right and bottom: the title bar makes the top the thick side.
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* what;
        QSize wanted;
        // An empty rectangle stands for no window.
        QRect over;
        QRect placed;
    };
    // Centred: x = 100 + (1000 - 600) / 2 = 300 and y = 50 + (600 - 400) / 2 = 150. Too tall: the
    // height is cut to 740 - 30 - 4 = 706 and y is 30, below the title bar. Near the right edge:
    // centring gives x = 783 and y = 250, moved back to 1366 - 4 - 800 = 562 and 740 - 4 - 500 =
    // 236. Too wide: the width is cut to 1366 - 8 = 1358.
    const Case cases[] = {
        {"centred on the window", {600, 400}, {100, 50, 1000, 600}, {300, 150, 600, 400}},
        {"no window: centred on the screen", {600, 400}, {}, {383, 170, 600, 400}},
        {"taller than the screen", {1119, 749}, {0, 0, 1366, 740}, {123, 30, 1119, 706}},
        {"window near the right edge", {800, 500}, {1000, 300, 366, 400}, {562, 236, 800, 500}},
        {"wider and taller than the screen", {2000, 1000}, {0, 0, 1366, 740}, {4, 30, 1358, 706}},
    };
    for (const Case& c : cases) {
        const QRect placed = PropertySheet::FitOnScreen(c.wanted, c.over, screen, frame);
        EXPECT_EQ(placed, c.placed) << c.what;
        EXPECT_TRUE(screen.contains(placed.marginsAdded(frame))) << c.what;
    }
}

// The sheet takes the size of its largest page before it shows, whichever
// page it starts on; on a screen smaller than a page, that page scrolls and
// the buttons stay on the screen.
TEST_F(PropertySheetTest, OpensAtTheSizeOfItsLargestPageWithinTheScreen) {
    // Page sizes are derived from the screen in use, so the test does not depend on a fixed
    // resolution.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize big;
        bool fits;
    };
    const Case cases[] = {{{screen.width() / 2, screen.height() / 2}, true},
                          {{screen.width() * 2, screen.height() * 2}, false}};
    for (const Case& c : cases) {
        std::vector<QSize> sizes;
        for (int start = 0; start < 2; ++start) {
            SizedPage small("小", {50, 40}), big("大", c.big);
            PropertySheet sheet("Setup");
            sheet.AddPage(&small);
            sheet.AddPage(&big);
            // Chosen before the sheet opens, so in the first round the large page has not been
            // shown when the size is settled.
            sheet.SetActivePage(start);
            Open(sheet);
            sizes.push_back(sheet.size());
            EXPECT_TRUE(screen.contains(sheet.geometry()));
            if (c.fits) {
                EXPECT_GE(sheet.width(), c.big.width());
                EXPECT_GE(sheet.height(), c.big.height());
            }
            sheet.SetActivePage(1);
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet.size(), sizes.back()) << "showing the large page leaves the size";
            // Each page is reached through a scroll area that serves as the tab's widget; the page
            // itself is not the tab's widget.
            auto* scroller = qobject_cast<QScrollArea*>(sheet.findChild<QTabWidget*>()->currentWidget());
            ASSERT_NE(scroller, nullptr);
            // The scroll bar has a range only when the page is taller than its viewport, so this
            // must hold exactly when the page does not fit.
            EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, !c.fits);
            for (QPushButton* button : {sheet.OkButton(), sheet.CancelButton(), sheet.ApplyButton()})
                EXPECT_TRUE(sheet.rect().contains(QRect(button->mapTo(&sheet, QPoint(0, 0)), button->size())));
        }
        EXPECT_EQ(sizes[0], sizes[1]);
    }
}

TEST(FieldBinderTest, NumbersAreExchangedInTheCLocale) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A lone comma is read as the decimal sign, so "1,250" is 1.25 and not 1250. A comma together
    // with a point is refused, as is empty text. Spaces around the number are ignored.
    const Case cases[] = {
        {"12.5", true, 12.5}, {" -3 ", true, -3}, {"12,5", true, 12.5}, {"1,250", true, 1.25},
        {"1,250.5", false, 0}, {"", false, 0}, {"1e3", true, 1000},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(FieldBinder::ParseDouble(c.text, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(FieldBinder::FormatDouble(0.0254), "0.0254");
    // Fifteen significant digits, while 0.0254 above comes out without trailing zeros.
    EXPECT_EQ(FieldBinder::FormatDouble(1.0 / 3.0), "0.333333333333333");
    int n = 0;
    // A fraction is refused, not cut to 2.
    EXPECT_FALSE(FieldBinder::ParseInt("2.5", &n));
    EXPECT_TRUE(FieldBinder::ParseInt("+42", &n));
    EXPECT_EQ(n, 42);
}

}  // namespace
