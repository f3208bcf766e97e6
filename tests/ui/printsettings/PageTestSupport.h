/*
 * Fixture for tests of a single settings page. Open builds the page and its sheet, and the helpers
 * then reach the controls through that page by object name, so a test calls Open before them.
 */
#pragma once

// A settings page in a sheet of its own, shown so that it makes its controls.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "PrintSettingsTestSupport.h"
#include "platform/qt/PropertySheet.h"

namespace stelmar_test {

template <typename Page>
class PageTest : public StoreTest {
protected:
    void Open() {
        page = new Page(&frame);
        sheet = std::make_unique<platform::qt::PropertySheet>("Setup");
        sheet->AddPage(page);
        frame.setupSheet = sheet.get();
        sheet->show();
        // A failed assertion here ends Open alone; the calling test runs on.
        ASSERT_TRUE(page->IsCreated());
    }
    template <typename T>
    T* Find(const char* name) {
        T* control = page->template findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
    void Type(const char* name, const QString& text) { Find<QLineEdit>(name)->setText(text); }
    void Choose(const char* name, int index) { Find<QComboBox>(name)->setCurrentIndex(index); }
    int Chosen(const char* name) { return Find<QComboBox>(name)->currentIndex(); }
    bool Checked(const char* name) { return Find<QCheckBox>(name)->isChecked(); }
    void Click(const char* name) { Find<QCheckBox>(name)->click(); }

    // Declared before the sheet and so destroyed after it, because both the page and the tests use
    // this frame while the sheet lives.
    FakeDialogFrame frame;
    std::unique_ptr<platform::qt::PropertySheet> sheet;
    Page* page = nullptr;  // the sheet's child
};

}  // namespace stelmar_test
