/*
 * Feeds hand-built RIP streams through a reader's ring buffer and checks the loaded line buffers
 * and the head rows composed from them. Stream makes a 48-byte header and rows whose bytes tell
 * their own row and plane, Feed puts them in the ring, OpenStream takes the header, and
 * LoadLinesFromStream then fills one of two line buffers. The fixture shares one abort flag with
 * its readers, because a reader short of bytes waits until more arrive or the flag is set. Opening
 * has to come before loading, and loading before composing.
 */
#include "jobs/CRipLoadFromDefault.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

namespace {

// The body holds `planes` planes whatever the header says; planesInHeader changes only the
// header's claim, which is how a corrupt header is made. Row 7, plane 1 holds 7 * 16 + 2 = 114.
// The cast to a byte makes row 16 look like row 0 again.
std::vector<uint8_t> Stream(int planes, int bytesPerRow, int rows, int planesInHeader = -1) {
    RipFileHeader h;
    h.xDpi = h.yDpi = 720;
    h.planes = planesInHeader < 0 ? planes : planesInHeader;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    std::vector<uint8_t> s(48 + static_cast<size_t>(planes) * bytesPerRow * rows);
    h.ToBytes(s.data());
    // Byte b of plane p of row r holds r * 16 + p + 1 (never 0).
    for (int r = 0; r < rows; ++r)
        for (int p = 0; p < planes; ++p)
            for (int b = 0; b < bytesPerRow; ++b)
                s[48 + (static_cast<size_t>(r) * planes + p) * bytesPerRow + b] =
                    static_cast<uint8_t>(r * 16 + p + 1);
    return s;
}

class DriverReaderTest : public ::testing::Test {
protected:
    // The ini file is put in place and a store left by an earlier test destroyed before
    // GetInstance is called, so that no settings carry over. Tests that need white ink switch it
    // on again before they load.
    DriverReaderTest() {
        std::ifstream in(stelmar_test::SourceDir() + "/resources/default/stelmar.ini", std::ios::binary);
        home_.Write("stelmar.ini", std::string(std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()));
        CGlobalParam::DestroyInstance();
        store_ = CGlobalParam::GetInstance();
        store_->IfPrintWhite = 0;
        store_->PrintHeadRowWCVMode = 0;
        reader_ = std::make_unique<CRipLoadFromDefault>(store_, &abort_);
    }
    // The reader was given the store's pointer, so it has to go first.
    ~DriverReaderTest() override {
        reader_.reset();
        CGlobalParam::DestroyInstance();
    }
    void Feed(const std::vector<uint8_t>& bytes) {
        reader_->Ring().Write(bytes.data(), static_cast<int>(bytes.size()));
    }
    // The buffer the last load filled.
    const uint8_t* Loaded() { return reader_->m_lineBuffers[1 - reader_->m_currentBuffer]; }

    TempProgramFolder home_;
    CGlobalParam* store_ = nullptr;
    // Declared before reader_, which is given its address, so that the flag outlives the reader.
    std::atomic<int> abort_{0};
    std::unique_ptr<CRipLoadFromDefault> reader_;
};

TEST_F(DriverReaderTest, JobOfExactLengthEndsWithItsLastWholeRowsThenNothing) {
    const auto stream = Stream(2, 4, 10);
    Feed(stream);
    RipFileHeader header;
    ASSERT_TRUE(reader_->OpenStream(&header, "  ", 4, 1));
    EXPECT_EQ(header.rows, 10);
    // The step of 4 rows given to OpenStream plus 25 rows more.
    EXPECT_EQ(reader_->CapacityLines(), 4 + 25);
    EXPECT_EQ(reader_->m_channelOrder, kChannelPlaneOrder);
    // Ten rows in steps of four come as 4, 4, 2 and then 0. A row takes 2 planes * 4 bytes = 8
    // bytes, so index 3 * 8 + 4 is the first byte of plane 1 in the step's fourth row.
    EXPECT_EQ(reader_->LoadLinesFromStream(4), 4);
    EXPECT_EQ(Loaded()[0], 0 * 16 + 1);
    EXPECT_EQ(reader_->LoadLinesFromStream(4), 4);
    EXPECT_EQ(Loaded()[0], 4 * 16 + 1);
    EXPECT_EQ(Loaded()[3 * 8 + 4], 7 * 16 + 2);  // row 7, plane 1
    EXPECT_EQ(reader_->LoadLinesFromStream(4), 2);
    EXPECT_EQ(Loaded()[8 + 4], 9 * 16 + 2);
    EXPECT_EQ(Loaded()[2 * 8], 0);  // beyond the job: blank
    EXPECT_EQ(reader_->LoadLinesFromStream(4), 0);
    // A load that finds no rows still clears the whole step, so nothing of an earlier load can be
    // printed again.
    for (int i = 0; i < 4 * 8; ++i) ASSERT_EQ(Loaded()[i], 0) << i;
    EXPECT_EQ(reader_->RemainingBytes(), 0);
}

TEST_F(DriverReaderTest, HeaderCutAcrossBlocksIsReadWhole) {
    const auto stream = Stream(1, 8, 3);
    // The opening runs on its own thread because it waits for a full header. The first write gives
    // 20 of the 48 bytes, and the pause lets the reader meet the gap before the rest arrives.
    auto open = std::async(std::launch::async, [&] {
        RipFileHeader header;
        bool ok = reader_->OpenStream(&header, "  ", 3, 0);
        return std::make_pair(ok, header);
    });
    reader_->Ring().Write(stream.data(), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    reader_->Ring().Write(stream.data() + 20, static_cast<int>(stream.size() - 20));
    auto [ok, header] = open.get();
    ASSERT_TRUE(ok);
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bytesPerRow, 8);
    EXPECT_EQ(reader_->LoadLinesFromStream(3), 3);
    EXPECT_EQ(Loaded()[2 * 8 + 7], 2 * 16 + 1);
}

TEST_F(DriverReaderTest, CorruptHeaderOrCancelEndsTheOpening) {
    Feed(Stream(1, 4, 2, 9));  // nine planes
    EXPECT_FALSE(reader_->OpenStream(nullptr, "  ", 4, 0));
    EXPECT_NE(reader_->Error().find("planes"), std::string::npos);

    // Nothing is fed to this reader, so only the abort flag can end its opening. Loading
    // afterwards returns 0 instead of waiting.
    CRipLoadFromDefault waiting(store_, &abort_);
    auto open = std::async(std::launch::async, [&] { return waiting.OpenStream(nullptr, "  ", 4, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    abort_ = 1;
    EXPECT_FALSE(open.get());
    EXPECT_EQ(waiting.LoadLinesFromStream(4), 0);
}

TEST_F(DriverReaderTest, StreamCutShortByACancelGivesItsWholeRowsAndBlanksTheRest) {
    auto stream = Stream(2, 4, 10);
    Feed(std::vector<uint8_t>(stream.begin(), stream.begin() + 48 + 3 * 8 + 5));  // 3 rows and a part
    ASSERT_TRUE(reader_->OpenStream(nullptr, "  ", 6, 0));
    // Only 5 of the fourth row's 8 bytes are in the ring, so the load waits until this thread
    // cancels it. The part row is not counted, and its bytes are blanked with the rest.
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        abort_ = 1;
    });
    EXPECT_EQ(reader_->LoadLinesFromStream(6), 3);
    cancel.join();
    EXPECT_EQ(Loaded()[2 * 8], 2 * 16 + 1);
    for (int i = 3 * 8; i < 6 * 8; ++i) ASSERT_EQ(Loaded()[i], 0) << i;
}

TEST_F(DriverReaderTest, StepBeyondTheBuffersIsCutToThem) {
    Feed(Stream(1, 2, 100));
    ASSERT_TRUE(reader_->OpenStream(nullptr, "  ", 5, 0));
    EXPECT_EQ(reader_->LoadLinesFromStream(1000), 30);
}

TEST(MirrorRowBits, MirrorsTheDotsOfARow) {
    const uint8_t a[3] = {0x80, 0x00, 0x01};
    uint8_t out[3] = {};
    MirrorRowBits(a, out, 3);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{0x80, 0x00, 0x01}));
    const uint8_t b[2] = {0xC0, 0x00};
    MirrorRowBits(b, out, 2);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 2), (std::vector<uint8_t>{0x00, 0x03}));
    // Byte order and bit order both turn round: 0x01 comes first as 0x80, and 0x12 (00010010)
    // comes last as 0x48 (01001000).
    const uint8_t c[3] = {0x12, 0xF0, 0x01};
    MirrorRowBits(c, out, 3);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{0x80, 0x0F, 0x48}));
}

class DriverComposeTest : public DriverReaderTest {
protected:
    // Loads two steps so that the composition sees the first.
    void Load(int planes, int rows) {
        Feed(Stream(planes, 4, rows * 2));
        ASSERT_TRUE(reader_->OpenStream(nullptr, "  ", rows, 0));
        reader_->LoadLinesFromStream(rows);
        reader_->LoadLinesFromStream(rows);
        // 0xEE marks the bytes a composition leaves alone.
        rows_.assign(8, std::vector<uint8_t>(40, 0xEE));
        // The pointers are appended, so a test that loads twice has to clear pointers_ in between.
        for (auto& r : rows_) pointers_.push_back(r.data());
    }
    std::vector<std::vector<uint8_t>> rows_;
    std::vector<uint8_t*> pointers_;
};

TEST_F(DriverComposeTest, ColourChannelsReadTheirPlanesMirroredWhenAsked) {
    Load(4, 5);
    // Writing starts at byte 2 and a plane row has 4 bytes: bytes 2 to 5 change and byte 6 keeps
    // its mark.
    reader_->ComposeHeadRowsSimple(pointers_.data(), 1, 5, 2, 0, 0, 0);
    // Channel 0 (black) reads plane 3; rows 1..5 get file rows 0..4.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(rows_[1 + k][2], k * 16 + 4) << k;
        EXPECT_EQ(rows_[1 + k][5], k * 16 + 4) << k;
        EXPECT_EQ(rows_[1 + k][6], 0xEE) << k;
    }
    EXPECT_EQ(rows_[0][2], 0xEE);
    // Three copies of the 4-byte row with a gap of 2 start at bytes 0, 6 and 12.
    reader_->ComposeHeadRowsAlt(pointers_.data(), 0, 2, 0, 3, 3, 2, 0, 1);  // yellow, plane 0, mirrored
    const uint8_t m = static_cast<uint8_t>(((0 * 16 + 1) == 1) ? 0x80 : 0);  // 0x01 mirrored
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rows_[0][j * 6], m) << j;
    EXPECT_EQ(rows_[0][4], 0xEE);  // the gap is left alone
    // A channel beyond planes + 4, or more rows than the buffers hold: nothing.
    rows_[7].assign(40, 0x11);
    reader_->ComposeHeadRowsSimple(pointers_.data(), 7, 1, 0, 9, 0, 0);
    // Steps of 5 give buffers of 5 + 25 = 30 rows, so 31 is one too many. Refilling rows_[7] at
    // its old size kept its storage, so the pointer is still good.
    reader_->ComposeHeadRowsSimple(pointers_.data(), 7, 31, 0, 0, 0, 0);
    EXPECT_EQ(rows_[7][0], 0x11);
}

TEST_F(DriverComposeTest, GeneratedWhiteFillsItsRowsWithTheThicknessBytes) {
    store_->IfPrintWhite = 1;
    store_->ColorNo = 5;
    store_->WhiteColorNo = 1;
    store_->WhiteHeadDataSource = 0;
    store_->WhiteInkThickness = 4;
    Load(4, 5);
    // Rows 0 to 2 get one thickness byte repeated over the row; rows 3 and 4 are written as zeros,
    // not left at 0xEE.
    reader_->ComposeHeadRowsSimple(pointers_.data(), 0, 5, 0, 4, 3, 0);
    const std::set<uint8_t> allowed = {0xAA, 0x55, 0xCC, 0x99};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(allowed.count(rows_[k][0])) << k;
        for (int b = 1; b < 4; ++b) EXPECT_EQ(rows_[k][b], rows_[k][0]);
        EXPECT_EQ(rows_[k][4], 0xEE);
    }
    for (int k = 3; k < 5; ++k)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(rows_[k][b], 0) << k;
}

TEST_F(DriverComposeTest, WhiteFromTheFileNeedsFiveOrSevenPlanes) {
    store_->IfPrintWhite = 1;
    store_->ColorNo = 5;
    store_->WhiteColorNo = 1;
    store_->WhiteHeadDataSource = 1;
    Load(6, 3);
    reader_->ComposeHeadRowsSimple(pointers_.data(), 0, 3, 0, 4, 0, 0);
    EXPECT_EQ(rows_[0][0], 0xEE);
    // A new reader starts with a stream of its own; the first one has already opened the 6-plane
    // job.
    reader_ = std::make_unique<CRipLoadFromDefault>(store_, &abort_);
    pointers_.clear();
    Load(5, 3);
    reader_->ComposeHeadRowsSimple(pointers_.data(), 0, 3, 0, 4, 0, 0);
    EXPECT_EQ(rows_[2][3], 2 * 16 + 5);  // plane 4 unmapped
}

}  // namespace
