#pragma once

// A docking bar of the main window: holds a print-setup pane, the splitter
// with the status view and the task list view, or the shortcut bar. It
// docks at any edge or floats, keeps a depth of its own for docking along
// the top and bottom, one for the sides and a size for floating, and never
// gets shallower than its minimum when its inner edge is dragged.

#include <QDockWidget>
#include <QPointer>
#include <QSize>

class QScrollArea;

class CMyCoolBar : public QDockWidget {
    Q_OBJECT

public:
    // What the bar holds.
    enum ContentKind : int { kTabPane = 1, kEdit = 2, kOutlookBar = 3, kSplitter = 4, kSetupPanes = 5 };

    // `windowId` is the bar's own id, the one the View menu's bar items
    // name (several bars may share it); `id` that of its content.
    CMyCoolBar(int windowId, int id, const QString& title, QWidget* parent);

    int Id() const { return m_nId; }
    int WindowId() const { return m_nWindowId; }
    // Puts the content into the bar; false when there is none. The sizes
    // follow the content (a setup pane by its pane id, the splitter and the
    // shortcut bar by the content's own size).
    bool CreatePane(QWidget* content);
    // The content put in last (a setup pane sits inside a scroll area, so
    // this is not always the bar's widget()).
    QWidget* Pane() const { return m_pPane; }
    // The depth the bar asks for where it docks: the height along the top
    // and bottom, the width at the sides, the floating size afloat.
    QSize sizeHint() const override;

    ContentKind Kind() const { return m_kind; }
    QSize MinimumSize() const { return m_szMin; }
    QSize HorizontalSize() const { return m_szHorz; }
    QSize VerticalSize() const { return m_szVert; }
    QSize FloatingSize() const { return m_szFloat; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::DockWidgetArea Area() const;
    void SetScrolledContent(QWidget* content);

    int m_nWindowId;
    int m_nId;
    ContentKind m_kind = kOutlookBar;
    QSize m_szMin{50, 50};
    QSize m_szHorz{200, 200};
    QSize m_szVert{175, 200};
    QSize m_szFloat{250, 400};
    QPointer<QWidget> m_pPane;
    QScrollArea* m_pScroll = nullptr;
};
