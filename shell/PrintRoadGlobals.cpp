/*
 * Defines the atomics that the print threads poll and a reset that zeroes them and also empties
 * the cut region kept elsewhere.
 */
#include "shell/PrintRoadGlobals.h"

#include "tasks/CutPrintRegion.h"

std::atomic<uint8_t> g_bHotFolderJobOk{0};
std::atomic<int> g_nLoopPrintCounter{0};
std::atomic<int> g_bGroupMemberPrint{0};
std::atomic<int> g_nGroupMemberIndex{0};
std::atomic<int> g_nGroupCopyIndex{0};
std::atomic<int> g_bLayerPrintStarted{0};
std::atomic<int> g_lampKeptLeft{0};
std::atomic<int> g_lampKeptRight{0};
std::atomic<int> g_lampStateReply{0};

void ResetPrintRoadGlobals() {
    g_bHotFolderJobOk = 0;
    CutPrintRegion::Instance().Clear();
    // Only atomic<int> flags fit this pointer list; the uint8_t one is cleared separately above.
    for (auto* flag : {&g_nLoopPrintCounter, &g_bGroupMemberPrint, &g_nGroupMemberIndex,
                       &g_nGroupCopyIndex, &g_bLayerPrintStarted,
                       &g_lampKeptLeft, &g_lampKeptRight,
                       &g_lampStateReply})
        *flag = 0;
}
