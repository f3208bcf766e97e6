#include "platform/qt/PropertySheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "platform/qt/QtTestApp.h"

namespace {

using platform::qt::FieldBinder;
using platform::qt::PropertyPage;
using platform::qt::PropertySheet;

// A page with one number field bound to `value`, recording its hooks.
class NumberPage : public PropertyPage {
public:
    NumberPage(const QString& caption, int initial) : PropertyPage(caption), value(initial) {}

    int value;
    bool refuseApply = false;
    bool refuseLeave = false;
    std::vector<std::string> calls;
    QLineEdit* edit = nullptr;

    bool OnInitDialog() override {
        calls.push_back("init");
        m_binder.Load();
        return true;
    }
    bool OnKillActive() override {
        calls.push_back("kill");
        return !refuseLeave;
    }
    bool OnApply() override {
        calls.push_back("apply");
        return !refuseApply && m_binder.Store();
    }
    void OnOK() override { calls.push_back("ok"); }
    void OnCancel() override { calls.push_back("cancel"); }

protected:
    void CreateControls() override {
        edit = new QLineEdit(this);
        m_binder.Bind(edit, &value);
    }

private:
    FieldBinder m_binder;
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes_.push_back(text);
                return platform::IDOK;
            });
    }
    void TearDown() override { platform::SetMessageBoxHandler(previous_); }

    // Shows the sheet without a modal loop, as DoModal would at its start.
    static void Open(PropertySheet& sheet) {
        sheet.show();
        QCoreApplication::processEvents();
    }

    std::vector<std::string> boxes_;
    platform::MessageBoxHandler previous_;
};

TEST_F(PropertySheetTest, PagesAreCreatedOnFirstShowingAndOnlyCreatedPagesStoreOnOk) {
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

    ASSERT_TRUE(sheet.SetActivePage(2));
    third.edit->setText("12");
    second.edit->setText("40");
    ASSERT_TRUE(sheet.PressOK());

    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(second.value, 40);
    EXPECT_EQ(third.value, 12);
    EXPECT_TRUE(first.calls.empty());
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
    ASSERT_TRUE(sheet.SetActivePage(1));

    EXPECT_FALSE(sheet.PressOK());

    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], "请输入一个数字。");
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(PropertySheetTest, ALeavingPageThatRefusesKeepsTheTabAndStopsOk) {
    NumberPage first("一", 5), second("二", 7);
    PropertySheet sheet("Setup");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    Open(sheet);
    first.refuseLeave = true;

    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 0);
    EXPECT_FALSE(second.IsCreated());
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
    sheet.SetActivePage(1);
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

    first.edit->setText("6");
    second.edit->setText("8");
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

TEST_F(PropertySheetTest, PagesMadeByTheCallerOutliveTheSheetAndCanBeRemoved) {
    auto page = std::make_unique<NumberPage>("一", 1);
    NumberPage other("二", 2);
    {
        PropertySheet sheet("Setup");
        sheet.AddPage(page.get());
        sheet.AddPage(&other);
        Open(sheet);
        sheet.RemovePage(0);
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(sheet.GetActivePage(), &other);
        EXPECT_TRUE(other.IsCreated());
        EXPECT_EQ(page->GetParentSheet(), nullptr);
    }
    EXPECT_EQ(other.GetParentSheet(), nullptr);
    EXPECT_EQ(other.parent(), nullptr);  // still alive, no longer the sheet's
}

TEST(FieldBinderTest, NumbersAreExchangedInTheCLocale) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5}, {" -3 ", true, -3}, {"12,5", false, 0}, {"", false, 0}, {"1e3", true, 1000},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(FieldBinder::ParseDouble(c.text, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(FieldBinder::FormatDouble(0.0254), "0.0254");
    EXPECT_EQ(FieldBinder::FormatDouble(1.0 / 3.0), "0.333333333333333");
    int n = 0;
    EXPECT_FALSE(FieldBinder::ParseInt("2.5", &n));
    EXPECT_TRUE(FieldBinder::ParseInt("+42", &n));
    EXPECT_EQ(n, 42);
}

}  // namespace
