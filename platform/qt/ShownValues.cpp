#include "platform/qt/ShownValues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>
#include <functional>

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

enum class Kind {
    Control,      // holds a value the operator sets
    NotStored,    // holds a value OK does not store: what to show, an action's input
    NonInput,     // acts, shows or navigates; holds no value of the operator's
    Container,    // holds other widgets
    Unreadable,   // takes input the rule cannot read
};

constexpr char kNotStored[] = "stelmarNotStored";

// Widgets that act, show or navigate, whole (nothing inside them is a
// control either).
bool IsNonInputLeaf(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

Kind Classify(const QWidget* w) {
    if (w->property(kNotStored).toBool()) return Kind::NotStored;
    if (!ShownValues::Read(w).isNull()) return Kind::Control;
    // A view without editable cells shows; the widgets in its cells may
    // still be controls.
    if (qobject_cast<const QAbstractItemView*>(w)) return Kind::Container;
    if (IsNonInputLeaf(w)) return Kind::NonInput;
    const bool hasChildren = std::any_of(w->children().begin(), w->children().end(),
                                         [](const QObject* o) { return o->isWidgetType(); });
    if (hasChildren) return Kind::Container;
    return w->focusPolicy() != Qt::NoFocus ? Kind::Unreadable : Kind::NonInput;
}

// The widgets below root whose own children are looked into; a view's are
// the ones in its cells.
QList<QWidget*> Inside(const QWidget* w) {
    const QWidget* holder = w;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) holder = view->viewport();
    return holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

void Walk(const QWidget* root, const std::function<void(QWidget*, Kind)>& visit) {
    for (QWidget* child : Inside(root)) {
        if (child->isWindow()) continue;
        const Kind kind = Classify(child);
        visit(child, kind);
        // A checkable group box is a control and holds controls; a view
        // holds the widgets of its cells.
        const bool holds = kind == Kind::Container || qobject_cast<QGroupBox*>(child) ||
                           qobject_cast<QAbstractItemView*>(child);
        if (holds) Walk(child, visit);
    }
}

}  // namespace

QString ShownValues::Read(const QWidget* control) {
    if (!control) return QString();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->isReadOnly() ? QString() : QStringLiteral("e:") + edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return QStringLiteral("s:") + spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return QStringLiteral("c:%1:%2:").arg(combo->currentIndex()).arg(combo->count()) +
               combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (!button->isCheckable()) return QString();
        return button->isChecked() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        if (!box->isCheckable()) return QString();
        return box->isChecked() ? QStringLiteral("g:1") : QStringLiteral("g:0");
    }
    // A scroll bar moves what a view shows; it holds nothing of the operator's.
    if (qobject_cast<const QScrollBar*>(control)) return QString();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(control))
        return QStringLiteral("l:%1").arg(slider->value());
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return text->isReadOnly() ? QString() : QStringLiteral("t:") + text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly() ? QString() : QStringLiteral("t:") + text->toPlainText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) return ViewValue(view);
    return QString();
}

namespace {

// The widgets below root of one kind, in a fixed order.
QList<QWidget*> OfKind(const QWidget* root, Kind wanted) {
    QList<QWidget*> found;
    if (!root) return found;
    Walk(root, [&found, wanted](QWidget* w, Kind kind) {
        if (kind == wanted) found.push_back(w);
    });
    return found;
}

}  // namespace

QList<QWidget*> ShownValues::Controls(const QWidget* root) { return OfKind(root, Kind::Control); }

QList<QWidget*> ShownValues::Unreadable(const QWidget* root) { return OfKind(root, Kind::Unreadable); }

QList<QWidget*> ShownValues::NotStored(const QWidget* root) { return OfKind(root, Kind::NotStored); }

void ShownValues::MarkNotStored(QWidget* input) { input->setProperty(kNotStored, true); }

void ShownValues::Remember(const QWidget* root) {
    m_shown.clear();
    for (const QWidget* control : Controls(root)) m_shown.insert(control, Read(control));
}

bool ShownValues::Changed(const QWidget* control) const {
    const QString value = Read(control);
    if (value.isNull()) return false;
    const auto it = m_shown.constFind(control);
    return it == m_shown.constEnd() || *it != value;
}

bool ShownValues::AnyChanged(const QWidget* root) const {
    const QList<QWidget*> controls = Controls(root);
    return std::any_of(controls.begin(), controls.end(),
                       [this](const QWidget* control) { return Changed(control); });
}

}  // namespace platform::qt
