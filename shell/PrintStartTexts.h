#pragma once

// What the print start tells the operator: the string ids of its messages
// and the boxes that show them, shared by the file, driver and batch
// starts.

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace print_start_texts {

enum : int {
    kStrCopiesOverMedia = 22,
    kStrStripMultiMedia = 27,
    kStrNoTask = 204,
    kStrSkipWhiteWithStrip = 206,
    // A job of another colour count than the heads': both counts.
    kStrColourPlanes = 62920,
    kStrEitherCount = 62921,
    kStrWidthOutOfRange = 209,
    kStrMediumNarrow = 989,
    kStrFileChanged = 4152,
    kStrModeNotForFile = 4165,
    kStrWiderThanMedia = 4147,
    kStrCollisionResume = 4200,
    kStrSendQueueJobAgain = 62451,
};

inline constexpr unsigned kInfo = platform::MB_OK | platform::MB_ICONINFORMATION;

inline void Show(int stringId) { platform::MessageBox(platform::LoadStringRes(stringId), "", kInfo); }

// A refusal that names the job it is about: a start asked for earlier is
// taken when the operator may have moved on to another row.
inline void ShowAbout(const std::string& text, const std::string& name) {
    platform::MessageBox(name.empty() ? text : text + "\n" + name, "", kInfo);
}

// The job's planes against those the heads print (one count, or any of a
// few where the white comes with the job or not): the operator learns both
// before RIPping the job again.
inline std::string ColourCountText(int jobPlanes, const std::vector<int>& headPlanes) {
    std::string heads;
    for (int n : headPlanes)
        heads = heads.empty() ? std::to_string(n)
                              : platform::FillTextArgs(platform::LoadStringRes(kStrEitherCount),
                                                       {heads, std::to_string(n)});
    return platform::FillTextArgs(platform::LoadStringRes(kStrColourPlanes),
                                  {std::to_string(jobPlanes), heads});
}

inline void ShowColourCount(int jobPlanes, const std::vector<int>& headPlanes) {
    platform::MessageBox(ColourCountText(jobPlanes, headPlanes), "", kInfo);
}

}  // namespace print_start_texts
