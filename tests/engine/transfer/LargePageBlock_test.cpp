// The blocks behind a job's bands, staging planes, row sets and line
// buffers: every byte asked for is there and aligned as the kernels need,
// and, built with the address checker, a byte past the end or before the
// start is reported the moment it is touched, whatever the block's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TransferTestSupport.h"
#include "engine/transfer/LargePageBlock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressChecked = true;
#else
constexpr bool kAddressChecked = false;
#endif
constexpr const char* kNotChecked = "only the address checker's build marks the bytes around a block";

constexpr std::size_t kPage = 4096;
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kBandBytes = 2097252;  // a band of just over a large page

// Every kind of size: small ones, on and off the cache line; large ones on
// and off the large page and the page.
const std::size_t kSizes[] = {
    1,
    64,
    100,
    kLargePage - 1,
    kLargePage,
    kBandBytes,
    kLargePage + kPage,
    2 * kLargePage,
    2 * kLargePage + 1,
    5 * kLargePage + 3 * kPage + 17,
};

void WriteAt(uint8_t* at) { *static_cast<volatile uint8_t*>(at) = 0x5A; }
uint8_t ReadAt(const uint8_t* at) { return *static_cast<const volatile uint8_t*>(at); }

// Each size twice over, so that what a freed block left behind in the
// checker's marks is met by the next block at the same place.
TEST(LargePageBlock, EveryByteAskedForIsUsableAndAligned) {
    for (int round = 0; round < 2; ++round) {
        for (const std::size_t bytes : kSizes) {
            for (const bool zero : {true, false}) {
                SCOPED_TRACE(testing::Message() << bytes << " bytes, zeroed " << zero);
                LargePageBlock block(AllocateLargePageBlock(bytes, zero));
                ASSERT_NE(block, nullptr);
                const auto address = reinterpret_cast<std::uintptr_t>(block.get());
                EXPECT_EQ(address % (bytes >= kLargePage ? kLargePage : 64), 0u);
                if (zero) {
                    EXPECT_EQ(ReadAt(block.get()), 0);
                    EXPECT_EQ(ReadAt(block.get() + bytes - 1), 0);
                }
                // The checker sees the whole range of a memset at once.
                std::memset(block.get(), 0xA5, bytes);
                EXPECT_EQ(ReadAt(block.get()), 0xA5);
                WriteAt(block.get() + bytes - 1);
                EXPECT_EQ(ReadAt(block.get() + bytes - 1), 0x5A);
            }
        }
    }
}

// What the checker holds of each block: the bytes asked for in reach, the
// byte after them and the byte before the start out of it.
TEST(LargePageBlock, TheCheckerReachesExactlyTheBytesAskedFor) {
#if defined(__SANITIZE_ADDRESS__)
    for (const std::size_t bytes : kSizes) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes");
        LargePageBlock block(AllocateLargePageBlock(bytes, false));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(__asan_region_is_poisoned(block.get(), bytes), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(block.get() + bytes));
        EXPECT_TRUE(__asan_address_is_poisoned(block.get() - 1));
    }
#else
    GTEST_SKIP() << kNotChecked;
#endif
}

// The checker's report of a one-byte access, as it stops the program.
constexpr const char* kWriteReported = "AddressSanitizer: [a-z-]+ on address.*WRITE of size 1";
constexpr const char* kReadReported = "AddressSanitizer: [a-z-]+ on address.*READ of size 1";

// The process a death test starts reports through the symbolizer, a good
// part of a second each: a small block, a large one just over a large page
// and one just over two (the job's staging plane below ends on one), the
// start once for a small and once for a large block.
TEST(LargePageBlockDeathTest, AByteBeyondEitherEndIsReported) {
    if (!kAddressChecked) GTEST_SKIP() << kNotChecked;
    for (const std::size_t bytes : {std::size_t{100}, kBandBytes, 2 * kLargePage + 1}) {
        LargePageBlock block(AllocateLargePageBlock(bytes, true));
        ASSERT_NE(block, nullptr);
        EXPECT_DEATH(WriteAt(block.get() + bytes), kWriteReported) << bytes << " bytes";
        if (bytes == 100 || bytes == kBandBytes) {
            EXPECT_DEATH(ReadAt(block.get() - 1), kReadReported) << bytes << " bytes";
        }
    }
}

// A job's own buffers, of the sizes a sample model gives them: a band and
// the staging plane of 32-bit words, and the transfer's row set.
using JobBufferDeathTest = TransferTest;

TEST_F(JobBufferDeathTest, AByteBeyondABandAPlaneOrARowSetIsReported) {
    if (!kAddressChecked) GTEST_SKIP() << kNotChecked;
    Load("KM1024i_8C.ini");
    SetTask(720, 720);
    CDataTransfer& t = Build();
    GeometryJob& j = Job();
    j.m_pParam->OutputBitWidth = 32;
    ASSERT_TRUE(j.AllocateBandsForTest());

    BandBuffer& band = j.m_band[1];
    EXPECT_DEATH(WriteAt(band.Data() + band.Bytes()), kWriteReported) << band.Bytes() << " bytes";
    StagingPlane& plane = j.m_staging;
    EXPECT_DEATH(WriteAt(plane.Data() + plane.Bytes()), kWriteReported) << plane.Bytes() << " bytes";
    const auto rows = static_cast<std::size_t>(t.m_nBandRows);
    const std::size_t rowBytes = rows * static_cast<std::size_t>(t.m_nRowBytes);
    ASSERT_GT(rowBytes, 0u);
    uint8_t* first = *std::min_element(t.m_ppRows, t.m_ppRows + rows);
    EXPECT_DEATH(WriteAt(first + rowBytes), kWriteReported) << rowBytes << " bytes";
}

}  // namespace
