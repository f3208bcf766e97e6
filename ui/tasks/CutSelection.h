#pragma once

// The cut of the cut print dialog, kept from one opening to the next: the
// rectangle in preview pixels, and the preview it was cut on. The dialog
// shows it again only for the same preview at the same size.

#include <string>

struct CutSelection {
    bool cut = false;  // a rectangle has been cut
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string previewPath;  // the preview of the last opening
    int previewWidth = 0;
    int previewHeight = 0;

    // The one selection of the program.
    static CutSelection& Remembered();

    // The rectangle from a drag's two corners (preview pixels), ordered and
    // kept inside a W x H preview; parts before the preview's left or top
    // edge are dropped like parts beyond its right or bottom edge.
    void CutFromDrag(int startX, int startY, int endX, int endY, int W, int H);
    // The whole preview, not cut.
    void Whole(int W, int H);
    // A selection that the print may use.
    bool Valid(int W, int H) const;
};
