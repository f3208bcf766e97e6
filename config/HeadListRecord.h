#pragma once

#include <array>
#include <string>
#include <vector>

// Per-head, media and ink lists of the printer model file ([<printer>_LIST]).
// Head i of a per-head list is the head whose HeadArrayOrder item is item i.
struct HeadListRecord {
    // Media items beyond this count are dropped when the model file is read.
    static constexpr int kMaxMediaItems = 100;
    // Ink type rows of VCVForInkList; items beyond the last row are dropped.
    static constexpr int kInkTypeRows = 20;

    // Per-head lists. HeadArrayOrder holds "<channel index>,<group>" per head.
    std::vector<std::string> HeadArrayOrder;
    std::vector<int> HeadPrintInkOrder;
    std::vector<int> HeadLevelList;
    std::vector<double> HeadHoriPosList;
    std::vector<double> HeadVerPosList;
    std::vector<int> IsPrinted;
    std::vector<int> JetTemp;
    std::vector<int> MergeBit;  // entries 2h and 2h+1: the merge partners of head h, -1 none
    std::vector<int> OilHeadIndexList;
    std::vector<std::string> OilHeadsParam;  // items separated by "|" in the file

    // Media list of the media tension dialog: "name,gear,fan1,fan2,fan3,fan4,extra"
    // per item, with the fields of item i in TightenPaperFields[i] (same length).
    std::vector<std::string> TightenPaperList;
    std::vector<std::vector<std::string>> TightenPaperFields;

    // Media places, copy gaps and axis speed values.
    std::vector<int> PaperPosList;
    std::vector<int> PaperWidthList;
    std::vector<int> MultiTaskGapHoriList;
    std::vector<int> TaskGapHoriList;
    std::vector<int> XSpeed;
    std::vector<int> YSpeed;

    // Ink types and voltage corrections. Ink type t >= 1 uses VCVForInkList[t - 1]:
    // ColorNo factors by colour, then two offsets.
    std::vector<std::string> InkTypeList;
    int InkType = 0;
    std::array<std::vector<double>, kInkTypeRows> VCVForInkList;
    std::vector<double> VoltCorrectionValue;  // one factor per head, filled with 1.0

    // Whole records compare equal when every field does (whether anything changed).
    bool operator==(const HeadListRecord&) const = default;
};
