// Numbers shown in edits and read back as the operator left them: a field
// nobody touched gives back the value it was loaded with, to the last bit,
// and a typed number is taken as typed.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/MessageBox.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/QtTestApp.h"

namespace {

using platform::qt::FieldBinder;

TEST(FieldBinderRoundTrip, AnUntouchedNumberComesBackWhole) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0.0105833333, "0.0105833333"},        // a model file's X millimetres per pulse
        {25.4 / 2400.0, "0.0105833333333333"},  // the same worked out: 17 digits
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {-1234.5, "-1234.5"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        QLineEdit edit;
        double value = c.value;
        FieldBinder binder;
        binder.Bind(&edit, &value);
        binder.Load();
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        value = -7;  // whatever the variable holds by now, the edit's value goes back
        ASSERT_TRUE(binder.Store());
        EXPECT_EQ(std::memcmp(&value, &c.value, sizeof value), 0) << value;
    }
}

TEST(FieldBinderRoundTrip, ATypedNumberIsTakenAsTyped) {
    QLineEdit edit;
    double value = 1.0 / 3.0;
    FieldBinder binder;
    binder.Bind(&edit, &value);
    binder.Load();
    edit.setText("0.3333");
    ASSERT_TRUE(binder.Store());
    EXPECT_EQ(value, 0.3333);
    // Typed back as it was shown: the value it stood for.
    edit.setText("0.333333333333333");
    ASSERT_TRUE(binder.Store());
    EXPECT_EQ(value, 1.0 / 3.0);
    // Loaded again: what it holds now.
    edit.setText("0.25");
    ASSERT_TRUE(binder.Store());
    binder.Load();
    edit.setText("0.250");
    ASSERT_TRUE(binder.Store());
    EXPECT_EQ(value, 0.25);
}

}  // namespace
