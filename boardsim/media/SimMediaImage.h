#pragma once

// What every channel put on the media: one raster per channel in the
// shape of the job's file (rows at its Y resolution, row bytes of its
// planes), composed from the passes the board printed. A pass's nozzle
// words go back to the band rows of each channel through the job's head
// layout; the feeds before the pass say where the band stands on the media.
//
// Rows: a band row r of pass p lies on media row R0 + F(p) - B + r, F(p)
// being the rows of the feeds before the pass (each less the job's slip, when
// it plays calibrated feeds), B the band rows and R0 the rows loaded before
// the first pass (unless set: the rows of the first pass's feed, and, when
// the stand-in plays the job File > Open makes, the rows its step table's
// first entry has beyond its second). Dots printed twice are ORed; dots that fall outside the
// raster are counted.

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaJob.h"

namespace boardsim {

class SimMediaImage {
public:
    SimMediaImage() = default;
    SimMediaImage(int channels, const SimJobShape& shape);

    // Composes the passes, in order; -1: the first pass's feed gives R0.
    // False with the reason when the job's geometry is not to be had or a
    // pass's data was not kept whole.
    static bool Compose(SimMediaJob& job, const std::vector<SimPass>& passes, int firstRows,
                        SimMediaImage* image, std::string* error);
    // The same for the listed channels only; the others stay blank. Each
    // channel traced costs a walk over every pass's words.
    static bool Compose(SimMediaJob& job, const std::vector<SimPass>& passes, int firstRows,
                        const std::vector<int>& channels, SimMediaImage* image,
                        std::string* error);
    // The same over passes lent in place (SimBoardModel::ReadPasses).
    static bool Compose(SimMediaJob& job, const std::vector<const SimPass*>& passes, int firstRows,
                        SimMediaImage* image, std::string* error);
    static bool Compose(SimMediaJob& job, const std::vector<const SimPass*>& passes, int firstRows,
                        const std::vector<int>& channels, SimMediaImage* image,
                        std::string* error);

    int Channels() const { return static_cast<int>(m_planes.size()); }
    const SimJobShape& Shape() const { return m_shape; }
    bool Dot(int channel, int row, int column) const;
    void SetDot(int channel, int row, int column);
    // Bytes of a channel's row (bytesPerRow of the shape).
    const uint8_t* Row(int channel, int row) const;
    // False when no dot was ever set in the channel's row: it is blank, and
    // a judge that steps over it leaves its untouched pages unread (reading
    // them would fault each in).
    bool RowInked(int channel, int row) const {
        return m_inkedRows[static_cast<std::size_t>(channel)][static_cast<std::size_t>(row)] != 0;
    }
    int64_t Outside() const { return m_outside; }
    int64_t Dots(int channel) const;

private:
    // A plane's bytes come zeroed from the system and are not written to
    // make them so: a rebuilt media is tens of megabytes a channel, mostly
    // blank, and only the pages ink lands on are ever touched.
    template <class T>
    struct ZeroedAllocator {
        using value_type = T;
        ZeroedAllocator() = default;
        template <class U>
        explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}
        T* allocate(std::size_t n) {
            void* p = std::calloc(n, sizeof(T));
            if (p == nullptr) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        void deallocate(T* p, std::size_t) { std::free(p); }
        // A new element is left as calloc gave it: zero. (So a plane is
        // sized once, when it is made: grown again within its capacity it
        // would keep what it held.)
        template <class U>
        void construct(U*) {}
        template <class U, class... A>
        void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
        template <class U>
        bool operator==(const ZeroedAllocator<U>&) const { return true; }
    };
    using Plane = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

    SimJobShape m_shape;
    std::vector<Plane> m_planes;
    std::vector<std::vector<uint8_t>> m_inkedRows;  // by channel and row: 1 once a dot was set
    int64_t m_outside = 0;
};

}  // namespace boardsim
