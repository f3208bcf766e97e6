/*
 * Builds the widget that belongs to a docking bar's id and later reloads or replaces it. Creation
 * hands each widget the one adapter kept under the frame, and wires control panes, alone or inside
 * the tab container, to the frame's commands. Recreation walks the frame's bars and, unless it
 * only reloads values, sends each bar's id through creation again.
 */
#include "shell/PrintSetupPanes.h"

#include <QAction>
#include <QObject>

#include "shell/CMainFrame.h"
#include "shell/CMyCoolBar.h"
#include "shell/MainDialogFrame.h"
#include "ui/printsettings/CDlgSetupProTab.h"
#include "ui/printsettings/CPrintSetupControl.h"
#include "ui/printsettings/CPrintSetupPro.h"

namespace {

// RecreatePanes tests these three ids as one range, so they must stay consecutive.
constexpr int kValuePane = 20001;
constexpr int kControlPane = 20002;
constexpr int kTabPane = 20003;

// The frame adapter the panes share, a child of the frame so that it ends
// with it.
class PaneFrame : public QObject {
public:
    explicit PaneFrame(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
        setObjectName("printSetupPaneFrame");
    }
    MainDialogFrame m_frame;
};

DialogFrame* PanesFrame(CMainFrame& frame) {
    // Found by object name, so this string must match the constructor's; otherwise each call would
    // add another adapter.
    auto* holder = frame.findChild<PaneFrame*>("printSetupPaneFrame", Qt::FindDirectChildrenOnly);
    if (!holder) holder = new PaneFrame(frame);
    return &holder->m_frame;
}

// The command's menu rule, as the menu applies it.
bool CommandEnabled(CMainFrame& frame, int command) {
    QAction* action = frame.Action(command);
    if (!action || !frame.HasCommandAction(command)) return false;
    // The rules run first so that isEnabled reflects the present state, not that of their last
    // pass.
    frame.ApplyCommandRules();
    return action->isEnabled();
}

void Connect(CPrintSetupControl* control, CMainFrame& frame) {
    // Both callbacks hold the frame by reference, so the frame must outlive the control.
    control->SetFrameCommand([&frame](int command) { frame.TriggerCommand(command); });
    control->SetCommandEnabled([&frame](int command) { return CommandEnabled(frame, command); });
}

}  // namespace

QWidget* PrintSetupPanes::CreateSetupPane(const CMyCoolBar& bar, CMainFrame& frame) {
    DialogFrame* dialogFrame = PanesFrame(frame);
    switch (bar.Id()) {
        case kValuePane:
            return new CPrintSetupPro(nullptr, dialogFrame);
        case kControlPane: {
            auto* control = new CPrintSetupControl(nullptr, dialogFrame);
            Connect(control, frame);
            return control;
        }
        case kTabPane: {
            auto* tabs = new CDlgSetupProTab(nullptr, dialogFrame);
            Connect(tabs->ControlPane(), frame);
            return tabs;
        }
        default:
            return nullptr;
    }
}

void PrintSetupPanes::RecreatePanes(CMainFrame& frame, bool refresh) {
    for (CMyCoolBar* bar : frame.CoolBars()) {
        QWidget* pane = bar->Pane();
        // A bar that has no pane yet is passed over, so nothing is created here for the first
        // time.
        if (!pane || bar->Id() < kValuePane || bar->Id() > kTabPane) continue;
        if (refresh) {
            if (auto* value = qobject_cast<CPrintSetupPro*>(pane)) value->UpdateFromSettings();
            if (auto* control = qobject_cast<CPrintSetupControl*>(pane)) control->UpdateFromSettings();
            if (auto* tabs = qobject_cast<CDlgSetupProTab*>(pane)) tabs->UpdateFromSettings();
            continue;
        }
        // The old pane may be the one whose handler asked for this.
        pane->hide();
        // Deletion waits for the event loop, so a handler still running in the old pane can
        // return.
        pane->deleteLater();
        bar->CreatePane(CreateSetupPane(*bar, frame));
    }
}
