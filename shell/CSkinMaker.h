#pragma once

// The colours and gradients the program paints its own controls with: the
// shortcut bar's folder buttons get an orange vertical gradient for the
// pressed and the open folder. Colours come from the desktop's palette
// (window, button face, highlight, shadow, texts); there is no visual-style
// theme to ask on this platform, so the unthemed rules hold.

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

class CSkinMaker {
public:
    // smoothGradient false: the gradient is drawn line by line (the form
    // for systems without a smooth gradient fill).
    explicit CSkinMaker(const QPalette& palette, bool smoothGradient = true);

    // Per channel: x*p + y*q + z*r truncated, 255 at most.
    static QColor Blend(QColor x, double p, QColor y, double q, QColor z = QColor(0, 0, 0), double r = 0.0);
    // Per channel plus n: 255 at most, a negative sum keeps its low eight bits.
    static QColor Offset(QColor c, int n);
    static QColor Inverse(QColor c);

    QColor HotBackground() const;
    QColor CheckedBackground() const;
    QColor PressedBackground() const;
    QColor FrameColour() const;
    QColor LightBackground() const;
    QColor Shadow() const;
    QColor MenuBackground() const;
    QColor Face() const;
    QColor Text() const;
    QColor Border() const;
    QColor DarkBorder() const;
    QColor HotBorder() const;
    QColor SelectedBorder() const;
    QColor CaptionText() const;
    QColor PressedBorder() const;
    QColor DisabledText() const;
    QColor DisabledBorder() const;

    static QColor FolderOrange() { return QColor(247, 192, 91); }
    static QColor FolderDarkOrange() { return QColor(238, 149, 21); }
    QColor FolderLight() const;

    // Fills the rectangle with a gradient between its four corner colours.
    void FourCornerGradient(QPainter& painter, const QRect& rect, QColor topLeft, QColor topRight,
                            QColor bottomLeft, QColor bottomRight) const;

    // The shortcut bar's folder buttons: the pressed one light to orange,
    // the open one dark orange to light, the others as the bar draws them.
    QString FolderStyleSheet() const;

private:
    QColor Window() const { return m_palette.color(QPalette::Base); }
    QColor ButtonFace() const { return m_palette.color(QPalette::Button); }
    QColor Highlight() const { return m_palette.color(QPalette::Highlight); }
    QColor ButtonShadow() const { return m_palette.color(QPalette::Dark); }

    QPalette m_palette;
    bool m_bSmooth;
};
