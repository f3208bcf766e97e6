#pragma once

// What the operator reads is what the machine uses: a window part that
// holds typed values until a focus-out, Enter or its Apply takes them (a
// docked pane's edit, an open sheet's page) is a TypedValueHolder, and an
// operator's start first has every holder of the application apply what it
// holds typed and not yet applied, through the checks its Enter or Apply
// makes. A value refused there stops the start before anything moves; the
// field's own refusal told the operator why.

namespace platform::qt {

class TypedValueHolder {
public:
    virtual ~TypedValueHolder() = default;
    // Applies what was typed since the holder last loaded or applied, as
    // its Enter or Apply would; true when nothing was pending. False after a
    // refusal, which named the field and what it takes.
    virtual bool ApplyTyped() = 0;
};

// Every holder among the application's widgets applies what it holds
// typed; false at the first refusal (the holders after it keep theirs).
bool ApplyTypedValues();

}  // namespace platform::qt
