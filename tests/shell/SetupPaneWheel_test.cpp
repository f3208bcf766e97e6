// The mouse wheel over the print setup pane of the main window scrolls the
// pane; it turns the white-style box under the pointer only once a click or
// the Tab key gave the box the focus. A turn that does not reach the box
// leaves the model file as it was.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <fstream>
#include <iterator>
#include <string>

#include "SampleModelFixture.h"
#include "config/CIniFile.h"
#include "platform/IniProfile.h"
#include "platform/qt/WheelOver.h"
#include "shell/CMyCoolBar.h"

namespace {

using sample_model_test::SampleModelFixture;
using stelmar_test::WheelOver;

// The model file as it lies in the program folder.
std::string ModelFile() {
    return CIniFile::ResolvePath(CGlobalParam::GetInstance()->ModelFileName(), CIniFile::IfMissing::Create);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string StoredStyle() {
    return platform::ReadIniValue(ModelFile(), CGlobalParam::GetInstance()->CurrentPrinterName(), "WhiteHeadPrintStyle")
        .value_or("none");
}

class SetupPaneWheelTest : public SampleModelFixture {
protected:
    void SetUp() override {
        ChooseModel("KM1024i_8C.ini");
        ASSERT_NO_FATAL_FAILURE(StartStandIn());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // A screen short enough that the value pane scrolls.
        frame->resize(1024, 420);
        frame->show();
        QCoreApplication::processEvents();
        // The value pane of the bar the window shows at its start.
        for (CMyCoolBar* bar : frame->CoolBars())
            if (QWidget* pane = bar->Pane(); pane && bar->isVisible() && !style)
                if (auto* found = pane->findChild<QComboBox*>("whiteStyle")) {
                    style = found;
                    white = pane->findChild<QCheckBox*>("printWhite");
                    scroll = qobject_cast<QScrollArea*>(pane->parentWidget()->parentWidget());
                }
        ASSERT_NE(style, nullptr);
        ASSERT_NE(white, nullptr);
        ASSERT_NE(scroll, nullptr) << "the value pane scrolls in its bar";
        // The operator prints white: the style box is in use.
        if (!white->isChecked()) white->click();
        ASSERT_TRUE(style->isEnabled());
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the pane scrolls";
    }

    QComboBox* style = nullptr;
    QCheckBox* white = nullptr;
    QScrollArea* scroll = nullptr;
};

TEST_F(SetupPaneWheelTest, AtThePanesEndTheWheelScrollsOnAndTheStyleStaysAsStored) {
    const std::string file = ModelFile();
    const std::string stored = FileText(file);
    ASSERT_NE(StoredStyle(), "none");
    const int shown = style->currentIndex();
    const int styleStored = param->WhiteHeadPrintStyle;
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    scroll->ensureWidgetVisible(style);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    ASSERT_FALSE(style->hasFocus());

    // Down past the end: nothing to scroll, nothing turned.
    for (int notch = 0; notch < 3; ++notch) WheelOver(style, -1);
    EXPECT_EQ(style->currentIndex(), shown);
    // Up: the pane scrolls back.
    scroll->ensureWidgetVisible(style);
    const int at = bar->value();
    WheelOver(style, 1);
    EXPECT_LT(bar->value(), at);
    EXPECT_EQ(style->currentIndex(), shown);
    EXPECT_EQ(param->WhiteHeadPrintStyle, styleStored);
    EXPECT_TRUE(FileText(file) == stored) << "the model file changed: WhiteHeadPrintStyle=" << StoredStyle();
}

TEST_F(SetupPaneWheelTest, WithTheFocusTheWheelTurnsTheStyleAndStoresIt) {
    scroll->ensureWidgetVisible(style);
    style->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(style->hasFocus());
    const int shown = style->currentIndex();
    const int notches = shown + 1 < style->count() ? -1 : 1;
    WheelOver(style, notches);
    const int turned = shown - notches;
    EXPECT_EQ(style->currentIndex(), turned);
    EXPECT_EQ(param->WhiteHeadPrintStyle, turned);
    EXPECT_EQ(StoredStyle(), std::to_string(turned));
}

}  // namespace
