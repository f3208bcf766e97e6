// Reading and saving the printer model file.
#include "config/CGlobalParam.h"

bool CGlobalParam::LoadPrinterParam(CCfgFile&) { return true; }
bool CGlobalParam::SavePrinterParam(CCfgFile&) { return true; }
bool CGlobalParam::SaveHardwareParam(CCfgFile&) { return true; }
bool CGlobalParam::SaveListParam(CCfgFile&) { return true; }
