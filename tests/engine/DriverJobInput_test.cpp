/*
 * Checks how a driver job's bytes travel from a named shared memory mapping to a stream sink. Each
 * test but the last fills the mapping first, opens it through the input, then asks for a length to
 * be sent and compares what the sink recorded with the mapping itself. The last test walks through
 * the refusals, where the sink must receive no write.
 */
#include "engine/DriverJobInput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/SharedMemory.h"

namespace {

// Records every write, as a ring buffer with room for everything would.
class RecordingSink : public DriverStreamSink {
public:
    void Reset() override { ++resets; }
    bool IsEmpty() const override { return true; }
    int Write(const uint8_t* data, int n) override {
        writes.push_back(n);
        bytes.insert(bytes.end(), data, data + n);
        return 1;
    }
    int resets = 0;
    std::vector<int> writes;
    std::vector<uint8_t> bytes;
};

class DriverJobInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, not a pointer to
        // a literal.
        char pattern[] = "/tmp/stdi-XXXXXX";
        base_ = ::mkdtemp(pattern);
        ::setenv("STELMAR_WINDOW_DIR", (base_ + "/windows").c_str(), 1);
    }
    void TearDown() override {
        // The mapping is found by name, so one left behind would let the missing-mapping check of
        // a later test open it.
        platform::SharedMemory::Remove("mySharedMemory");
        ::unsetenv("STELMAR_WINDOW_DIR");
        std::filesystem::remove_all(base_);
    }
    // The plug-in's side: the mapping with a pattern in it.
    std::unique_ptr<platform::SharedMemory> PluginMemory(size_t size) {
        auto memory = platform::SharedMemory::Create("mySharedMemory", size);
        // The shift makes neighbouring 256-byte pages differ: byte 0 is 0, byte 256 is 3328 + 1,
        // cut to 1.
        for (size_t i = 0; i < size; ++i) memory->Data()[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
        return memory;
    }
    std::string base_;
    std::atomic<int> abort_{0};
};

TEST_F(DriverJobInputTest, BlocksGoInWholePiecesAndARest) {
    auto memory = PluginMemory(0x800000);
    RecordingSink sink;
    DriverJobInput input(&abort_);
    ASSERT_TRUE(input.OpenSharedMemory(&sink));
    EXPECT_EQ(sink.resets, 1);
    // A length that is a multiple of 0x200000 still ends with a zero-length write, and so does an
    // empty block; 0x200001 leaves a rest of 1.
    struct Case {
        uint64_t n;
        std::vector<int> writes;
    } cases[] = {
        {0x200000, {0x200000, 0}},
        {0x200001, {0x200000, 1}},
        {2 * 0x200000, {0x200000, 0x200000, 0}},
        {10, {10}},
        {0, {0}},
    };
    for (const auto& c : cases) {
        sink.writes.clear();
        sink.bytes.clear();
        EXPECT_TRUE(DriverJobInput::SendSharedMemoryData(&input, c.n));
        EXPECT_EQ(sink.writes, c.writes) << c.n;
        ASSERT_EQ(sink.bytes.size(), c.n);
        EXPECT_EQ(std::memcmp(sink.bytes.data(), memory->View(), c.n), 0);
    }
}

TEST_F(DriverJobInputTest, LengthBeyondTheMappingIsCutToIt) {
    auto memory = PluginMemory(0x800000);
    RecordingSink sink;
    DriverJobInput input(&abort_);
    ASSERT_TRUE(input.OpenSharedMemory(&sink));
    EXPECT_TRUE(DriverJobInput::SendSharedMemoryData(&input, 0xFFFFFFFFull));
    EXPECT_EQ(input.LastSentBytes(), 0x800000u);
    EXPECT_EQ(sink.bytes.size(), 0x800000u);
    EXPECT_EQ(std::memcmp(sink.bytes.data(), memory->View(), 0x800000), 0);
}

TEST_F(DriverJobInputTest, CancelledMissingOrClosedJobPassesNothing) {
    RecordingSink sink;
    DriverJobInput input(&abort_);
    EXPECT_FALSE(DriverJobInput::SendSharedMemoryData(nullptr, 10));
    int error = 0;
    EXPECT_FALSE(input.OpenSharedMemory(&sink, &error));  // the plug-in made none
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(DriverJobInput::SendSharedMemoryData(&input, 10));
    auto memory = PluginMemory(4096);
    ASSERT_TRUE(input.OpenSharedMemory(&sink));
    // The input holds the flag's address, so a cancel raised after opening still stops the send.
    abort_ = 1;
    EXPECT_FALSE(DriverJobInput::SendSharedMemoryData(&input, 10));
    EXPECT_TRUE(sink.writes.empty());
}

}  // namespace
