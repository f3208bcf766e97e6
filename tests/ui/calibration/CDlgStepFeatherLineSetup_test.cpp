// The feather-line counts: shown from the store, checked against half the
// nozzles of all groups, written back only when every count fits.
#include "ui/calibration/CDlgStepFeatherLineSetup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "CaliDialogHome.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "TestPaths.h"

namespace {

class CDlgStepFeatherLineSetupTest : public CaliDialogHome {
protected:
    void SetUp() override {
        CaliDialogHome::SetUp();
        store->HeadHoleNo = 512;
        store->GroupNo = 2;
        store->StepPass_FeatherLinesList = {0, 32, 64, 128, 255};
    }
    // Types the texts and presses OK; gives whether the dialog closed.
    bool Enter(const std::array<const char*, 5>& texts) {
        CDlgStepFeatherLineSetup dialog;
        bool closed = false;
        QTimer::singleShot(0, &dialog, [&] {
            for (int i = 0; i < 5; ++i)
                dialog.CountEdit(i)->setText(QString::fromUtf8(texts[static_cast<size_t>(i)]));
            dialog.OnOK();
            closed = !dialog.isVisible();
            if (!closed) dialog.reject();
        });
        dialog.DoModal();
        return closed;
    }
};

TEST_F(CDlgStepFeatherLineSetupTest, ShowsTheCountsAndTheLimitInTheCaption) {
    CDlgStepFeatherLineSetup dialog;
    EXPECT_EQ(dialog.MaxCount(), 512);
    EXPECT_TRUE(dialog.windowTitle().endsWith("(0--512)")) << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.CountEdit(0)->text(), "0");
    EXPECT_EQ(dialog.CountEdit(3)->text(), "128");
    EXPECT_EQ(dialog.CountEdit(4)->text(), "255");
}

TEST_F(CDlgStepFeatherLineSetupTest, CountsUpToTheLimitAreStored) {
    EXPECT_TRUE(Enter({"", "12abc", " +7", "-3", "512"}));
    EXPECT_EQ(store->StepPass_FeatherLinesList, (std::vector<int>{0, 12, 7, -3, 512}));
    EXPECT_TRUE(boxes.empty());
}

// The refusal comes from the language module in use (Chinese without one).
TEST_F(CDlgStepFeatherLineSetupTest, ACountAboveTheLimitIsRefusedInTheLanguageInUse) {
    struct Case {
        const char* module;
        int language;
        const char* message;
    };
    for (const Case c : {Case{"", 0, "输入超出范围"}, Case{"StResEng_x64.qm", 1, "Input beyond range"},
                         Case{"StResTur_x64.qm", 2, "Girdi aralık dışında"}}) {
        SCOPED_TRACE(c.language);
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        }
        store->Language = c.language;
        boxes.clear();
        EXPECT_FALSE(Enter({"1", "2", "513", "99999999999", "4"}));
        EXPECT_EQ(boxes, (std::vector<std::string>{c.message}));
        EXPECT_EQ(store->StepPass_FeatherLinesList, (std::vector<int>{0, 32, 64, 128, 255}));
    }
}

TEST_F(CDlgStepFeatherLineSetupTest, CancelKeepsTheList) {
    CDlgStepFeatherLineSetup dialog;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.CountEdit(0)->setText("5");
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(store->StepPass_FeatherLinesList, (std::vector<int>{0, 32, 64, 128, 255}));
}

TEST(FeatherLineCountTextTest, ReadsTheLeadingWholeNumber) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"", 0},
                          {"abc", 0},
                          {"42", 42},
                          {"-8x", -8},
                          {"  +3", 3},
                          {"1 2", 1},
                          {"-", 0},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(CDlgStepFeatherLineSetup::LeadingInt(c.text), c.value) << c.text;
}

}  // namespace
