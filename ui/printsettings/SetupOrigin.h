#pragma once

// The print origin as the print setup pane shows and applies it: X and Y in
// millimetres, measured from the locating pins when the machine uses them,
// cut to three decimals, checked against the print area before anything is
// stored.

#include "platform/qt/FieldBinder.h"

class CGlobalParam;
class QLineEdit;

class SetupOrigin {
public:
    struct Values {
        double x = 0;
        double y = 0;
        int checkX = 0;
        int checkY = 0;
    };
    enum class Result { Stored, OutOfRange };

    using Range = platform::qt::FieldBinder::Range;

    // What the X and Y origin fields take, as shown (from the locating pins
    // with pins): the print area (MaxOrigin to MaxOrigin + MaxPrintWidth
    // across, 0 to MaxVerticalLength along on a machine that moves its
    // table to the origin), never a place before home, and within the
    // range the store keeps the key in. A field declared with it refuses
    // anything else in the words of every field's refusal, with its range.
    static Range XRange(const CGlobalParam& param, bool pins);
    static Range YRange(const CGlobalParam& param, bool pins);
    // Declares the two edits with those ranges (numbers with decimals).
    static void DeclareFields(const CGlobalParam& param, bool pins, QLineEdit* x, QLineEdit* y);

    // What the pane shows for the store.
    static Values Load(const CGlobalParam& param);
    // Cuts to three decimals (not rounded): 12.3456 gives 12.345.
    static double Cut3(double value);
    // Checks both axes first and stores nothing when one is outside the
    // print area; else stores the origin keys (no file is written).
    static Result Apply(CGlobalParam& param, const Values& values);
};
