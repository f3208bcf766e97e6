#pragma once

// A dry drawing's band rows in memory the test program already holds. Each
// print makes its channels' bands afresh, megabytes of pages the system
// hands out zeroed on their first touch, and a dry look touches most of
// them: drawn, read and cleared pass after pass. The pages' first touches
// cost more than the drawing. While a WarmRows lives, every channel draws
// into rows of the same size kept from one print to the next, blank when
// lent and blanked again when given back, in the columns drawn (every dot a
// channel draws is noted in its draw extent; a drawing that resets the
// extent on the way tells what it drew before, Drew); the band's own rows
// stay as the print made them.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "InkedBytes.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/DrawExtent.h"
#include "engine/transfer/LargePageBlock.h"
#include "testprint/CTestPrintBase.h"

class WarmRows {
public:
    explicit WarmRows(CTestPrintBase& t) {
        const int channels = std::min(t.m_pTask->m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
        Pool& pool = ThePool();
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& ch = t.Channel(c);
            if (ch.m_ppRows == nullptr || ch.m_nBandRows <= 0 || ch.m_nRowBytes <= 0) continue;
            if (pool.blocks.size() <= pool.lent) pool.blocks.emplace_back();
            Block& block = pool.blocks[pool.lent++];
            const auto rows = static_cast<std::size_t>(ch.m_nBandRows);
            const auto rowBytes = static_cast<std::size_t>(ch.m_nRowBytes);
            if (block.size < rows * rowBytes) {
                // Blank from the start: the old block held nothing to keep.
                // Twice the size, so that a sweep's growing bands make few.
                // On large pages where the system has them: the first
                // touches of a block's pages, the drawing's and the blanking's,
                // fault a page in for every 2 MiB instead of every 4 KiB.
                block.size = std::max(rows * rowBytes, 2 * block.size);
                block.bytes.reset(AllocateLargePageBlock(block.size, true));
                if (!block.bytes) throw std::bad_alloc();
            }
            block.rows.resize(rows);
            for (std::size_t r = 0; r < rows; ++r) block.rows[r] = block.bytes.get() + r * rowBytes;
            m_lent.push_back({&ch, ch.m_ppRows, &block, {}});
            ch.m_ppRows = block.rows.data();
        }
    }
    ~WarmRows() {
        for (Lent& l : m_lent) {
            CDataTransfer& ch = *l.channel;
            l.drawn.Merge(ch.GetDrawExtent());
            const auto [from, to] = InkedBytes(ch, l.drawn);
            // Blanked even when drawn all over: writing bytes already mapped
            // costs far less than the page faults of a fresh block.
            for (int r = 0; r < ch.m_nBandRows && from < to; ++r)
                std::memset(ch.m_ppRows[r] + from, 0, static_cast<std::size_t>(to - from));
            ch.m_ppRows = l.own;
        }
        ThePool().lent -= m_lent.size();
    }
    // The columns a channel drew before its extent was last reset.
    void Drew(const CDataTransfer& channel, const DrawExtent& e) {
        for (Lent& l : m_lent)
            if (l.channel == &channel) l.drawn.Merge(e);
    }
    WarmRows(const WarmRows&) = delete;
    WarmRows& operator=(const WarmRows&) = delete;

private:
    struct Block {
        LargePageBlock bytes;  // blank whenever not lent
        std::size_t size = 0;
        std::vector<unsigned char*> rows;
    };
    struct Lent {
        CDataTransfer* channel;
        unsigned char** own;  // the band's rows, given back
        Block* block;
        DrawExtent drawn;  // besides the channel's own extent when given back
    };
    // One block per channel lent, kept by the test thread for the program's
    // life (a deque: a block lent stays where it is while others are added).
    struct Pool {
        std::deque<Block> blocks;
        std::size_t lent = 0;
    };
    static Pool& ThePool() {
        thread_local Pool pool;
        return pool;
    }
    std::vector<Lent> m_lent;
};
