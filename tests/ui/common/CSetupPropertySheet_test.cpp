/*
 * Checks button captions in three languages by running the same steps once per language module.
 * Each pass loads its module first, then builds a setup sheet and a message box and reads their
 * captions. A button box made before the loop lives through every pass and shows whether existing
 * widgets follow the change. The parameter store comes from the fixture and feeds the sheet.
 */
#include "ui/common/CSetupPropertySheet.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "TestPaths.h"
#include "config/CGlobalParam.h"
#include "config/StoreHome.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"

namespace {

class CSetupPropertySheetTest : public StoreHome {};

// The sheet's buttons, a dialog's standard buttons and a message box's
// answers speak the language module in use (Chinese when none is loaded),
// whatever language the store names; a box already shown takes the new
// language's captions when the module changes.
TEST_F(CSetupPropertySheetTest, ButtonsSpeakTheLanguageInUse) {
    const platform::qt::QtPlatform qt;
    const struct {
        const char* module;
        const char* ok;
        const char* cancel;
        const char* apply;
        const char* yes;
        const char* no;
    } cases[] = {
        {"", "确定", "取消", "应用", "是(&Y)", "否(&N)"},
        {"StResEng_x64.qm", "OK", "Cancel", "Apply", "&Yes", "&No"},
        {"StResTur_x64.qm", "Tamam", "İptal", "Uygula", "&Evet", "&Hayır"},
    };
    home.Write("stelmar.ini", IniText({"[SYSTEM]", "Printer=0", "[SYSTEM_LIST]", "PrinterList=T"}));
    CGlobalParam& param = Store();
    param.LanguageList = {"CHS", "ENG", "TUR"};
    // The stored language stays at index 0, CHS, in every pass, so English or Turkish captions can
    // come only from the loaded module.
    param.Language = 0;
    // Made before any module is loaded and never rebuilt, unlike the sheet and the message box.
    QDialogButtonBox shown(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        // Lives for one pass only, so two modules never exist side by side. In the first pass
        // nothing is loaded into it.
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        }
        CSetupPropertySheet sheet(&param, "SYSTEM");
        sheet.show();
        EXPECT_EQ(sheet.OkButton()->text(), c.ok);
        EXPECT_EQ(sheet.CancelButton()->text(), c.cancel);
        EXPECT_EQ(sheet.ApplyButton()->text(), c.apply);
        EXPECT_EQ(sheet.windowTitle(), "SYSTEM");

        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), c.yes);
        EXPECT_EQ(box.button(QMessageBox::No)->text(), c.no);

        // The test runs no event loop, so pending LanguageChange events are delivered here by
        // hand, to all receivers. Without this the older box could still show the captions of the
        // pass before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        EXPECT_EQ(shown.button(QDialogButtonBox::Ok)->text(), c.ok);
        EXPECT_EQ(shown.button(QDialogButtonBox::Cancel)->text(), c.cancel);
    }
}

}  // namespace
