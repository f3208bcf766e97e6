#pragma once

// The double-sided shift of a rear side in the store (micrometres): the
// operator's offsets X, Y, L and R and the values the print engine applies
// ("_Real"). The print engine reads them pass by pass, and the fine-adjust
// window shows them, while the window's Apply (user-interface thread) or a
// print's start (its pass-control thread) changes them under the store's
// write lock; a reader takes them as one copy.

class CGlobalParam;

struct DbPrtShift {
    int shiftLR = 0;
    int shiftUpDown = 0;
    int rotateLUp = 0;
    int rotateRUp = 0;
    int shiftLRReal = 0;
    int shiftUpDownReal = 0;
    int rotateLUpReal = 0;
    int rotateRUpReal = 0;

    // The copy, taken under the store's read lock: never with the lock held.
    static DbPrtShift Of(const CGlobalParam& param);
};
