// What the preview view shows of a job's preview file: previews of any size
// the program writes, their tones when shown smaller, and why a preview that
// cannot be shown is not.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ShellTestHome.h"
#include "config/CGlobalParam.h"
#include "jobs/JpegFile.h"
#include "platform/qt/PreviewPicture.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "tasks/TaskFolders.h"

namespace {

using platform::qt::PreviewPicture;

// 4 x 4 ordered-dither thresholds, 0..15.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

double MeanGrey(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
    return sum / (double(area.width()) * area.height());
}

class PreviewShownTest : public ::testing::Test {
protected:
    PreviewShownTest() {
        param = CGlobalParam::GetInstance();
        param->IfQueryMainTankInkLevel = 0;  // only the picture is drawn
        param->ShowWhitePreview = 0;
        works = TaskFolders::WorksFolder();
        std::filesystem::create_directories(works);
        document.Attach(param, &view);
        view.Attach(&document, param, {});
    }

    // A preview as the preview maker writes it.
    std::string Write(const std::string& name, const PreviewImage& picture) const {
        const std::string path = works + "/" + name;
        std::string error;
        EXPECT_TRUE(JpegFile::Write(path, picture, JpegFile::kPreviewQuality, &error)) << error;
        return path;
    }

    // The view as it paints itself at its present size.
    QImage Painted() {
        QImage shot(view.size(), QImage::Format_RGB32);
        view.render(&shot);
        return shot;
    }

    stelmar_test::ShellTestHome home;
    CGlobalParam* param = nullptr;
    std::string works;
    CStelmarDoc document;
    CStelmarView view;
};

// Without zoom a preview has a pixel for every dot: an A4 page at 720 dpi is
// 5953 x 8419 pixels, more than the decoder takes whole.
TEST_F(PreviewShownTest, AnA4PageAt720DpiIsShownAndASizeBeyondTheDecoderIsToldAsTooLarge) {
    const int width = 5953;
    const int height = 8419;
    PreviewImage page(width, height, 200);  // light grey below
    std::fill(page.bgr.begin(), page.bgr.begin() + size_t(width) * 3 * (height / 2), uint8_t{60});
    const std::string path = Write("a4_720.jpg", page);

    document.LoadPreviewImage(path, 0);
    ASSERT_FALSE(document.Image().isNull()) << document.StatusText().toStdString();
    EXPECT_TRUE(document.StatusText().isEmpty());
    const QImage& image = document.Image();
    EXPECT_LE(qint64{image.width()} * image.height(), PreviewPicture::kMostPixels);
    EXPECT_NEAR(double(image.width()) / image.height(), double(width) / height, 0.002);
    EXPECT_NEAR(qGray(image.pixel(image.width() / 2, image.height() / 4)), 60, 3);
    EXPECT_NEAR(qGray(image.pixel(image.width() / 2, image.height() * 3 / 4)), 200, 3);

    // The view shows the page: dark above its middle, light below.
    view.resize(800, 600);
    const QImage shot = Painted();
    EXPECT_NEAR(qGray(shot.pixel(400, 150)), 60, 4);
    EXPECT_NEAR(qGray(shot.pixel(400, 450)), 200, 4);

    // Asked whole, the page is beyond the decoder's limit: said so, with its size.
    const PreviewPicture whole = PreviewPicture::Load(QString::fromStdString(path), QSize(width, height));
    EXPECT_EQ(whole.status(), PreviewPicture::Status::TooLarge);
    EXPECT_EQ(whole.FailureText().toStdString(),
              "预览图\"" + path + "\"（5953 x 8419 像素）太大，无法显示：内存不足。");
}

TEST_F(PreviewShownTest, APreviewThatCannotBeShownIsToldByItsFileAndWhy) {
    const std::string missing = works + "/gone.jpg";
    const std::string damaged = works + "/damaged.jpg";
    std::ofstream(damaged, std::ios::binary) << "no picture in here";
    document.LoadPreviewImage(missing, 0);
    EXPECT_TRUE(document.Image().isNull());
    EXPECT_EQ(document.StatusText().toStdString(), "文件未找到！请重新加载。\n\"" + missing + "\"");

    document.LoadPreviewImage(damaged, 0);
    EXPECT_TRUE(document.Image().isNull());
    const std::string text = document.StatusText().toStdString();
    EXPECT_EQ(text.rfind("预览图\"" + damaged + "\"无法读取：文件已损坏或不是图片", 0), 0u) << text;
    EXPECT_NE(text.find("请重新加载。"), std::string::npos) << text;

    // The white layer's file is the one named.
    document.LoadPreviewImage(works + "/job.jpg", 1);
    EXPECT_EQ(document.StatusText().toStdString(),
              "文件未找到！请重新加载。\n\"" + works + "/job_White.jpg\"");
}

// A halftoned grey wedge shown at a quarter of its size keeps the tone of
// every step: each shown pixel is the mean of the dots it covers, where one
// dot in sixteen would show the screen's pattern in place of the tone.
TEST_F(PreviewShownTest, AHalftonedWedgeShownSmallerKeepsTheToneOfEachStep) {
    constexpr int kSteps = 5;
    constexpr int kStepWidth = 320;
    constexpr int kHeight = 400;
    PreviewImage wedge(kSteps * kStepWidth, kHeight, 255);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < wedge.width; ++x) {
            const int sixteenths = (x / kStepWidth) * 4;  // 0, 25, 50, 75, 100 % of the dots
            if (kBayer4[y % 4][x % 4] < sixteenths) std::fill_n(wedge.Pixel(x, y), 3, uint8_t{0});
        }
    document.LoadPreviewImage(Write("wedge.jpg", wedge), 0);
    const QImage& source = document.Image();
    ASSERT_EQ(source.size(), QSize(1600, 400));

    view.resize(400, 300);  // the wedge shows at 400 x 100, from y = 100
    const QImage shot = Painted();
    const int top = (300 - 100) / 2;
    for (int step = 0; step < kSteps; ++step) {
        // The middle of the step, clear of its edges and of the progress frame.
        const QRect shown(step * 80 + 16, top + 20, 48, 60);
        const QRect file(shown.left() * 4, (shown.top() - top) * 4, shown.width() * 4, shown.height() * 4);
        const double expected = MeanGrey(source, file);
        EXPECT_NEAR(MeanGrey(shot, shown), expected, 6.0) << "step " << step << " of " << kSteps;
    }
    EXPECT_LT(MeanGrey(source, QRect(2 * 320 + 64, 80, 192, 240)), 160) << "the 50 % step is mid grey";
    EXPECT_GT(MeanGrey(source, QRect(2 * 320 + 64, 80, 192, 240)), 95);
}

}  // namespace
