/*
 * Builds the struct while the read guard is alive, so all eight values come from one state of the
 * store.
 */
#include "config/DbPrtShift.h"

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"

DbPrtShift DbPrtShift::Of(const CGlobalParam& param) {
    const auto read = StoreLock::Read();
    // Filled by position: the order here must match the member order in DbPrtShift.
    return {param.DbPrtShiftLR,        param.DbPrtShiftUpDown,   param.DbPrtRotateLUp,
            param.DbPrtRotateRUp,      param.DbPrtShiftLR_Real,  param.DbPrtShiftUpDown_Real,
            param.DbPrtRotateLUp_Real, param.DbPrtRotateRUp_Real};
}
