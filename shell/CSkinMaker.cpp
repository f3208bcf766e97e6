/*
 * Derives a set of control colours from a few palette roles, by weighted mixing or by shifting the
 * shadow colour, and turns them into gradients or a style sheet. The palette is held as a copy, so
 * a later change of the desktop's colours needs a new object and a newly requested style sheet.
 * FourCornerGradient paints straight away with the caller's painter, while FolderStyleSheet only
 * returns text for the caller to apply.
 */
#include "shell/CSkinMaker.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Only the upper end is capped, so the weights given to Blend must not make a sum negative.
int Channel(double value) { return std::min(static_cast<int>(value), 255); }

// Integer interpolation that reaches start at i = 0 but stops short of end, as callers run i to n
// - 1: from 0 to 255 in 10 steps the last value is 229. n must not be 0.
int Step(int start, int end, int i, int n) { return start + (end - start) * i / n; }

QColor Between(QColor a, QColor b, int i, int n) {
    return QColor(Step(a.red(), b.red(), i, n), Step(a.green(), b.green(), i, n),
                  Step(a.blue(), b.blue(), i, n));
}

QString Css(QColor c) { return c.name(QColor::HexRgb); }

}  // namespace

CSkinMaker::CSkinMaker(const QPalette& palette, bool smoothGradient)
    : m_palette(palette), m_bSmooth(smoothGradient) {}

QColor CSkinMaker::Blend(QColor x, double p, QColor y, double q, QColor z, double r) {
    return QColor(Channel(x.red() * p + y.red() * q + z.red() * r),
                  Channel(x.green() * p + y.green() * q + z.green() * r),
                  Channel(x.blue() * p + y.blue() * q + z.blue() * r));
}

QColor CSkinMaker::Offset(QColor c, int n) {
    // With n = 38 a channel of 160 becomes 198 and one of 230 becomes 255; with n = -9 a channel
    // of 5 wraps to 252.
    auto add = [n](int v) { return v + n >= 256 ? 255 : (v + n) & 0xFF; };
    return QColor(add(c.red()), add(c.green()), add(c.blue()));
}

QColor CSkinMaker::Inverse(QColor c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

// Window() reads the palette's Base role, the background of entry fields, not its Window role. The
// weights in these mixes add up to 1, which keeps the brightness within that of the sources: a
// white base and a highlight with red 0 give red 178 here.
QColor CSkinMaker::HotBackground() const { return Blend(Window(), 0.7, Highlight(), 0.3); }
QColor CSkinMaker::CheckedBackground() const {
    return Blend(ButtonFace(), 0.42, Window(), 0.48, Highlight(), 0.1);
}
QColor CSkinMaker::PressedBackground() const { return Blend(Window(), 0.5, Highlight(), 0.5); }
QColor CSkinMaker::FrameColour() const { return Highlight(); }
QColor CSkinMaker::LightBackground() const { return Blend(Window(), 0.86, ButtonFace(), 0.14); }
QColor CSkinMaker::Shadow() const { return ButtonShadow(); }
QColor CSkinMaker::MenuBackground() const { return Blend(Window(), 0.16, ButtonFace(), 0.84); }
QColor CSkinMaker::Face() const { return ButtonFace(); }
QColor CSkinMaker::Text() const { return m_palette.color(QPalette::ButtonText); }
QColor CSkinMaker::Border() const { return Offset(ButtonShadow(), 38); }
QColor CSkinMaker::DarkBorder() const { return Offset(ButtonShadow(), 38); }
QColor CSkinMaker::HotBorder() const { return Offset(ButtonShadow(), 32); }
QColor CSkinMaker::SelectedBorder() const { return ButtonShadow(); }
QColor CSkinMaker::CaptionText() const { return m_palette.color(QPalette::WindowText); }
QColor CSkinMaker::PressedBorder() const { return Offset(ButtonShadow(), -9); }
QColor CSkinMaker::DisabledText() const { return m_palette.color(QPalette::Disabled, QPalette::Text); }
QColor CSkinMaker::DisabledBorder() const { return Border(); }
QColor CSkinMaker::FolderLight() const { return Blend(Window(), 0.86, ButtonFace(), 0.14); }

void CSkinMaker::FourCornerGradient(QPainter& painter, const QRect& rect, QColor topLeft, QColor topRight,
                                    QColor bottomLeft, QColor bottomRight) const {
    // Also protects the divisions by width and height below.
    if (rect.isEmpty()) return;
    const int w = rect.width();
    const int h = rect.height();
    if (m_bSmooth) {
        // Every pixel between its four corners.
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row land exactly on the bottom colours; a single
            // row takes the top ones instead of dividing by zero. Columns work the same way.
            const double v = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
            for (int x = 0; x < w; ++x) {
                const double u = w > 1 ? static_cast<double>(x) / (w - 1) : 0.0;
                auto mix = [u, v](int tl, int tr, int bl, int br) {
                    // Mixes along the top and bottom edges first, then between the two results;
                    // the 0.5 rounds to nearest, so halfway between 100 and 201 gives 151.
                    return static_cast<int>((tl * (1 - u) + tr * u) * (1 - v) + (bl * (1 - u) + br * u) * v + 0.5);
                };
                image.setPixel(x, y,
                               qRgb(mix(topLeft.red(), topRight.red(), bottomLeft.red(), bottomRight.red()),
                                    mix(topLeft.green(), topRight.green(), bottomLeft.green(), bottomRight.green()),
                                    mix(topLeft.blue(), topRight.blue(), bottomLeft.blue(), bottomRight.blue())));
            }
        }
        painter.drawImage(rect.topLeft(), image);
        return;
    }
    // Line by line: columns when narrower than high, rows otherwise.
    if (w < h) {
        // This form uses two corners only: the top pair for columns, the left pair for rows, which
        // also serve a square. It leaves the painter's pen changed, unlike the smooth form.
        for (int i = 0; i < w; ++i) {
            painter.setPen(Between(topLeft, topRight, i, w));
            painter.drawLine(rect.left() + i, rect.top(), rect.left() + i, rect.bottom());
        }
        return;
    }
    for (int i = 0; i < h; ++i) {
        painter.setPen(Between(topLeft, bottomLeft, i, h));
        painter.drawLine(rect.left(), rect.top() + i, rect.right(), rect.top() + i);
    }
}

QString CSkinMaker::FolderStyleSheet() const {
    // The numbers follow the order of the arguments below, and %2 and %5 are used more than once,
    // so a new colour belongs at the end. The pressed rule stands after the selected one because
    // the later of two equally specific rules wins when a tab is both.
    return QStringLiteral(
               "QToolBox::tab { background: %1; border-top: 1px solid %2; border-left: 1px solid %3;"
               " border-bottom: 1px solid %2; border-right: 1px solid %2; }"
               "QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %4, stop:1 %5); }"
               "QToolBox::tab:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %5, stop:1 %6); }")
        .arg(Css(Face()), Css(Shadow()), Css(m_palette.color(QPalette::Light)), Css(FolderDarkOrange()),
             Css(FolderLight()), Css(FolderOrange()));
}
