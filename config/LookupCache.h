#pragma once

// The store's text lists in parsed form, for the lookups that the print path
// calls many times per job. One snapshot is built from the lists as they are
// and never changes. It keeps a copy of each list's texts: a lookup uses it
// only while the lists it reads still hold exactly those texts, so an edit of
// a list in place, by any code, is seen by the next lookup.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/TextListCopy.h"

// trunc(value) as a 32-bit number; values beyond 32 bits saturate and a value
// that is not a number gives 0, where a plain conversion has no defined result.
int TruncToInt(double value);

class LookupCache {
public:
    struct Sources {
        const std::vector<std::string>& HeadArrayOrder;
        const std::vector<std::string>& ResolutionList;
        const std::vector<std::string>& HoriPrintResolutionList;
        const std::vector<std::string>& PrintTypeParamList;
        const std::vector<std::string>& PassList;
        const std::vector<std::string>& ToTalPassList;
        const std::vector<std::string>& TotalSpeedList;
        const std::vector<std::string>& TotalSpeedListFor2Bits;
    };

    struct Head {
        int colour;
        int group;
    };
    struct Resolution {
        int x;
        int y;
    };
    // A print-mode entry: up to three numbers; count says how many it held.
    struct PrintMode {
        int count = 0;
        int values[3] = {0, 0, 0};
    };

    // The source lists, as bits: a lookup names the lists it reads.
    enum List : unsigned {
        HeadList = 1u << 0,             // HeadArrayOrder
        ResolutionTexts = 1u << 1,      // ResolutionList
        HoriResolutionTexts = 1u << 2,  // HoriPrintResolutionList
        PrintModeTexts = 1u << 3,       // PrintTypeParamList
        PassTexts = 1u << 4,            // PassList
        TotalPassTexts = 1u << 5,       // ToTalPassList
        SpeedTexts1Bit = 1u << 6,       // TotalSpeedList
        SpeedTexts2Bit = 1u << 7,       // TotalSpeedListFor2Bits
    };
    static constexpr int kListCount = 8;

    explicit LookupCache(const Sources& sources);

    // True while each of the named source lists holds the texts it held when
    // this snapshot was built.
    bool Fits(const Sources& sources, unsigned lists) const;

    // First head of the colour in the group, -1 when there is none.
    int FindHead(int colour, int group) const;

    const std::vector<Head>& Heads() const { return m_heads; }
    const std::vector<Resolution>& Resolutions() const { return m_resolutions; }
    const std::vector<int>& HoriResolutions() const { return m_horiResolutions; }
    const std::vector<PrintMode>& PrintModes() const { return m_printModes; }
    const std::vector<int>& Passes() const { return m_passes; }
    const std::vector<int>& TotalPasses() const { return m_totalPasses; }
    const std::vector<std::vector<std::string>>& Speeds1Bit() const { return m_speeds1Bit; }
    const std::vector<std::vector<std::string>>& Speeds2Bit() const { return m_speeds2Bit; }

    // Splits a head entry ("3,1") at its first comma as the store does.
    static Head ParseHead(std::string_view entry);
    // Splits a resolution entry ("720*1200") at its first "*".
    static Resolution ParseResolution(std::string_view entry);
    static PrintMode ParsePrintMode(std::string_view entry);

private:
    static std::array<const std::vector<std::string>*, kListCount> SourceLists(
        const Sources& sources);
    void BuildHeadTable();

    std::vector<TextListCopy> m_copies;  // one per source list, in List order

    std::vector<Head> m_heads;
    // Dense table colour × group → first head, when the numbers are small
    // enough for one; FindHead walks m_heads otherwise.
    bool m_dense = false;
    std::vector<short> m_headTable;
    int m_tableColours = 0;
    int m_tableGroups = 0;
    std::vector<Resolution> m_resolutions;
    std::vector<int> m_horiResolutions;
    std::vector<PrintMode> m_printModes;
    std::vector<int> m_passes;
    std::vector<int> m_totalPasses;
    std::vector<std::vector<std::string>> m_speeds1Bit;
    std::vector<std::vector<std::string>> m_speeds2Bit;
};
