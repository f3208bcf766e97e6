/*
 * Builds small RIP files, turns them into previews with the fixture's Make, and checks the result
 * code, the message, the progress and the pixels of the pictures. A good run leaves three files:
 * the colour preview, the white ink preview and an undecorated original. A failed run has to leave
 * none of them, whether the RIP file, the target folder or the disk is at fault. Settings in the
 * store have to be changed before Make runs, and pictures are loaded only after it has returned
 * kDone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PreviewFixture.h"
#include "platform/DiskSpace.h"

namespace {

// 64 dots x 34 rows: the top 16 rows hold four bars of full black, cyan,
// magenta and yellow, 16 dots each; below, half-dense cyan on the left and,
// in 5-plane files, full white on the right.
uint8_t Bars(int row, int plane, int byte) {
    // Planes run yellow, magenta, cyan, black, so the bar number counts down from plane 3. Byte 5
    // lies in bar 2, magenta, and is set in plane 3 - 2 = 1.
    if (row < 16) {
        const int bar = byte / 2;          // 0 black, 1 cyan, 2 magenta, 3 yellow
        return plane == 3 - bar ? 0xFF : 0x00;
    }
    // 0x0F sets four dots of eight, which is the half density that shows as red 127 instead of 0.
    if (byte < 4) return plane == 2 ? 0x0F : 0x00;
    return plane == 4 ? 0xFF : 0x00;
}

}  // namespace

TEST_F(PreviewTest, EveryDotOfAnUnzoomedFileShowsInItsColour) {
    // Eight bytes a row make the 64 dots, and 34 rows are eight bands of four with two rows left
    // over.
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(5, 34), Bars));
    ASSERT_EQ(Make(rip, false, 1000), CRipRead::kDone) << error;

    const PreviewImage colour = Load("Works/p.jpg");
    ASSERT_EQ(colour.width, 64);
    ASSERT_EQ(colour.height, 34);
    EXPECT_RGB_NEAR(colour, 7, 7, 0, 0, 0);
    EXPECT_RGB_NEAR(colour, 23, 7, 0, 255, 255);
    EXPECT_RGB_NEAR(colour, 39, 7, 255, 0, 255);
    EXPECT_RGB_NEAR(colour, 55, 7, 255, 255, 0);
    EXPECT_RGB_NEAR(colour, 8, 24, 127, 255, 255);
    EXPECT_RGB_NEAR(colour, 48, 24, 255, 255, 255);  // white ink is not a colour
    // Rows 32 and 33 come after the last whole band of four.
    EXPECT_RGB_NEAR(colour, 8, 33, 127, 255, 255);

    const PreviewImage white = Load("Works/p_White.jpg");
    ASSERT_EQ(white.width, 64);
    // Full white ink shows as dark grey here, and places without white ink stay 255. The coloured
    // bars at the top leave no trace in this picture.
    EXPECT_RGB_NEAR(white, 48, 24, 89, 89, 89);
    EXPECT_RGB_NEAR(white, 48, 33, 89, 89, 89);
    EXPECT_RGB_NEAR(white, 8, 24, 255, 255, 255);
    EXPECT_RGB_NEAR(white, 8, 7, 255, 255, 255);

    const PreviewImage original = Load("Works/p_Original.jpg");
    EXPECT_EQ(original.width, 64);
    EXPECT_EQ(original.height, 34);
    EXPECT_EQ(original.bgr, colour.bgr) << "no decoration without zoom";

    EXPECT_EQ(info.planes, 5);
    EXPECT_EQ(info.rows, 34);
    EXPECT_EQ(info.bytesPerRow, 8);
    EXPECT_EQ(info.usedWidth, 64);
    EXPECT_EQ(info.xDpi, 360);
    EXPECT_EQ(info.bitsPerDot, 1);
    EXPECT_EQ(info.ripPath, rip);
    EXPECT_EQ(info.previewPath, Preview());
    EXPECT_EQ(info.thumbnailName, home.PathOf("Works/ptn.bmp"));
    // The thumbnail's name is filled in, but making a preview does not write the thumbnail itself.
    EXPECT_FALSE(home.Exists("Works/ptn.bmp"));
    // Eight whole bands, the progress reported after each.
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), std::make_pair(8, 8));
}

TEST_F(PreviewTest, TheRowLimitCutsAnUnzoomedPreview) {
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(4, 34), Bars));
    ASSERT_EQ(Make(rip, false, 10), CRipRead::kDone) << error;
    const PreviewImage colour = Load("Works/p.jpg");
    EXPECT_EQ(colour.width, 64);
    EXPECT_EQ(colour.height, 10);
    // Ten rows hold two whole bands; the last two rows are drawn but report no progress.
    EXPECT_EQ(progress.size(), 2u);
}

TEST_F(PreviewTest, AZoomedPreviewFitsTheViewAndCastsAShadow) {
    // 720 dpi, 800 dots x 400 rows into a 240 x 130 view: 5 dots and rows a
    // pixel, 160 x 80 pixels, black on the left half.
    RipFileHeader h = SmallHeader(4, 400, 100, 720);
    const std::string rip =
        Put("jobs/half.prt", RipFile(h, [](int, int plane, int byte) -> uint8_t {
                return plane == 3 && byte < 50 ? 0xFF : 0x00;
            }));
    // The row limit of 10 does not cut a zoomed preview: all 400 rows count, and 400 / 5 gives 80
    // pixels.
    ASSERT_EQ(Make(rip, true, 10, {0, 0, 240, 130}), CRipRead::kDone) << error;

    const PreviewImage original = Load("Works/p_Original.jpg");
    ASSERT_EQ(original.width, 160);
    ASSERT_EQ(original.height, 80);
    EXPECT_RGB_NEAR(original, 20, 40, 0, 0, 0);
    EXPECT_RGB_NEAR(original, 140, 40, 255, 255, 255);

    const PreviewImage colour = Load("Works/p.jpg");
    // The decorated picture is 12 pixels larger each way, and the image itself starts at (3, 3).
    // It therefore covers x 3 to 162 and y 3 to 82.
    ASSERT_EQ(colour.width, 172);
    ASSERT_EQ(colour.height, 92);
    EXPECT_RGB_NEAR(colour, 3 + 20, 3 + 40, 0, 0, 0);
    EXPECT_RGB_NEAR(colour, 3 + 140, 3 + 40, 255, 255, 255);
    EXPECT_RGB_NEAR(colour, 0, 0, 250, 255, 245);  // the pale border
    // The shadow shows right of and below the picture, not on its other sides.
    const int rightShadow = colour.Pixel(165, 46)[1];
    const int belowShadow = colour.Pixel(86, 85)[1];
    const int leftBorder = colour.Pixel(1, 46)[1];
    EXPECT_LT(rightShadow, 225);
    EXPECT_LT(belowShadow, 225);
    EXPECT_GT(leftBorder, rightShadow + 20);
    const PreviewImage white = Load("Works/p_White.jpg");
    EXPECT_EQ(white.width, 172);
    EXPECT_EQ(white.height, 92);
}

TEST_F(PreviewTest, PreviewsTurnWhenTheStoreSaysSo) {
    store->PreviewDir = 1;
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(4, 34), Bars));
    ASSERT_EQ(Make(rip, false, 1000), CRipRead::kDone) << error;
    const PreviewImage colour = Load("Works/p.jpg");
    // The picture turns by 180 degrees, so (7, 7) moves to (56, 26). Without the turn along the
    // rows that point would be blank, since a 4-plane file has nothing at the lower right.
    EXPECT_RGB_NEAR(colour, 63 - 7, 33 - 7, 0, 0, 0);
    EXPECT_RGB_NEAR(colour, 63 - 55, 33 - 7, 255, 255, 0);
}

TEST_F(PreviewTest, RowsAShortFileLacksPreviewBlank) {
    // 34 rows announced, 24 held: within the length tolerance.
    std::vector<uint8_t> bytes = RipFile(SmallHeader(4, 34), Bars);
    // A row takes 4 * 8 = 32 bytes, so the ten missing rows are 320 bytes, far below 1 MiB. Row 19
    // is held and shows cyan; rows 28 and 33 are missing and show white.
    bytes.resize(RipFileHeader::kSize + 24 * 4 * 8);
    const std::string rip = Put("jobs/short.prt", bytes);
    ASSERT_EQ(Make(rip, false, 1000), CRipRead::kDone) << error;
    const PreviewImage colour = Load("Works/p.jpg");
    ASSERT_EQ(colour.height, 34);
    EXPECT_RGB_NEAR(colour, 8, 19, 127, 255, 255);
    EXPECT_RGB_NEAR(colour, 8, 28, 255, 255, 255);
    EXPECT_RGB_NEAR(colour, 8, 33, 255, 255, 255);
}

TEST_F(PreviewTest, DamagedFilesAreRefusedWithAMessageAndLeaveNoPreview) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
        const char* message;
    };
    const RipFileHeader good = SmallHeader(4, 34);
    // Only the header is changed. The body stays that of the good file, so each header case fails
    // on the one field it alters.
    const auto withHeader = [&](void (*change)(RipFileHeader&)) {
        RipFileHeader h = good;
        change(h);
        std::vector<uint8_t> bytes = RipFile(good, Bars);
        h.ToBytes(bytes.data());
        return bytes;
    };
    std::vector<uint8_t> tooLong = RipFile(good, Bars);
    // One byte past the tolerance; longEnough below stops exactly at 1 MiB and has to be accepted.
    tooLong.resize(tooLong.size() + (1 << 20) + 1, 0);
    std::vector<uint8_t> longEnough = RipFile(good, Bars);
    longEnough.resize(longEnough.size() + (1 << 20), 0);
    const Case cases[] = {
        {"a header cut short", std::vector<uint8_t>(20, 1), CRipRead::kCannotRead, "header"},
        {"nine planes", withHeader([](RipFileHeader& h) { h.planes = 9; }), CRipRead::kBadHeader, "planes"},
        {"no rows", withHeader([](RipFileHeader& h) { h.rows = 0; }), CRipRead::kBadHeader, "rows"},
        {"no across resolution", withHeader([](RipFileHeader& h) { h.xDpi = 0; }), CRipRead::kBadHeader, "resolution"},
        {"a negative resolution along", withHeader([](RipFileHeader& h) { h.yDpi = -360; }), CRipRead::kBadHeader, "resolution"},
        {"three bits a dot", withHeader([](RipFileHeader& h) { h.bitsPerDot = 3; }), CRipRead::kBadHeader, "bits"},
        {"rows longer than the file", withHeader([](RipFileHeader& h) { h.bytesPerRow = 100000; }), CRipRead::kBadHeader, "bytes per row"},
        {"far more rows than the file holds", withHeader([](RipFileHeader& h) { h.rows = 1000000; }), CRipRead::kLengthWrong, "1 MiB"},
        {"more than 1 MiB of trailing bytes", tooLong, CRipRead::kLengthWrong, "1 MiB"},
        {"no used width", withHeader([](RipFileHeader& h) { h.usedWidth = 0; }), CRipRead::kCannotRead, "nothing to preview"},
    };
    for (const Case& c : cases) {
        // The same name is written again for each case, and no case may leave a preview. The good
        // file comes after the loop, because its previews would spoil these checks.
        const std::string rip = Put("jobs/bad.prt", c.bytes);
        EXPECT_EQ(Make(rip, false, 1000), c.result) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(home.Exists("Works/p.jpg")) << c.what;
        EXPECT_FALSE(home.Exists("Works/p_White.jpg")) << c.what;
        EXPECT_FALSE(home.Exists("Works/p_Original.jpg")) << c.what;
    }
    EXPECT_EQ(Make(home.PathOf("jobs/missing.prt"), false, 1000), CRipRead::kCannotRead);
    EXPECT_FALSE(error.empty());

    const std::string rip = Put("jobs/long.prt", longEnough);
    EXPECT_EQ(Make(rip, false, 1000), CRipRead::kDone) << "up to 1 MiB more is accepted: " << error;
}

TEST_F(PreviewTest, APreviewThatCannotBeWrittenLeavesNoFile) {
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(4, 34), Bars));
    // A folder that is not empty takes the white preview's name, so no file can be put there. The
    // other two pictures could be written but have to be absent as well.
    std::filesystem::create_directories(home.PathOf("Works/p_White.jpg/x"));
    EXPECT_EQ(Make(rip, false, 1000), CRipRead::kCannotSave) << "no fault of the RIP file";
    EXPECT_NE(error.find("p_White.jpg"), std::string::npos) << error;
    EXPECT_FALSE(home.Exists("Works/p.jpg"));
    EXPECT_FALSE(home.Exists("Works/p_Original.jpg"));
}

// With less room on the disk than the three pictures take the disk is told
// as full before any of them is written; with room they are written.
TEST_F(PreviewTest, APreviewWithoutRoomOnTheDiskIsToldBeforeAnyFileIsWritten) {
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(4, 34), Bars));
    // The lambda below reads room by reference, so the test can change the free space between two
    // runs. Both room and looked are declared before source and so outlive the hook that uses
    // them.
    int64_t room = 100;
    std::string looked;
    struct Source {
        platform::FreeSpaceSource previous;
        // Puts the earlier source back even when an assertion leaves the test early; otherwise
        // later tests would see the false free space.
        ~Source() { platform::SetFreeSpaceSource(previous); }
    } source{platform::SetFreeSpaceSource([&](const std::string& path) {
        looked = path;
        return room;
    })};
    EXPECT_EQ(Make(rip, false, 1000), CRipRead::kDiskFull) << error;
    EXPECT_NE(error.find("100 bytes free"), std::string::npos) << error;
    // The free space asked for is that of the folder the previews go to.
    EXPECT_EQ(std::filesystem::path(looked), std::filesystem::path(home.PathOf("Works/")));
    for (const char* name : {"Works/p.jpg", "Works/p_Original.jpg", "Works/p_White.jpg"})
        EXPECT_FALSE(home.Exists(name)) << name;

    room = int64_t{1} << 30;
    EXPECT_EQ(Make(rip, false, 1000), CRipRead::kDone) << error;
    for (const char* name : {"Works/p.jpg", "Works/p_Original.jpg", "Works/p_White.jpg"})
        EXPECT_TRUE(home.Exists(name)) << name;
}

TEST_F(PreviewTest, AFullDiskIsToldApartFromADamagedFile) {
    const std::string rip = Put("jobs/bars.prt", RipFile(SmallHeader(4, 34), Bars));
    // Every write to the first preview file meets a full disk.
    std::filesystem::create_directories(home.PathOf("Works"));
    // On Linux each write to /dev/full fails with "no space left on device", so the error comes up
    // during writing and not from the look at the free space beforehand.
    std::filesystem::create_symlink("/dev/full", home.PathOf("Works/p_Original.jpg"));
    EXPECT_EQ(Make(rip, false, 1000), CRipRead::kDiskFull) << error;
    EXPECT_NE(error.find("p_Original.jpg"), std::string::npos) << error;
    EXPECT_FALSE(home.Exists("Works/p.jpg"));
    EXPECT_FALSE(home.Exists("Works/p_White.jpg"));
}
