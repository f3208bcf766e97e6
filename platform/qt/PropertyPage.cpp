#include "platform/qt/PropertyPage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace platform::qt {

namespace {

// Every cell of a view the operator can edit or tick.
QString ViewValue(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return QString();
    const bool editable = view->editTriggers() != QAbstractItemView::NoEditTriggers;
    QString value = QStringLiteral("v:");
    bool any = editable;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const bool checkable = model->flags(index).testFlag(Qt::ItemIsUserCheckable);
            any = any || checkable;
            if (editable) value += model->data(index, Qt::DisplayRole).toString();
            if (checkable) value += QString::number(model->data(index, Qt::CheckStateRole).toInt());
            value += QChar(0x1f);
        }
        value += QChar(0x1e);
    }
    return any ? value : QString();
}

}  // namespace

PropertyPage::PropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetCaption(const QString& caption) {
    m_caption = caption;
    emit CaptionChanged(caption);
}

bool PropertyPage::EnsureCreated() {
    if (m_bCreated) return true;
    m_bCreated = true;
    EnsureControls();
    const bool done = OnInitDialog();
    RememberShownValues();
    return done;
}

void PropertyPage::EnsureControls() {
    if (m_bControls) return;
    m_bControls = true;
    CreateControls();
}

void PropertyPage::SetModified(bool modified) {
    if (m_bModified == modified) return;
    m_bModified = modified;
    emit ModifiedChanged(modified);
}

QString PropertyPage::ShownValue(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->isReadOnly() ? QString() : QStringLiteral("e:") + edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return QStringLiteral("s:") + spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return QStringLiteral("c:%1:").arg(combo->currentIndex()) + combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (!button->isCheckable()) return QString();
        return button->isChecked() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return text->isReadOnly() ? QString() : QStringLiteral("t:") + text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly() ? QString() : QStringLiteral("t:") + text->toPlainText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) return ViewValue(view);
    return QString();
}

void PropertyPage::RememberShownValues() {
    m_shown.clear();
    for (const QWidget* control : findChildren<QWidget*>()) {
        const QString value = ShownValue(control);
        if (!value.isNull()) m_shown.insert(control, value);
    }
}

bool PropertyPage::ControlChanged(const QWidget* control) const {
    const QString value = ShownValue(control);
    if (value.isNull()) return false;
    // A control made after the page was loaded holds nothing that was loaded.
    const auto it = m_shown.constFind(control);
    return it == m_shown.constEnd() || *it != value;
}

bool PropertyPage::ControlsChanged() const {
    const QList<QWidget*> controls = findChildren<QWidget*>();
    return std::any_of(controls.begin(), controls.end(),
                       [this](const QWidget* control) { return ControlChanged(control); });
}

}  // namespace platform::qt
