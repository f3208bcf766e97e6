// Named calibration sets of the current printer.
#include "config/CGlobalParam.h"

bool CGlobalParam::LoadCaliList(std::vector<std::string>& names) {
    names.clear();
    return false;
}
bool CGlobalParam::LoadCaliSet(const std::string&) { return false; }
bool CGlobalParam::SaveCaliSet(const std::string&) { return true; }
bool CGlobalParam::DeleteCaliSet(const std::string&) { return true; }
std::string CGlobalParam::CaliSetNameError(const std::string&) { return {}; }
std::string CGlobalParam::CaliSetFileName() const { return {}; }
