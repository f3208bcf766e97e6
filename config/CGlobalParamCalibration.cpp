// Calibration values of the printer model file, the horizontal tables and the
// calibration packet.
#include "config/CGlobalParam.h"

void CGlobalParam::LoadCalibrationScalars(CCfgFile&, const std::string&) {}
void CGlobalParam::LoadCalibrationLists(CCfgFile&, const std::string&) {}
void CGlobalParam::LoadMergeBitAndFeather(CCfgFile&, const std::string&) {}
void CGlobalParam::LoadTestPicSwitch(CCfgFile&, const std::string&) {}
void CGlobalParam::ClearHeadCaliLists() {}
void CGlobalParam::SaveMediaAndHoriKeys(CCfgFile&, const std::string&) {}
void CGlobalParam::SaveStepKeys(CCfgFile&, const std::string&) {}
void CGlobalParam::SaveInkTypeAndFeatherKeys(CCfgFile&, const std::string&) {}
bool CGlobalParam::SaveHeadCaliKey(CCfgFile&, const std::string&, const std::string&) {
    return false;
}
void CGlobalParam::SwapStepTableRows(int, int) {}
void CGlobalParam::SelectHoriErrTables(int) {}
void CGlobalParam::StoreHoriErrTables() {}
bool CGlobalParam::PackCaliData(uint8_t*, int&) { return false; }
