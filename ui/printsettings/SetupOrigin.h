#pragma once

// The print origin as the print setup pane shows and applies it: X and Y in
// millimetres, measured from the locating pins when the machine uses them,
// cut to three decimals, checked against the print area before anything is
// stored.

class CGlobalParam;

class SetupOrigin {
public:
    struct Values {
        double x = 0;
        double y = 0;
        int checkX = 0;
        int checkY = 0;
    };
    enum class Result { Stored, OutOfRange };

    // What the pane shows for the store.
    static Values Load(const CGlobalParam& param);
    // Cuts to three decimals (not rounded): 12.3456 gives 12.345.
    static double Cut3(double value);
    // Checks both axes first and stores nothing when one is outside the
    // print area; else stores the origin keys (no file is written).
    static Result Apply(CGlobalParam& param, const Values& values);
};
