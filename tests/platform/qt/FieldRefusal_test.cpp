// How a refused value is told: the field is brought into view and selected
// first, then one box names it by the caption beside it and says what it
// takes; a spin box's arrows step from the number it shows, or say at once
// that it holds none.

#include "platform/qt/FieldRefusal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"

namespace {

using platform::qt::FieldBinder;
using platform::qt::FieldRefusal;
using platform::qt::TypedSpinBox;
using Lines = std::vector<std::string>;

// Notes each box and calls `atBox` while it shows.
class BoxNotes {
public:
    BoxNotes()
        : m_previous(platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
              texts.push_back(text);
              if (atBox) atBox();
              return platform::IDOK;
          })) {}
    ~BoxNotes() { platform::SetMessageBoxHandler(m_previous); }
    Lines texts;
    std::function<void()> atBox;

private:
    platform::MessageBoxHandler m_previous;
};

// The built-in (Chinese) texts: "“%1”：请输入一个从 %2 到 %3 的整数。" and the
// others, worked out by hand.
TEST(FieldRefusalText, SaysWhatTheFieldTakesNamingItWhereItHasACaption) {
    using Takes = FieldRefusal::Takes;
    EXPECT_EQ(FieldRefusal::Text("闪喷间隔", Takes::Whole, FieldRefusal::Bounds{0, 99999999}),
              "“闪喷间隔”：请输入一个从 0 到 99999999 的整数。");
    EXPECT_EQ(FieldRefusal::Text("微调值", Takes::Number, FieldRefusal::Bounds{-2.5, 2.5}),
              "“微调值”：请输入一个从 -2.5 到 2.5 的数字。");
    EXPECT_EQ(FieldRefusal::Text("X", Takes::Whole, std::nullopt), "“X”：请输入一个整数。");
    EXPECT_EQ(FieldRefusal::Text("X", Takes::Number, std::nullopt), "“X”：请输入一个数字。");
    EXPECT_EQ(FieldRefusal::Text("", Takes::Whole, FieldRefusal::Bounds{0, 80}), "请输入一个从 0 到 80 的整数。");
    EXPECT_EQ(FieldRefusal::Text("", Takes::Number, FieldRefusal::Bounds{0, 80}), "请输入一个从 0 到 80 的数字。");
    EXPECT_EQ(FieldRefusal::Text("", Takes::Whole, std::nullopt), "请输入一个整数。");
    EXPECT_EQ(FieldRefusal::Text("", Takes::Number, std::nullopt), "请输入一个数字。");
}

QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// The caption the operator reads beside a field, in each way the windows lay
// their fields out.
TEST(FieldRefusalCaption, IsTheLabelTheOperatorReadsBesideTheField) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);

    // A form row in a grid, with a unit after the field; a caption that goes
    // on after its field ends before its open bracket.
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    auto* flash = new QLineEdit(&window);
    grid->addWidget(Label("闪喷间隔:", &window), 0, 0);
    grid->addWidget(flash, 0, 1);
    grid->addWidget(Label("秒", &window), 0, 2);
    auto* origin = new QLineEdit(&window);
    grid->addWidget(Label("原点位置  (最小值:", &window), 1, 0);
    grid->addWidget(origin, 1, 1);
    grid->addWidget(Label("0)", &window), 1, 2);
    // Two fields in one row, each after its own caption.
    auto* left = new QLineEdit(&window);
    auto* right = new QLineEdit(&window);
    grid->addWidget(Label("左副灯强", &window), 2, 0);
    grid->addWidget(left, 2, 1);
    grid->addWidget(Label("右副灯强", &window), 2, 2);
    grid->addWidget(right, 2, 3);
    // A field after a choice, both in a box of their own in the grid's cell.
    auto* percentCell = new QHBoxLayout;
    auto* percent = new QLineEdit(&window);
    percentCell->addWidget(new QLineEdit(&window));
    percentCell->addWidget(percent);
    grid->addWidget(Label("左灯强度", &window), 3, 0);
    grid->addLayout(percentCell, 3, 1);

    // A form layout, and a label that names its buddy elsewhere.
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto* interval = new QLineEdit(&window);
    form->addRow(Label("清洗间隔", &window), interval);
    auto* buddied = new QLineEdit(&window);
    auto* buddy = Label("&Y 脉冲当量", &window);
    buddy->setBuddy(buddied);
    column->addWidget(buddy);
    column->addWidget(new QLabel("other", &window));
    column->addWidget(buddied);

    // A table: captions over its columns, a caption before each row; each
    // cell a field with its arrows in a holder widget.
    auto* table = new QGridLayout;
    column->addLayout(table);
    table->addWidget(Label("0", &window), 0, 1);
    table->addWidget(Label("1", &window), 0, 2);
    table->addWidget(Label("K", &window), 1, 0);
    QLineEdit* cells[2] = {};
    for (int c = 0; c < 2; ++c) {
        auto* holder = new QWidget(&window);
        auto* line = new QHBoxLayout(holder);
        cells[c] = new QLineEdit(holder);
        line->addWidget(cells[c]);
        line->addWidget(new QLabel("▲", holder));
        table->addWidget(holder, 1, c + 1);
    }
    // A table of captions over their fields.
    auto* targets = new QGridLayout;
    column->addLayout(targets);
    QLineEdit* target[2] = {new QLineEdit(&window), new QLineEdit(&window)};
    targets->addWidget(Label("C", &window), 0, 0);
    targets->addWidget(Label("M", &window), 0, 1);
    targets->addWidget(target[0], 1, 0);
    targets->addWidget(target[1], 1, 1);

    // Nothing beside it: the box's title; a field given its caption.
    auto* box = new QGroupBox(QString::fromUtf8("2倍蒙板浓度"), &window);
    auto* boxRow = new QHBoxLayout(box);
    auto* lone = new QLineEdit(box);
    boxRow->addWidget(lone);
    column->addWidget(box);
    auto* given = new QLineEdit(&window);
    column->addWidget(given);
    FieldRefusal::SetCaption(given, QString::fromUtf8("张紧长度"));

    const struct {
        const char* what;
        QWidget* field;
        const char* caption;
    } cases[] = {
        {"form row", flash, "闪喷间隔"},
        {"caption going on after the field", origin, "原点位置"},
        {"first of two in a row", left, "左副灯强"},
        {"second of two in a row", right, "右副灯强"},
        {"after a choice in its cell", percent, "左灯强度"},
        {"form layout", interval, "清洗间隔"},
        {"buddy", buddied, "Y 脉冲当量"},
        {"table cell, first column", cells[0], "K 0"},
        {"table cell", cells[1], "K 1"},
        {"under its column's caption", target[0], "C"},
        {"under its column's caption", target[1], "M"},
        {"box title", lone, "2倍蒙板浓度"},
        {"given", given, "张紧长度"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FieldRefusal::Caption(c.field).toStdString(), c.caption);
    }
    EXPECT_TRUE(FieldRefusal::HasGivenCaption(given));
    EXPECT_FALSE(FieldRefusal::HasGivenCaption(flash));
}

// A page of a sheet with one whole-number field of a range and a caption.
class FieldPage : public platform::qt::PropertyPage {
public:
    FieldPage(const QString& caption, const char* field) : PropertyPage(caption), m_field(field) {}
    QLineEdit* edit = nullptr;
    int value = 5;

protected:
    void CreateControls() override {
        auto* grid = new QGridLayout(this);
        edit = new QLineEdit(this);
        grid->addWidget(new QLabel(QString::fromUtf8(m_field), this), 0, 0);
        grid->addWidget(edit, 0, 1);
        m_binder.Bind(edit, &value, {-2000, 2000});
        m_binder.Load();
    }

private:
    const char* m_field;
    FieldBinder m_binder;
};

// OK pressed on another page: the refused field's page is current, the field
// has the focus and its text is selected before the box shows, and the box
// names it and says that it takes a whole number.
TEST(FieldRefusalSheet, TheFieldsPageAndTheFieldShowBeforeTheBox) {
    BoxNotes boxes;
    FieldPage first(QString::fromUtf8("一般设置"), "闪喷间隔"), second(QString::fromUtf8("高级设置"), "预览行数");
    platform::qt::PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(0));
    first.edit->setText("0,5");
    ASSERT_TRUE(sheet.SetActivePage(1));

    struct {
        bool pageCurrent = false;
        bool inView = false;
        bool focused = false;
        QString selected;
    } atBox;
    boxes.atBox = [&] {
        atBox.pageCurrent = sheet.GetActivePage() == &first;
        atBox.inView = first.edit->isVisible();
        atBox.focused = sheet.focusWidget() == first.edit;
        atBox.selected = first.edit->selectedText();
    };
    EXPECT_FALSE(sheet.PressOK());

    EXPECT_EQ(boxes.texts, Lines{"“闪喷间隔”：请输入一个从 -2000 到 2000 的整数。"});
    EXPECT_TRUE(atBox.pageCurrent) << "the box showed over the page OK was pressed on";
    EXPECT_TRUE(atBox.inView);
    EXPECT_TRUE(atBox.focused);
    EXPECT_EQ(atBox.selected, "0,5");
    EXPECT_EQ(first.value, 5);
    EXPECT_TRUE(sheet.isVisible());
}

// A field on a tab of a dialog, inside a stack and a scroll area: all are
// turned to it before the box.
TEST(FieldRefusalReveal, TurnsEveryTabStackAndScrollAreaToTheField) {
    BoxNotes boxes;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    tabs->addTab(new QWidget, "first");
    auto* second = new QWidget;
    tabs->addTab(second, "second");
    auto* stack = new QStackedWidget(second);
    (new QVBoxLayout(second))->addWidget(stack);
    stack->addWidget(new QWidget);
    auto* area = new QScrollArea;
    stack->addWidget(area);
    auto* inner = new QWidget;
    inner->setMinimumSize(200, 3000);
    auto* edit = new QLineEdit(inner);
    edit->move(10, 2900);
    area->setWidget(inner);
    area->resize(200, 200);
    FieldBinder::SetRange(edit, {0, 80});
    edit->setText("abc");
    window.resize(300, 300);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(edit->isVisible());

    bool visibleAtBox = false;
    int scrolledAtBox = 0;
    boxes.atBox = [&] {
        visibleAtBox = edit->isVisible();
        scrolledAtBox = area->verticalScrollBar()->value();
    };
    int value = 1;
    EXPECT_FALSE(FieldBinder::ReadInt(edit, &value));
    EXPECT_TRUE(visibleAtBox);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(stack->currentWidget(), area);
    EXPECT_GT(scrolledAtBox, 2000) << "the scroll area was not turned to the field";
    EXPECT_EQ(boxes.texts, Lines{"请输入一个从 0 到 80 的整数。"}) << "no caption beside it";
}

void Wheel(QWidget* spin, int notches) {
    const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
    QWheelEvent event(at, spin->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &event);
}

// A spin box that tells whether one of its arrows is held pressed (and so
// goes on stepping), and where its up arrow is.
class PressProbe : public TypedSpinBox {
public:
    using TypedSpinBox::TypedSpinBox;
    bool Pressed() const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return option.state & QStyle::State_Sunken;
    }
    QPoint UpArrow() const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this).center();
    }
};

// The arrows, the wheel and the paging keys step from the number the box
// shows; a decimal (or a number beyond the range, or nothing) is no number to
// step from, and the operator is told at once what the field takes, the text
// kept as typed.
TEST(TypedSpinBoxSteps, FromTheNumberShownOrSayAtOnceThatAWholeNumberIsNeeded) {
    BoxNotes boxes;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* spin = new PressProbe(&window);
    spin->setRange(-2000, 2000);
    grid->addWidget(new QLabel(QString::fromUtf8("基准值"), &window), 0, 0);
    grid->addWidget(spin, 0, 1);
    window.show();
    QCoreApplication::processEvents();
    spin->setFocus();

    spin->selectAll();
    QTest::keyClicks(spin, "12");
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), "13");
    Wheel(spin, 1);
    EXPECT_EQ(spin->text(), "14");
    EXPECT_TRUE(boxes.texts.empty());

    const std::string told = "“基准值”：请输入一个从 -2000 到 2000 的整数。";
    for (const char* typed : {"12,5", "12.5", "2001", ""}) {
        SCOPED_TRACE(typed);
        boxes.texts.clear();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        ASSERT_EQ(spin->text(), typed);
        Wheel(spin, 1);
        EXPECT_EQ(spin->text(), typed);
        EXPECT_EQ(boxes.texts, Lines{told});
        boxes.texts.clear();
        QTest::keyClick(spin, Qt::Key_Down);
        EXPECT_EQ(spin->text(), typed);
        EXPECT_EQ(boxes.texts, Lines{told});
    }
    // At the top of its range a decimal is still told, not left unanswered.
    spin->setValue(2000);
    spin->selectAll();
    QTest::keyClicks(spin, "1999,5");
    boxes.texts.clear();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(boxes.texts, Lines{told});

    // A press of the up arrow on a decimal is told once: the box takes the
    // release, and the press must not go on stepping, a box after each step.
    spin->selectAll();
    QTest::keyClicks(spin, "12,5");
    boxes.texts.clear();
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, spin->UpArrow());
    EXPECT_EQ(boxes.texts, Lines{told});
    EXPECT_FALSE(spin->Pressed()) << "the arrow stays pressed and steps on";
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, spin->UpArrow());
}

}  // namespace
