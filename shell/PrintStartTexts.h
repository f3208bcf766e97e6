#pragma once

// What the print start tells the operator: the string ids of its messages
// and the boxes that show them, shared by the file, driver and batch
// starts.

#include <string>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace print_start_texts {

enum : int {
    kStrCopiesOverMedia = 22,
    kStrStripMultiMedia = 27,
    kStrNoTask = 204,
    kStrSkipWhiteWithStrip = 206,
    kStrColoursNotHeads = 207,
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

}  // namespace print_start_texts
