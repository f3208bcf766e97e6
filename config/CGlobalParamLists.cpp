// Per-head, media and ink lists of the printer model file.
#include "config/CGlobalParam.h"
#include "config/HeadCaliKeys.h"
#include "config/ValueHelpers.h"

namespace keys = head_cali_keys;

void CGlobalParam::LoadHeadLists(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::HeadListKeys(), *this, printer);
}

void CGlobalParam::LoadMediaLists(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::MediaKeys(), *this, printer);
}

void CGlobalParam::LoadInkLists(CCfgFile& file, const std::string& printer) {
    ReadParamKeys(file, keys::InkKeys(), *this, printer);
}

// Saving takes its keys from MediaPlaceSaveOrder while LoadMediaLists takes them from MediaKeys,
// so a new key has to be considered in both places.
void CGlobalParam::SaveMediaPlaceKeys(CCfgFile& file, const std::string& printer) {
    keys::WriteModelKeys(file, *this, printer, keys::MediaPlaceSaveOrder());
}

void CGlobalParam::SaveHeadListKeys(CCfgFile& file, const std::string& printer) {
    keys::WriteModelKeys(file, *this, printer, keys::HeadListSaveOrder());
}

// An unknown name gives false with nothing written, because the && stops before WriteParamKey. The
// save steps of the model file ignore this result, so an unknown name there is passed over and the
// save goes on.
bool CGlobalParam::SaveHeadCaliKey(CCfgFile& file, const std::string& printer,
                                   const std::string& key) {
    const ParamKey* record = keys::FindModelKey(key);
    return record != nullptr && WriteParamKey(file, *record, *this, printer);
}

void CGlobalParam::ClearHeadCaliLists() {
    // The loops are split by element type: a braced list of pointers in a range-for needs one
    // common type, so a new list belongs in the loop whose vectors match its own.
    for (auto* list :
         {&HeadArrayOrder, &OilHeadsParam, &TightenPaperList, &InkTypeList, &HoriTestHeightList}) {
        list->clear();
    }
    for (auto* list :
         {&HeadPrintInkOrder, &HeadLevelList, &IsPrinted, &JetTemp, &MergeBit, &OilHeadIndexList,
          &PaperPosList, &PaperWidthList, &MultiTaskGapHoriList, &TaskGapHoriList, &XSpeed, &YSpeed,
          &VerErr, &VerOffset, &StepPass_FeatherLinesList, &Feather.FeatherLinesList}) {
        list->clear();
    }
    for (auto* list : {&HeadHoriPosList, &HeadVerPosList, &VoltCorrectionValue}) list->clear();
    TightenPaperFields.clear();
    // Only the rows are emptied; VCVForInkList keeps its number of rows.
    for (auto& row : VCVForInkList) row.clear();
    keys::ClearCalibrationValues(*this);
}

bool CGlobalParam::SplitStringToVector(std::vector<std::string>& target, const std::string& text,
                                       const std::string& separators) {
    return SplitString(target, text, separators);
}
