// The workbench's column of numbered test buttons and the pop-up menu of the
// last four.

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CaliTestHost.h"
#include "ui/calibration/HoriPanelTabs.h"
#include "ui/calibration/HoriValuePanel.h"

namespace {

// Pairs a menu command with its source text. The text stays untranslated here and goes through
// tr() when the menu is built, so the marked context must remain the class name.
struct MenuItemText {
    int command;
    const char* text;
};

constexpr MenuItemText kMenuItems[] = {
    {CDialogCalibrationMuti::kMenuPrint, QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "打印")},
    {CDialogCalibrationMuti::kMenuEffect, QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "效果")},
    {CDialogCalibrationMuti::kMenuCheck, QT_TRANSLATE_NOOP("CDialogCalibrationMuti", "检查")},
};

// The horizontal starters by menu command.
WorkbenchStarter HoriStarter(int command) {
    switch (command) {
        case CDialogCalibrationMuti::kMenuPrint:
            return WorkbenchStarter::HoriPrint;
        case CDialogCalibrationMuti::kMenuEffect:
            return WorkbenchStarter::HoriEffect;
        // Every command other than print and effect lands here, as it does in HoriType, so a
        // further menu command needs its own case in both switches.
        default:
            return WorkbenchStarter::HoriCheck;
    }
}

// Tests 6 and 7 both take their pattern type from here and differ only in the starter they pass
// along with it.
int HoriType(int command) {
    switch (command) {
        case CDialogCalibrationMuti::kMenuPrint:
            return kTestHorizontal;
        case CDialogCalibrationMuti::kMenuEffect:
            return kTestQuickHorizontal;
        default:
            return kTestBidirectional;
    }
}

}  // namespace

// The order of the returned commands is the order of the menu entries. A number outside 4 to 7
// gives an empty list.
std::vector<int> CDialogCalibrationMuti::MenuCommandsOf(int menuTest) {
    // The step and the vertical tests have no effect pattern.
    if (menuTest == 4 || menuTest == 5) return {kMenuPrint, kMenuCheck};
    if (menuTest == 6 || menuTest == 7) return {kMenuPrint, kMenuEffect, kMenuCheck};
    return {};
}

// Buttons below kStep print at once through the host; the others open a menu whose choice goes on
// to OnMenuCommand.
void CDialogCalibrationMuti::OnTestButton(int button) {
    if (button < kStep) {
        // One second before the button takes another click.
        TestButtonAt(button)->setEnabled(false);
        // Started before the host check, so the pause after a click is the same with and without a
        // host.
        m_pButtonTimer->start();
        if (!m_pHost) return;
        if (button == kNozzle) m_pHost->OnNozzleCheckPrint();
        if (button == kHeadArray) m_pHost->OnHeadArrayCheckPrint();
        if (button == kTilt) m_pHost->OnTiltCheckPrint();
        return;
    }
    // The menus are numbered one above the button index, so button 3 opens menu 4. OnMenuCommand
    // reads this member, so it has to be set before the menu runs.
    m_nMenuTest = button + 1;
    QPushButton* clicked = TestButtonAt(button);
    QMenu menu(this);
    for (int command : MenuCommandsOf(m_nMenuTest)) {
        // Looks up the text for each permitted command and attaches the command as the action's
        // data, which lets the choice be read back without comparing translated text.
        for (const MenuItemText& item : kMenuItems)
            if (item.command == command) menu.addAction(tr(item.text))->setData(command);
    }
    // exec() wants screen coordinates. The menu opens level with the button's top, 20 pixels in
    // from its right edge: x = 80 on a button 100 wide.
    const QPoint at = clicked->mapToGlobal(QPoint(clicked->width() - 20, 0));
    // exec() blocks until the menu closes and returns null when it is dismissed, in which case no
    // test starts.
    if (QAction* chosen = menu.exec(at)) OnMenuCommand(chosen->data().toInt());
}

void CDialogCalibrationMuti::OnMenuCommand(int command) {
    switch (m_nMenuTest) {
        case 4:
            if (command == kMenuPrint) StartTest(WorkbenchStarter::StepPrint, kTestStep);
            if (command == kMenuCheck)
                StartTest(WorkbenchStarter::StepCheck,
                          m_pParam->IsDebug != 0 ? kTestFullStepCheck : kTestStepCheck);
            break;
        case 5:
            if (command == kMenuPrint)
                StartTest(WorkbenchStarter::VerCorrection, kTestVerticalCorrection);
            // The vertical check is the same print as the kHeadArray button. It bypasses StartTest
            // and therefore tests the host itself.
            if (command == kMenuCheck && m_pHost) m_pHost->OnHeadArrayCheckPrint();
            break;
        case 6:
            StartTest(HoriStarter(command), HoriType(command));
            break;
        case 7:
            // The starter is the same for all three commands here; only the type tells print,
            // effect and check apart.
            StartTest(WorkbenchStarter::WhiteHori, HoriType(command));
            break;
        default:
            break;
    }
}

// Reads the number at the start of the selected entry, so "720 dpi" gives 720. Returns -1 with no
// selection, no leading number or a value outside 1 to 100000; the upper bound also catches the
// limit value strtol returns on overflow.
int CDialogCalibrationMuti::SelectedResolutionDpi() const {
    const int index = m_pResolutionList->currentIndex();
    if (index < 0) return -1;
    const std::string text = m_pResolutionList->itemText(index).toStdString();
    const long dpi = std::strtol(text.c_str(), nullptr, 10);
    return dpi > 0 && dpi <= 100000 ? static_cast<int>(dpi) : -1;
}

// Fills in only the values the given starter uses and leaves the others at their defaults. Each
// early return comes before the starter is created, so a refused input prints nothing.
void CDialogCalibrationMuti::StartTest(WorkbenchStarter starter, int type) {
    if (!m_pHost) return;
    WorkbenchTestValues values;
    values.type = type;
    const bool horizontal =
        starter == WorkbenchStarter::HoriPrint || starter == WorkbenchStarter::HoriEffect ||
        starter == WorkbenchStarter::HoriCheck || starter == WorkbenchStarter::WhiteHori;
    if (horizontal || starter == WorkbenchStarter::VerCorrection) {
        values.speedIndex = m_pSpeedList->currentIndex();
        values.resolution = SelectedResolutionDpi();
        // A pattern drawn for no resolution would be sized at random.
        if (values.resolution < 0) {
            platform::MessageBox(tr("没有选择水平分辨率").toStdString());
            return;
        }
    }
    if (horizontal) {
        // A cell typed beyond its range is refused before anything prints.
        if (!m_pPanels->Forward()->UpdateData(true) || !m_pPanels->Reverse()->UpdateData(true))
            return;
        // The list row is one less than the bit count: row 0 means 1 bit, row 2 means 3. No
        // selection gives -1.
        const int grey = m_pGreyList->currentIndex();
        values.bitsPerPixel = grey >= 0 ? grey + 1 : -1;
    }
    if (starter == WorkbenchStarter::StepPrint || starter == WorkbenchStarter::StepCheck)
        values.passIndex = m_pPassList->currentIndex();
    // The step check reads the tables of the feather row and white mode shown.
    if (starter == WorkbenchStarter::StepCheck) {
        // With no feather row selected currentIndex() is -1, which becomes row 0 here.
        values.stepFeatherIndex = std::max(m_pFeatherList->currentIndex(), 0);
        values.stepTableSet = WhiteMode();
    }
    WorkbenchTestStarter testStarter(*m_pHost, *m_pParam);
    // Stays empty except for the vertical correction. The lambda captures only this, so it does
    // not depend on the locals of StartTest.
    std::function<void()> afterGate;
    if (starter == WorkbenchStarter::VerCorrection) {
        afterGate = [this] {
            LoadVerticalValues();
            // The correction pattern is read without a white print style.
            {
                // The inner braces release the write lock before SaveParam runs.
                const auto write = StoreLock::Write();
                m_pParam->WhiteHeadPrintStyle = 0;
            }
            m_pParam->SaveParam();
        };
    }
    testStarter.Start(starter, values, afterGate);
}
