#include "platform/qt/FieldRefusal.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QToolBox>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace platform::qt {

namespace {

constexpr const char* kPropCaption = "stelmarFieldCaption";

// "Please enter a number." and "Please enter a number from %1 to %2.", and
// the same for whole numbers and named fields, in the language in use.
constexpr int kStrNumber = 61713;
constexpr int kStrNumberInRange = 62412;
constexpr int kStrFieldWholeInRange = 62440;
constexpr int kStrFieldNumberInRange = 62441;
constexpr int kStrFieldWhole = 62442;
constexpr int kStrFieldNumber = 62443;
constexpr int kStrWholeInRange = 62444;
constexpr int kStrWhole = 62445;

QString Number(double value) { return QString::number(value, 'g', 12); }

QString Load(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

// A label's text as the operator reads it: no mnemonic mark, no rich-text
// tags, no colon at its end.
QString PlainText(QString text) {
    if (Qt::mightBeRichText(text)) text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.simplified();
    // A caption that goes on after the field ("Origin (min: 0)") ends
    // before its open bracket.
    const std::pair<QChar, QChar> brackets[] = {{QLatin1Char('('), QLatin1Char(')')},
                                                {QChar(0xFF08), QChar(0xFF09)}};
    for (const auto& [open, close] : brackets) {
        const qsizetype at = text.lastIndexOf(open);
        if (at > 0 && text.indexOf(close, at) < 0) text.truncate(at);
    }
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
    return text.trimmed();
}

QString Plain(const QLabel* label) { return PlainText(label->text()); }

const QLabel* CaptionLabel(const QLayoutItem* item) {
    const auto* label = item && item->widget() ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label && !label->isHidden() && !label->text().trimmed().isEmpty() ? label : nullptr;
}

// An item the operator types or chooses in (or a box of such items).
bool IsInput(QLayoutItem* item) {
    return item && item->widget() && !qobject_cast<const QLabel*>(item->widget());
}

// The layout that holds the item directly, searched from `layout` down.
QLayout* Holder(QLayout* layout, const QLayoutItem* item) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* child = layout->itemAt(i);
        if (child == item) return layout;
        if (QLayout* inner = child->layout())
            if (QLayout* found = Holder(inner, item)) return found;
    }
    return nullptr;
}

QLayoutItem* ItemOf(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* child = layout->itemAt(i);
        if (child->widget() == widget) return child;
        if (QLayout* inner = child->layout())
            if (QLayoutItem* found = ItemOf(inner, widget)) return found;
    }
    return nullptr;
}

int IndexOf(const QLayout* layout, const QLayoutItem* item) {
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i) == item) return i;
    return -1;
}

// A grid whose first row holds captions only: a table, whose columns are
// named above their cells.
bool IsTable(QGridLayout* grid) {
    bool labels = false;
    for (int column = 0; column < grid->columnCount(); ++column) {
        QLayoutItem* item = grid->itemAtPosition(0, column);
        if (IsInput(item) || (item && item->layout())) return false;
        labels = labels || CaptionLabel(item);
    }
    return labels;
}

QString Joined(const QLabel* first, const QLabel* second) {
    QStringList parts;
    for (const QLabel* label : {first, second})
        if (label) parts << Plain(label);
    return parts.join(QLatin1Char(' '));
}

// In a grid: the nearest caption before the cell in its row, and in a table
// the nearest one above it in its column (a form's rows are named before
// their fields, a table's cells by their row and their column).
QString GridCaption(QGridLayout* grid, int index) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const QLabel* before = nullptr;
    for (int c = column - 1; c >= 0 && !before; --c) before = CaptionLabel(grid->itemAtPosition(row, c));
    const QLabel* above = nullptr;
    if (IsTable(grid))
        for (int r = row - 1; r >= 0 && !above; --r) above = CaptionLabel(grid->itemAtPosition(r, column));
    return Joined(before, above);
}

// In a box: the nearest caption before the item.
QString BoxCaption(const QLayout* box, int index) {
    for (int i = index - 1; i >= 0; --i)
        if (const QLabel* label = CaptionLabel(box->itemAt(i))) return Plain(label);
    return QString();
}

QString CaptionBeside(QLayout* holder, QLayoutItem* item) {
    const int index = IndexOf(holder, item);
    if (auto* form = qobject_cast<QFormLayout*>(holder)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(index, &row, &role);
        const QLabel* label = role == QFormLayout::FieldRole
                                  ? CaptionLabel(form->itemAt(row, QFormLayout::LabelRole))
                                  : nullptr;
        return label ? Plain(label) : QString();
    }
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) return GridCaption(grid, index);
    return BoxCaption(holder, index);
}

// A plain widget that only holds a few controls together (a field with its
// arrows, a field with its unit), named where it stands.
bool IsHolder(const QWidget* widget) {
    return widget && !widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject;
}

// The caption beside the field in its layout; a field in a box of its own
// without one (a field with its unit, or with a choice before it) takes the
// caption beside that box, and so on outwards.
QString LayoutCaption(const QWidget* field) {
    const QWidget* widget = field;
    while (widget) {
        const QWidget* parent = widget->parentWidget();
        QLayout* top = parent ? parent->layout() : nullptr;
        if (!top) return QString();
        QLayoutItem* item = ItemOf(top, widget);
        while (item) {
            QLayout* holder = Holder(top, item);
            if (!holder) return QString();
            const QString caption = CaptionBeside(holder, item);
            if (!caption.isEmpty()) return caption;
            if (holder == top) break;
            item = holder;
        }
        widget = IsHolder(parent) ? parent : nullptr;
    }
    return QString();
}

// Where nothing beside it names the field: the title of the box it sits in.
QString BoxTitle(const QWidget* field) {
    for (const QWidget* w = field->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(w))
            if (!box->title().trimmed().isEmpty()) return PlainText(box->title());
    return QString();
}

void SelectText(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
}

}  // namespace

QString FieldRefusal::Caption(const QWidget* field) {
    if (!field) return QString();
    const QVariant given = field->property(kPropCaption);
    if (given.isValid()) return given.toString();
    if (const QWidget* window = field->window())
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == field) return Plain(label);
    const QString beside = LayoutCaption(field);
    return beside.isEmpty() ? BoxTitle(field) : beside;
}

bool FieldRefusal::HasGivenCaption(const QWidget* field) {
    return field && field->property(kPropCaption).isValid();
}

void FieldRefusal::SetCaption(QWidget* field, const QString& caption) {
    field->setProperty(kPropCaption, caption);
}

std::string FieldRefusal::Text(const QString& caption, Takes takes, std::optional<Bounds> bounds) {
    const bool whole = takes == Takes::Whole;
    QString text;
    if (caption.isEmpty()) {
        text = bounds ? Load(whole ? kStrWholeInRange : kStrNumberInRange).arg(Number(bounds->min), Number(bounds->max))
                      : Load(whole ? kStrWhole : kStrNumber);
    } else if (bounds) {
        text = Load(whole ? kStrFieldWholeInRange : kStrFieldNumberInRange)
                   .arg(caption, Number(bounds->min), Number(bounds->max));
    } else {
        text = Load(whole ? kStrFieldWhole : kStrFieldNumber).arg(caption);
    }
    return text.toStdString();
}

// Outermost first: a sheet's page before a tab on it, so that each
// container shows the next; then each scroll area, innermost first.
void FieldRefusal::Reveal(QWidget* field) {
    std::vector<QWidget*> chain;  // the field and its ancestors, within its window
    for (QWidget* w = field; w; w = w->isWindow() ? nullptr : w->parentWidget()) chain.push_back(w);
    for (std::size_t i = chain.size(); i-- > 1;) {
        QWidget* container = chain[i];
        QWidget* inner = chain[i - 1];
        if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
            // The tab's page is a few levels below the tab widget.
            for (std::size_t j = i; j-- > 0;)
                if (const int tab = tabs->indexOf(chain[j]); tab >= 0) {
                    tabs->setCurrentIndex(tab);
                    break;
                }
        } else if (auto* box = qobject_cast<QToolBox*>(container)) {
            for (std::size_t j = i; j-- > 0;)
                if (const int page = box->indexOf(chain[j]); page >= 0) {
                    box->setCurrentIndex(page);
                    break;
                }
        } else if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
            const bool ofTabs = qobject_cast<QTabWidget*>(stack->parentWidget()) ||
                                qobject_cast<QToolBox*>(stack->parentWidget());
            if (!ofTabs && stack->indexOf(inner) >= 0) stack->setCurrentWidget(inner);
        }
    }
    for (QWidget* w : chain)
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
    SelectText(field);
}

bool FieldRefusal::Refuse(QWidget* field, Takes takes, std::optional<Bounds> bounds) {
    Reveal(field);
    platform::MessageBox(Text(Caption(field), takes, bounds), std::string(),
                         platform::MB_OK | platform::MB_ICONWARNING);
    // The box took the focus while it showed: the field takes it back.
    field->setFocus(Qt::OtherFocusReason);
    SelectText(field);
    return false;
}

}  // namespace platform::qt
