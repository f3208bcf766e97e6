#pragma once

// Types into a spin box key by key, as the operator does, over what it
// showed; and the refusal a field of that range gives.

#include <QAbstractSpinBox>
#include <QString>
#include <QTest>
#include <string>

#include "platform/qt/RefusalText.h"

inline void TypeInto(QAbstractSpinBox* box, const char* text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// "“<caption>”: please enter a whole number from <low> to <high>." in the
// language in use.
inline std::string RangeRefusal(const QWidget* box, const char* low, const char* high) {
    return stelmar_test::Refusal(box, low, high);
}
