#pragma once

// The one configuration object of the program: system settings, the selected
// printer model's description and lists, and the current calibration values.
// Its members bear the names of the keys they hold; they are grouped into the
// records below so each group can be read next to its key table.

#include <string>
#include <vector>

#include "config/CalibrationRecord.h"
#include "config/HeadListRecord.h"
#include "config/ModelRecord.h"
#include "config/SystemRecord.h"

class CCfgFile;

class CGlobalParam : public SystemRecord,
                     public ModelRecord,
                     public HeadListRecord,
                     public CalibrationRecord {
public:
    // ---- object, lifecycle, load and save order, system file -------------
    static CGlobalParam* GetInstance();

    // ---- model file: reading and saving ----------------------------------
    bool LoadPrinterParam(CCfgFile& file);
    bool SavePrinterParam(CCfgFile& file);
    bool SaveHardwareParam(CCfgFile& file);
    bool SaveListParam(CCfgFile& file);

    // ---- per-head, media, ink lists and calibration values ---------------

    // ---- head, channel, print-mode, speed, copy, feather and arc lookups --

private:
    CGlobalParam();
};
