/*
 * Turns a mouse drag into a rectangle inside the preview, one axis at a time, and keeps it in one
 * static object shared by its callers.
 */
#include "ui/tasks/CutSelection.h"

#include <algorithm>

CutSelection& CutSelection::Remembered() {
    static CutSelection selection;
    return selection;
}

namespace {

// With whole 100, a drag from 30 to -10 is ordered to -10..30 and gives start 0, length 30; 80 to
// 130 gives start 80, length 20.
void Clip(int from, int to, int whole, int& start, int& length) {
    if (from > to) std::swap(from, to);
    start = from;
    length = to - from;
    if (start < 0) {
        length += start;
        start = 0;
    }
    if (start > whole) start = 0;
    if (start + length > whole) length = whole - start;
    length = std::max(0, length);
}

}  // namespace

void CutSelection::CutFromDrag(int startX, int startY, int endX, int endY, int W, int H) {
    cut = true;
    Clip(startX, endX, W, left, width);
    Clip(startY, endY, H, top, height);
}

void CutSelection::Whole(int W, int H) {
    cut = false;
    left = 0;
    top = 0;
    width = W;
    height = H;
}

bool CutSelection::Valid(int W, int H) const {
    return cut && width > 0 && height > 0 && left + width <= W && top + height <= H;
}
