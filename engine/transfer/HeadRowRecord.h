#pragma once

// The record of one head of a channel: which band row each of its nozzles
// covers, where its print window lies in a row in each direction, which
// board data bit it drives and its vertical level. A transfer object keeps
// one per head group; readers use the fields directly.

#include <cstdint>
#include <vector>

class CDataTransfer;
class CGlobalParam;
struct TaskItem;

struct HeadRowRecord {
    int m_nChannel = 0;
    int m_nGroup = 0;
    int m_nHead = -1;  // index into the store's per-head lists
    int m_nGroups = 0;
    CGlobalParam* m_pParam = nullptr;
    TaskItem* m_pTask = nullptr;
    CDataTransfer* m_pOwner = nullptr;
    int m_nNozzles = 0;
    int m_nLevel = 0;
    int m_nInterlace = 0;
    int m_nVerPos = 0;  // nozzle pitches within the channel's nozzle column
    unsigned char m_BitMask[8] = {128, 64, 32, 16, 8, 4, 2, 1};
    std::vector<int> m_pNozzleRow;  // band row of each nozzle
    int m_nNozzleRowCount = 0;
    int m_nFwdFirst = 0, m_nFwdLast = 0;
    int m_nRevLast = 0, m_nRevFirst = 0;
    int m_nCurFwdFirst = -1, m_nCurFwdLast = -1;
    int m_nCurRevLast = -1, m_nCurRevFirst = -1;
    int m_nBidiErr = 0;
    int m_nHoriPos = 0;
    int m_nPosErr = 0;
    int m_nNegErr = 0;
    uint8_t m_bNoMerge = 1;
    // Masks of the older board form, whose words are 16 bits: a data bit
    // outside 0..15 has no mask (0) rather than a shift past the type.
    uint16_t m_wOwnBit = 0;
    uint16_t m_wMergeBit = 0;
    int m_nBitsPerPixel = 1;

    // Fills the record for the head of (channel, group). The layout has been
    // checked (CheckHeadLayout): the head exists and has its list entries.
    void Init(CDataTransfer* owner, TaskItem* task, int channel, int group, bool noLoader);
    // The head's windows from the owner's print window (first and last bit,
    // width in bits).
    void SetWindows(int windowFirstBit, int windowLastBit, int windowBits);
};

// The mask of a data bit in a 16-bit word; 0 for a bit that does not fit.
uint16_t BitMask16(int bit);
