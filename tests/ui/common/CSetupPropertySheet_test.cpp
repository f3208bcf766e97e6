#include "ui/common/CSetupPropertySheet.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "config/CGlobalParam.h"
#include "config/StoreHome.h"
#include "platform/qt/QtTestApp.h"

namespace {

// The buttons follow the store's language, not the language module.
class CSetupPropertySheetTest : public StoreHome {};

TEST_F(CSetupPropertySheetTest, ButtonsSpeakTheStoresLanguage) {
    struct Case {
        std::vector<std::string> languages;
        int language;
        const char* ok;
        const char* cancel;
        const char* apply;
    };
    const Case cases[] = {
        {{"CHS", "ENG", "TUR"}, 0, "确定", "取消", "应用"},
        {{"CHS", "ENG", "TUR"}, 1, "OK", "Cancel", "Apply"},
        {{"CHS", "ENG", "TUR"}, 2, "OK", "Cancel", "Apply"},
        {{"ENG", "CHS"}, 1, "确定", "取消", "应用"},
    };
    for (const Case& c : cases) {
        home.Write("stelmar.ini", IniText({"[SYSTEM]", "Printer=0", "[SYSTEM_LIST]", "PrinterList=T"}));
        CGlobalParam& param = Store();
        param.LanguageList = c.languages;
        param.Language = c.language;
        CSetupPropertySheet sheet(&param, "SYSTEM");
        sheet.show();
        EXPECT_EQ(sheet.OkButton()->text(), c.ok);
        EXPECT_EQ(sheet.CancelButton()->text(), c.cancel);
        EXPECT_EQ(sheet.ApplyButton()->text(), c.apply);
        EXPECT_EQ(sheet.windowTitle(), "SYSTEM");
    }
}

}  // namespace
