#pragma once

// The preview view: the main window's central area. It draws the selected
// or running task's preview centred on a light background, hatches the part
// already printed, draws one bar per ink channel with the main tank levels
// the board reports (blinking when low), the ink-supply and accessory alarm
// texts, and offers two buttons that switch the previews between the colour
// and the white layer. A level of 5 or less while printing pauses the print
// once and tells the operator.

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CGlobalParam;
class CStelmarDoc;
class QMenu;
class QPoint;
class QRadioButton;
class QTimer;

class CStelmarView : public QWidget {
    Q_OBJECT

public:
    explicit CStelmarView(QWidget* parent = nullptr);

    // The main frame's side: the state text shown now, its pause command for
    // the low-ink pause, and its ink path settings (the context menu's item).
    struct FrameHooks {
        std::function<uint16_t()> stateTextId;
        std::function<void()> pausePrint;
        std::function<void()> inkPathSetup;
    };
    void Attach(CStelmarDoc* document, CGlobalParam* param, FrameHooks hooks);

    // The radio buttons again, in the current language.
    void RecreateLayerButtons();

    int BarsShown() const { return m_nBarsShown; }
    bool LabelShown(int bar) const { return m_labelShown[bar] != 0; }
    bool TankLowTextOn() const { return m_nTankLowOn != 0; }
    int LevelTimerPeriod() const;
    QRadioButton* ColourButton() const { return m_pColourButton; }
    QRadioButton* WhiteButton() const { return m_pWhiteButton; }

    // The context menu offered at a point of the view (its one item is the
    // ink path settings); null where the view offers none.
    std::unique_ptr<QMenu> ContextMenuAt(const QPoint& pos);
    // Command 32880: the ink path settings.
    void OnInkPathSetup();

    // One tick of the level blink timer and of the accessory alarm timer.
    void OnLevelTimer();
    void OnAccessoryTimer();

signals:
    // The operator switched the preview layer (ShowWhitePreview is stored).
    void PreviewLayerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DrawImage(class QPainter& painter);
    // The document's image at the size shown, filtered down when smaller.
    const QImage& ShownImage(const QImage& image, QSize shown);
    bool DrawInkBars(class QPainter& painter, bool pauseAllowed);
    void DrawAlarms(class QPainter& painter);
    // Once per pause, queued by the paint that found the level low.
    void PauseForLowInk(const std::string& channel);
    void PlaceLayerButtons();
    void ChooseLayer(bool white);

    CStelmarDoc* m_pDocument = nullptr;
    CGlobalParam* m_pParam = nullptr;
    FrameHooks m_hooks;
    int m_nBarWidth = 20;
    int m_nBarHeight = 40;
    int m_nBarGap = 6;
    int m_nBarsShown = 0;
    std::array<int, 16> m_labelShown{};
    int m_nTankLowOn = 0;
    int m_nTankLowPhase = 0;
    int m_nPressRollerBlink = 0;
    int m_nWaterFlowBlink = 0;
    QRadioButton* m_pColourButton = nullptr;
    QRadioButton* m_pWhiteButton = nullptr;
    QImage m_shown;         // the last image scaled down for showing
    qint64 m_shownKey = 0;  // the cache key of the image it was made from
    QTimer* m_pLevelTimer;
    QTimer* m_pAccessoryTimer;
};
