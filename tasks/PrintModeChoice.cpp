/*
 * Chooses print modes by joining three lists of the model: a mode's entry in PrintTypeParamList
 * holds an index into ResolutionList, and PrintTypeDisplayList holds its name. ModeResolution does
 * that lookup for the other functions, which add the test of whether the heads lay the lines. Mode
 * numbers are positions in PrintTypeParamList throughout.
 */
#include "tasks/PrintModeChoice.h"

#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/ModelKeys.h"
#include "engine/LineResolution.h"
#include "engine/TaskItem.h"

namespace PrintModeChoice {

namespace {

int ModeCount(const CGlobalParam& param) { return static_cast<int>(param.PrintTypeParamList.size()); }

bool HasResolution(const CGlobalParam& param, int mode, int xDpi, int yDpi) {
    int x = 0, y = 0;
    return ModeResolution(param, mode, x, y) && x == xDpi && y == yDpi;
}

bool PrintsAt(const CGlobalParam& param, int mode, int xDpi, int yDpi) {
    return HasResolution(param, mode, xDpi, yDpi) && HeadsLayMode(param, mode);
}

}  // namespace

// The outputs are written only on success, so a caller's values survive a false return.
bool ModeResolution(const CGlobalParam& param, int mode, int& xDpi, int& yDpi) {
    if (mode < 0 || mode >= ModeCount(param)) return false;
    // atoi gives 0 for text without a number, so such an entry names the first resolution.
    const int index = std::atoi(param.PrintTypeParamList[static_cast<std::size_t>(mode)].c_str());
    if (index < 0 || index >= static_cast<int>(param.ResolutionList.size())) return false;
    int x = 0, y = 0;
    model_keys::SplitResolutionItem(param.ResolutionList[static_cast<std::size_t>(index)], x, y);
    if (x <= 0 || y <= 0) return false;
    xDpi = x;
    yDpi = y;
    return true;
}

bool HeadsLayMode(const CGlobalParam& param, int mode) {
    int x = 0, y = 0;
    return ModeResolution(param, mode, x, y) && HeadsLayLinesAt(y, param.PrinterResolution);
}

std::vector<int> OfferedModes(const CGlobalParam& param) {
    // Holds mode numbers, not list rows: if mode 1 of three is not laid, the result is 0, 2. A
    // caller must map a chosen row back through it.
    std::vector<int> modes;
    const int named = static_cast<int>(param.PrintTypeDisplayList.size());
    for (int mode = 0; mode < ModeCount(param) && mode < named; ++mode)
        if (HeadsLayMode(param, mode)) modes.push_back(mode);
    return modes;
}

int ModePrintingAt(const CGlobalParam& param, int xDpi, int yDpi) {
    // The store's mode is tried before the scan, so it wins over an earlier mode of the same
    // resolution. An out-of-range PrintTypeID simply fails the test.
    if (PrintsAt(param, param.PrintTypeID, xDpi, yDpi)) return param.PrintTypeID;
    for (int mode = 0; mode < ModeCount(param); ++mode)
        if (PrintsAt(param, mode, xDpi, yDpi)) return mode;
    return -1;
}

int ModeForJob(const CGlobalParam& param, int xDpi, int yDpi) {
    if (const int mode = ModePrintingAt(param, xDpi, yDpi); mode >= 0) return mode;
    // Reached only when no mode both matches and is laid, so a match here has lines the heads
    // cannot lay.
    for (int mode = 0; mode < ModeCount(param); ++mode)
        if (HasResolution(param, mode, xDpi, yDpi)) return mode;
    return param.PrintTypeID;
}

TaskFit FitOf(const CGlobalParam& param, const TaskItem& task) {
    // Interpolation excuses a difference across only: a 300 x 600 file printed at 600 x 600 passes
    // when interpolated, while a 600 x 300 file does not.
    const bool across = task.m_nInterpIndex != 0 || task.m_nPrintXDpi == task.m_nFileXDpi;
    if (!across || task.m_nPrintYDpi != task.m_nFileYDpi) return TaskFit::ResolutionDiffers;
    if (!HeadsLayLinesAt(task.m_nPrintYDpi, param.PrinterResolution)) return TaskFit::LinesNotLaid;
    return TaskFit::Prints;
}

int RestoredMode(const CGlobalParam& param, const TaskItem& task) {
    // FitOf judges a copy carrying the resolution the stored mode has in this model, as the one
    // saved in the task may belong to another model. The task itself stays unchanged.
    TaskItem stored = task;
    if (ModeResolution(param, task.m_nPrintTypeIndex, stored.m_nPrintXDpi, stored.m_nPrintYDpi) &&
        FitOf(param, stored) == TaskFit::Prints)
        return task.m_nPrintTypeIndex;
    return ModeForJob(param, task.m_nFileXDpi, task.m_nFileYDpi);
}

}  // namespace PrintModeChoice
