#pragma once

// The store's text lists in parsed form, for the lookups that the print path
// calls many times per job. One snapshot is built from the lists as they are
// after a load and never changes; the store drops it whenever the lists are
// emptied or refilled, and the next lookup builds a new one.

#include <string>
#include <string_view>
#include <vector>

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

    explicit LookupCache(const Sources& sources);

    // True while every source list still has the length it had when this
    // snapshot was built: a list refilled outside a reload with another
    // length is noticed even when nobody invalidated the snapshot.
    bool Fits(const Sources& sources) const;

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
    void BuildHeadTable();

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
