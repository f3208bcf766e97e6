#include "platform/qt/PropertyPage.h"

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
    m_bCreated = true;
    CreateControls();
    return OnInitDialog();
}

void PropertyPage::SetModified(bool modified) {
    if (m_bModified == modified) return;
    m_bModified = modified;
    emit ModifiedChanged(modified);
}

}  // namespace platform::qt
