/*
 * Shows its caption as a link while enabled and as plain words while disabled, rendering again at
 * each enabled change.
 */
#include "ui/common/LinkLabel.h"

#include <QEvent>

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(parent), m_caption(caption) {
    // Fixed to rich text because the caption is escaped in both states; as plain text "&amp;"
    // would appear literally.
    setTextFormat(Qt::RichText);
    Render();
}

void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) Render();
    QLabel::changeEvent(event);
}

void LinkLabel::Render() {
    const QString caption = m_caption.toHtmlEscaped();
    if (isEnabled()) {
        setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption));
        setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        setCursor(Qt::PointingHandCursor);
    } else {
        setText(caption);
        setTextInteractionFlags(Qt::NoTextInteraction);
        unsetCursor();
    }
}
