/*
 * Keeps one pending cut region and turns it into byte and row bounds on the task about to print.
 * Request sets the flag and the region together under the mutex, and ApplyTo takes both, so a
 * second ApplyTo without a new Request makes the task print whole.
 */
#include "tasks/CutPrintRegion.h"

#include <algorithm>

#include "engine/TaskItem.h"

CutPrintRegion& CutPrintRegion::Instance() {
    static CutPrintRegion region;
    return region;
}

void CutPrintRegion::Request(const Fractions& region) {
    std::lock_guard lock(m_mutex);
    m_region = region;
    m_bSet = true;
}

void CutPrintRegion::Clear() {
    std::lock_guard lock(m_mutex);
    m_bSet = false;
    m_region.xFrom = 0;
    m_region.xTo = 0;
    m_region.yFrom = 0;
}

bool CutPrintRegion::IsSet() const {
    std::lock_guard lock(m_mutex);
    return m_bSet;
}

CutPrintRegion::Fractions CutPrintRegion::Region() const {
    std::lock_guard lock(m_mutex);
    return m_region;
}

bool CutPrintRegion::ApplyTo(TaskItem& task) {
    Fractions r;
    {
        std::lock_guard lock(m_mutex);
        if (!m_bSet) {
            task.m_bCut = 0;
            task.m_fCutWidth = 1.0f;
            task.m_fCutHeight = 1.0f;
            return false;
        }
        // Cleared under the same lock that read it, so two print starts at once cannot both take
        // one request.
        m_bSet = false;
        r = m_region;
    }
    task.m_bCut = 1;
    task.m_bResume = 0;
    // Fractions scale the last index, not the count: with 101 bytes per row, 0.25 to 0.75 gives
    // bytes 25 to 75. The cast drops any remainder.
    task.m_nCutFirstByte = static_cast<int32_t>(static_cast<float>(task.m_nBytesPerRow - 1) * r.xFrom);
    task.m_nCutLastByte = static_cast<int32_t>(static_cast<float>(task.m_nBytesPerRow - 1) * r.xTo);
    task.m_fCutWidth = r.xTo - r.xFrom;
    task.m_nCutFirstRow = static_cast<int32_t>(static_cast<float>(task.m_nRows - 1) * r.yFrom);
    task.m_nCutLastRow = static_cast<int32_t>(static_cast<float>(task.m_nRows - 1) * r.yTo);
    task.m_fCutHeight = r.yTo - r.yFrom;
    return true;
}

CutPrintRegion::Fractions CutPrintRegion::FromSelection(int x, int y, int w, int h, int W, int H) {
    // Sums in double precision, divided in single precision.
    const auto fraction = [](double sum, int whole) {
        return static_cast<float>(sum) / static_cast<float>(whole);
    };
    Fractions f;
    // Mirroring swaps the ends, so the selection's right edge gives xFrom: x 100, w 200, W 1000
    // gives 0.7, and xTo is about 0.897.
    f.xFrom = std::max(0.0f, 1.0f - fraction(double(x) + w, W));
    f.xTo = std::min(1.0f, 1.0f - fraction(double(x) + 3.4, W));
    f.yFrom = std::max(0.0f, 1.0f - fraction(double(y) + h + 0.85, H));
    f.yTo = std::min(1.0f, 1.0f - fraction(double(y) + 4.25, H));
    return f;
}
