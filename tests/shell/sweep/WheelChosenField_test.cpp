// The wheel turns a field only when the operator chose it with a click (or
// Tab), never one the toolkit gave the focus by itself: on the Setup sheet
// the Origin tab's first field, which a click on the tab makes the focus,
// and the mask preset editor's preset list, which has the focus as the
// editor opens. Each on the operator's road from the main window, with what
// OK or Save stores read from the files afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "config/CGlobalParam.h"
#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/WheelOver.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/sweep/DialogSweep.h"
#include "shell/sweep/SweepProgram.h"
#include "ui/printsettings/CDialogMaskProject.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/CPrintSettingOrigin.h"

namespace {

using namespace dialog_sweep;
using stelmar_test::WheelOver;

std::string StoredKey(const std::string& file, const char* section, const char* key) {
    return platform::ReadIniValue(platform::ProgramPath(file), section, key).value_or("none");
}

std::string StoredOriginStyle(const std::string& model) {
    return StoredKey("cfg/" + model, CGlobalParam::GetInstance()->CurrentPrinterName().c_str(), "OriginPrintStyle");
}

std::string StoredPresetInUse() { return StoredKey("MaskDatas.ini", "SetMask", "DefaultMaskNum"); }

// The operator presses the mouse on a list: its popup opens and the list has
// the focus; a second click (here: the popup closed) leaves the choice as
// it was, and the focus comes back from the popup.
void ClickOpenAndClose(QComboBox* list) {
    QTest::mousePress(list, Qt::LeftButton);
    QCoreApplication::processEvents();
    list->hidePopup();
    QCoreApplication::processEvents();
    QTest::mouseRelease(list, Qt::LeftButton);
    QCoreApplication::processEvents();
}

class WheelChosenFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(program.Start(kModel, &why)) << why;
    }

    // The Setup sheet from the main window's command; act runs on its first
    // page, made the active window as the operator's click makes it.
    void OnSetupSheet(const std::function<void(Surface&)>& act) {
        bool reached = false;
        Visit(program, Opener{"PrintSettings", ID_PRINT_SETUP_SHEET}, [&](Surface& surface) {
            if (surface.index != 0 || !surface.sheet) return;
            reached = true;
            surface.window->activateWindow();
            QCoreApplication::processEvents();
            act(surface);
        });
        ASSERT_TRUE(reached) << "the Setup sheet did not open";
    }

    // The Origin page's index on the sheet.
    static int OriginPage(const Surface& surface) {
        for (int i = 0; i < surface.sheet->GetPageCount(); ++i)
            if (qobject_cast<CPrintSettingOrigin*>(surface.sheet->GetPage(i))) return i;
        return -1;
    }

    // A click in Flash period on General, a click on the Origin tab: the
    // toolkit gives the Origin page's first field, "Origin type", the focus.
    QComboBox* ToTheOriginTab(Surface& surface) {
        QTest::mouseClick(surface.root->findChild<QLineEdit*>("flashPeriod"), Qt::LeftButton);
        const int origin = OriginPage(surface);
        if (origin < 0) return nullptr;
        ClickTab(*surface.sheet, origin);
        EXPECT_EQ(surface.sheet->GetActiveIndex(), origin);
        return surface.sheet->GetPage(origin)->findChild<QComboBox*>("originType");
    }

    // The mask preset editor from the General page's button; act runs while
    // it is open.
    void InPresetEditor(const std::function<void(CDialogMaskProject&)>& act) {
        bool reached = false;
        OnSetupSheet([&](Surface& surface) {
            auto* edit = surface.root->findChild<QPushButton*>("editPresets");
            ASSERT_NE(edit, nullptr);
            VisitOpened([edit] { QTest::mouseClick(edit, Qt::LeftButton); }, "preset editor", [&](Surface& editor) {
                auto* dialog = qobject_cast<CDialogMaskProject*>(editor.root);
                if (!dialog || reached) return;
                reached = true;
                dialog->activateWindow();
                QCoreApplication::processEvents();
                act(*dialog);
            });
            surface.sheet->CancelButton()->click();
        });
        ASSERT_TRUE(reached) << "the preset editor did not open";
    }

    static constexpr char kModel[] = "KyoceraKJ4A_CMYK.ini";
    SweepProgram program;
};

TEST_F(WheelChosenFieldTest, OnTheOriginTabTheWheelTurnsOriginTypeOnlyOnceClicked) {
    const std::string stored = StoredOriginStyle(kModel);
    ASSERT_EQ(stored, "0") << "the model starts on \"Origin position\"";
    const FolderImage before = program.Folder();
    program.ClearFrames();
    OnSetupSheet([&](Surface& surface) {
        QComboBox* type = ToTheOriginTab(surface);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), type) << "the tab switch gave \"Origin type\" the focus";
        ASSERT_EQ(type->currentIndex(), 0);
        WheelOver(type, -1);
        EXPECT_EQ(type->currentIndex(), 0) << "the wheel turned a field nobody clicked";
        surface.sheet->OkButton()->click();
        EXPECT_FALSE(surface.IsOpen());
    });
    EXPECT_EQ(StoredOriginStyle(kModel), "0");
    EXPECT_EQ(FolderChanges(before, program.Folder()), "");
    EXPECT_EQ(Join(program.Frames()), "");

    // Clicked, the same notch turns it, and OK stores what it shows.
    OnSetupSheet([&](Surface& surface) {
        QComboBox* type = ToTheOriginTab(surface);
        ASSERT_NE(type, nullptr);
        ClickOpenAndClose(type);
        ASSERT_TRUE(type->hasFocus());
        WheelOver(type, -1);
        EXPECT_EQ(type->currentIndex(), 1);
        surface.sheet->OkButton()->click();
        EXPECT_FALSE(surface.IsOpen());
    });
    EXPECT_EQ(StoredOriginStyle(kModel), "1");
}

TEST_F(WheelChosenFieldTest, InThePresetEditorTheWheelShowsAnotherPresetOnlyOnceTheListIsClicked) {
    int inUse = -1;
    InPresetEditor([&](CDialogMaskProject& editor) {
        auto* list = editor.findChild<QComboBox*>("preset");
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2);
        ASSERT_EQ(QApplication::focusWidget(), list) << "the editor opens with the focus on its preset list";
        inUse = list->currentIndex();
        const int notch = inUse + 1 < list->count() ? -1 : 1;
        WheelOver(list, notch);
        EXPECT_EQ(list->currentIndex(), inUse) << "the wheel showed another preset";
        QTest::mouseClick(editor.findChild<QPushButton*>("save"), Qt::LeftButton);
    });
    ASSERT_GE(inUse, 0);
    EXPECT_EQ(StoredPresetInUse(), std::to_string(inUse));

    // Clicked, the list turns and Save makes the preset shown the one in use.
    int shown = -1;
    InPresetEditor([&](CDialogMaskProject& editor) {
        auto* list = editor.findChild<QComboBox*>("preset");
        ASSERT_NE(list, nullptr);
        ClickOpenAndClose(list);
        ASSERT_TRUE(list->hasFocus());
        const int notch = inUse + 1 < list->count() ? -1 : 1;
        WheelOver(list, notch);
        shown = list->currentIndex();
        EXPECT_EQ(shown, inUse - notch);
        QTest::mouseClick(editor.findChild<QPushButton*>("save"), Qt::LeftButton);
    });
    EXPECT_EQ(StoredPresetInUse(), std::to_string(shown));
}

}  // namespace
