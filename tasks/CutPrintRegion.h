#pragma once

// The cut print request: the rectangle of a task's image the next print
// prints, as fractions of the image width and height. The cut print dialog
// sets it; the main frame's print start takes it (ApplyTo) and clears it, so
// it is used once. One process-wide request, guarded by a lock: the print
// start may run on another thread than the dialog.

#include <mutex>

struct TaskItem;

class CutPrintRegion {
public:
    struct Fractions {
        float xFrom = 0;
        float xTo = 0;
        float yFrom = 0;
        float yTo = 0;
    };

    // The process-wide request.
    static CutPrintRegion& Instance();

    // Asks for a cut print of the region.
    void Request(const Fractions& region);
    // The dialog's opening: no request, xFrom, xTo and yFrom 0 (yTo kept).
    void Clear();
    bool IsSet() const;
    Fractions Region() const;

    // The print start's cut step. With a request: clears it and gives the
    // task its cut bytes and rows (m_bCut 1, not resuming); true. Without
    // one: the task prints whole (m_bCut 0, both fractions 1.0); false.
    bool ApplyTo(TaskItem& task);

    // The region of a selection of the preview (left x, top y, width w,
    // height h in preview pixels of a W x H preview), the image being taken
    // mirrored both ways, each end clamped to 0..1.
    static Fractions FromSelection(int x, int y, int w, int h, int W, int H);

private:
    mutable std::mutex m_mutex;
    bool m_bSet = false;
    Fractions m_region;
};
