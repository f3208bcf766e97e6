#pragma once

// A link caption that looks like a link only while it can be followed: a
// disabled one shows its caption as plain, greyed text, so that nothing
// invites a click that does nothing.

#include <QLabel>
#include <QString>

class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& caption, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Render();

    QString m_caption;
};
