// Per-head, media and ink lists of the printer model file.
#include "config/CGlobalParam.h"

void CGlobalParam::LoadHeadLists(CCfgFile&, const std::string&) {}
void CGlobalParam::LoadMediaLists(CCfgFile&, const std::string&) {}
void CGlobalParam::LoadInkLists(CCfgFile&, const std::string&) {}
void CGlobalParam::SaveMediaPlaceKeys(CCfgFile&, const std::string&) {}
void CGlobalParam::SaveHeadListKeys(CCfgFile&, const std::string&) {}

bool CGlobalParam::SplitStringToVector(std::vector<std::string>& target, const std::string& text,
                                       const std::string& separators) {
    target.clear();
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        pos = text.find_first_not_of(separators, pos);
        if (pos == std::string::npos) break;
        const auto end = text.find_first_of(separators, pos);
        target.push_back(
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
    return true;
}
