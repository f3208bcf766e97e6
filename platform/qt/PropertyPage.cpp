/*
 * Builds a page in two guarded steps, controls first and their loading second, then judges changes
 * against a snapshot of what the controls showed.
 */
#include "platform/qt/PropertyPage.h"

#include "platform/qt/FieldBinder.h"

namespace platform::qt {

PropertyPage::PropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetCaption(const QString& caption) {
    m_caption = caption;
    emit CaptionChanged(caption);
}

bool PropertyPage::EnsureCreated() {
    if (m_bCreated) return true;
    // Set before the hooks run, so a nested call returns at once; a false from OnInitDialog is
    // reported only once, as later calls return true.
    m_bCreated = true;
    EnsureControls();
    const bool done = OnInitDialog();
    // Taken after OnInitDialog, so the values it fills in do not count as changes.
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

void PropertyPage::RememberShownValues() { m_shown.Remember(this); }

bool PropertyPage::ControlChanged(const QWidget* control) const { return m_shown.Changed(control); }

bool PropertyPage::ControlsChanged() const { return m_shown.AnyChanged(this); }

bool PropertyPage::CheckValues() {
    // Stops at the first refused field.
    for (QWidget* control : ShownValues::Controls(this))
        if (!FieldBinder::CheckField(control, ControlChanged(control))) return false;
    return true;
}

}  // namespace platform::qt
