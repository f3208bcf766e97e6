// Words of the print settings as the operator reads them in each language,
// the program switched from its menu and each window opened as the operator
// opens it: the mask preset editor's buttons (from the common page), the
// origin page's two rows, each with its axis, and the box the print project
// editor shows once it saved (it only informs: one button, the information
// icon).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <functional>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/SampleModelFiles.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"
#include "ui/printsettings/CDialogMaskProject.h"
#include "ui/printsettings/CDiaologSetProject.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/CPrintSettingOrigin.h"
#include "ui/printsettings/PrintProjectSet.h"

namespace {

using namespace dialog_sweep;

struct Words {
    int command;  // the language's menu command
    const char* save;
    const char* cancel;
    const char* originX;
    const char* originY;
};

// Chinese last: back from the modules to the built-in texts.
const Words kWords[] = {
    {ID_LANG_ENGLISH, "Save", "Cancel", "X origin", "Y origin"},
    {ID_LANG_TURKISH, "Kaydet", "İptal", "X orijini", "Y orijini"},
    {ID_LANG_CHINESE, "保存", "取消", "X原点位置", "Y原点位置"},
};

// The print settings sheet's page of the class, opened from the menu; act
// runs while it shows.
template <typename Page>
bool OnPage(SweepProgram& program, const std::function<void(Page&)>& act) {
    bool found = false;
    for (const Opener& opener : Openers(program.Frame())) {
        if (opener.family != "PrintSettings") continue;
        Visit(program, opener, [&](Surface& surface) {
            auto* page = qobject_cast<Page*>(surface.root);
            if (!page || found) return;
            found = true;
            act(*page);
        });
        if (found) return true;
    }
    return false;
}

// The caption the operator reads beside a field: the label it belongs to.
std::string CaptionOf(const QWidget* page, const QWidget* field) {
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == field) return label->text().toStdString();
    return "(none)";
}

class EditorWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(program.Start(sample_model_test::SampleModelFiles().front(), &why)) << why;
    }
    SweepProgram program;
};

TEST_F(EditorWordsTest, TheMaskEditorsButtonsReadInTheLanguageInUse) {
    for (const Words& words : kWords) {
        SCOPED_TRACE(words.save);
        ASSERT_TRUE(program.Frame().TriggerCommand(words.command));
        std::string save, cancel;
        const bool found = OnPage<CPrintSettingCommon>(program, [&](CPrintSettingCommon& page) {
            VisitOpened([&page] { page.findChild<QPushButton*>("editPresets")->click(); }, "preset editor",
                        [&](Surface& editor) {
                            if (!qobject_cast<CDialogMaskProject*>(editor.root)) return;
                            save = editor.root->findChild<QPushButton*>("save")->text().toStdString();
                            cancel = editor.root->findChild<QPushButton*>("cancel")->text().toStdString();
                        });
        });
        ASSERT_TRUE(found);
        EXPECT_EQ(save, words.save);
        EXPECT_EQ(cancel, words.cancel);
    }
}

TEST_F(EditorWordsTest, EachOriginRowNamesItsAxisInTheLanguageInUse) {
    for (const Words& words : kWords) {
        SCOPED_TRACE(words.originX);
        ASSERT_TRUE(program.Frame().TriggerCommand(words.command));
        std::string x, y;
        const bool found = OnPage<CPrintSettingOrigin>(program, [&](CPrintSettingOrigin& page) {
            x = CaptionOf(&page, page.findChild<QLineEdit*>("originX"));
            y = CaptionOf(&page, page.findChild<QLineEdit*>("originY"));
        });
        ASSERT_TRUE(found);
        EXPECT_EQ(x, words.originX);
        EXPECT_EQ(y, words.originY);
    }
}

// Opened from the value pane of the main window's bar, Save pressed: the
// box says it saved, with its one button and the information icon.
TEST_F(EditorWordsTest, TheProjectEditorsSavedBoxOnlyInforms) {
    QPushButton* edit = nullptr;
    for (QWidget* pane : Panes(program.Frame()))
        if (auto* button = pane->findChild<QPushButton*>("editProjects")) edit = button;
    ASSERT_NE(edit, nullptr);
    // A site with a project of its own to save.
    std::ofstream(platform::ProgramPath("PrintSetProjects.ini"), std::ios::binary)
        << "[SetProject]\r\nTotalProjectNum=1\r\nDefaultProjectNum=0\r\nName0=Fine\r\nUVlight0=1\r\n";
    PrintProjectSet::ReleaseInstance();
    const platform::MessageBoxHandler recorded = platform::SetMessageBoxHandler(platform::qt::ShowQtMessageBox);
    stelmar_test::SeenBox seen;
    bool reached = false;
    VisitOpened([edit] { edit->click(); }, "project editor", [&](Surface& editor) {
        if (!qobject_cast<CDiaologSetProject*>(editor.root)) return;
        reached = true;
        stelmar_test::AnswerNextBox(seen, "OK");
        editor.root->findChild<QPushButton*>("save")->click();
    });
    platform::SetMessageBoxHandler(recorded);
    ASSERT_TRUE(reached);
    EXPECT_EQ(seen.text.toStdString(), "保存成功");
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

}  // namespace
