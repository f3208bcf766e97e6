#pragma once

// The print setup panes of the main window's docking bars: the value pane
// (bar 20001), the control pane (20002) and the tab container (20003). They
// live as long as the frame and reach it through one frame adapter of their
// own; RecreatePanes reloads them from the store or makes them anew.

class CMainFrame;
class CMyCoolBar;
class QWidget;

class PrintSetupPanes {
public:
    // The pane of the bar's id, or null for a bar without one.
    static QWidget* CreateSetupPane(const CMyCoolBar& bar, CMainFrame& frame);
    // refresh: each pane reloads its values; else each is made anew.
    static void RecreatePanes(CMainFrame& frame, bool refresh);
};
