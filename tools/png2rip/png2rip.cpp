// png2rip [--dpi N] [--scale N] [--planes N] picture.png job.prt
//   Writes the picture as a RIP job: 1-bit planes yellow, magenta, cyan,
//   black, ordered dither, transparent pixels without ink; --planes 5-8 adds
//   blank planes after them, so that the job suits a model with more colour
//   channels (light cyan, light magenta, ...).
// png2rip --check job.prt
//   Opens the job as the program does; fails when it is refused or short.
// png2rip --help
//   Says so, and how to make a job of the printer model's colour count.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "PngImage.h"
#include "engine/load/RipRasterFile.h"

namespace {

// 8x8 Bayer thresholds, 0..63.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Ink of one pixel per plane in file order: yellow, magenta, cyan, black.
void Inks(const uint8_t* rgba, int ink[4]) {
    const int c = 255 - rgba[0];
    const int m = 255 - rgba[1];
    const int y = 255 - rgba[2];
    const int k = std::min(c, std::min(m, y));
    const int values[4] = {y - k, m - k, c - k, k};
    for (int p = 0; p < 4; ++p) ink[p] = values[p] * rgba[3] / 255;
}

int Convert(const std::string& pngPath, const std::string& jobPath, int dpi, int scale, int planes) {
    PngImage image;
    if (!image.Load(pngPath)) {
        std::fprintf(stderr, "png2rip: %s\n", image.Error().c_str());
        return 1;
    }
    const int width = image.Width() * scale;
    const int height = image.Height() * scale;
    RipFileHeader header;
    header.xDpi = dpi;
    header.yDpi = dpi;
    header.bytesPerRow = (width + 7) / 8;
    header.rows = height;
    header.usedWidth = width;
    header.planes = planes;
    header.bitsPerDot = 1;
    std::vector<uint8_t> bytes(RipFileHeader::kSize);
    header.ToBytes(bytes.data());
    std::vector<uint8_t> line(static_cast<size_t>(header.LineBytes()));
    for (int y = 0; y < height; ++y) {
        std::fill(line.begin(), line.end(), 0);
        for (int x = 0; x < width; ++x) {
            int ink[4];
            Inks(image.Pixel(x / scale, y / scale), ink);
            const int threshold = kBayer[y % 8][x % 8] * 4 + 2;
            for (int p = 0; p < 4; ++p) {
                if (ink[p] > threshold) {
                    line[static_cast<size_t>(p * header.bytesPerRow + x / 8)] |=
                        static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    std::ofstream out(jobPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "png2rip: cannot write %s\n", jobPath.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::string& jobPath) {
    RipRasterFile file;
    if (!file.Open(jobPath)) {
        std::fprintf(stderr, "%s\n", file.Error().c_str());
        return 1;
    }
    if (!file.Warning().empty()) {
        std::fprintf(stderr, "%s\n", file.Warning().c_str());
        return 1;
    }
    const RipFileHeader& h = file.Header();
    std::printf("%s: %d x %d dots, %d planes, %d x %d dpi\n", jobPath.c_str(), h.usedWidth, h.rows,
                h.planes, h.xDpi, h.yDpi);
    return 0;
}

}  // namespace

constexpr const char* kUsage =
    "usage: stelmar_png2rip [--dpi N] [--scale N] [--planes 4-8] picture.png job.prt\n"
    "       stelmar_png2rip --check job.prt\n";

// A job prints only on heads of its own colour count, and the default
// model's heads print six: the help says how to make one of the model's.
constexpr const char* kHelp =
    "Writes a PNG picture as a RIP job (\".prt\") that the program opens with File > Open.\n"
    "  --dpi N     the job's resolution, N x N dots an inch (default 720); one of the\n"
    "              printer model's print modes must print it (600 for KyoceraKJ4A_CMYK,\n"
    "              400 for the Polaris models, 1200 for RicohGen5_CMYK2WV)\n"
    "  --scale N   each pixel N x N dots (default 1)\n"
    "  --planes N  colour planes: 4 (the default) yellow, magenta, cyan, black; 5-8 adds\n"
    "              blank planes after them. The program prints a job only on heads of its\n"
    "              colour count: give the model's, ColorNo less WhiteColorNo in its model\n"
    "              file (cfg/<model>.ini) -- 6 for the default model KM1024i_8C\n"
    "              (--planes 6), 4 for the CMYK models.\n"
    "  --check     opens the job as the program does; fails when it is refused or short\n";

int main(int argc, char** argv) {
    int dpi = 720;
    int scale = 1;
    int planes = 4;
    std::vector<std::string> names;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        }
        if (arg == "--check") {
            check = true;
        } else if ((arg == "--dpi" || arg == "--scale") && i + 1 < argc) {
            (arg == "--dpi" ? dpi : scale) = std::atoi(argv[++i]);
        } else if (arg == "--planes" && i + 1 < argc) {
            planes = std::atoi(argv[++i]);
        } else {
            names.push_back(arg);
        }
    }
    if (check && names.size() == 1) return Check(names[0]);
    if (check || names.size() != 2 || dpi <= 0 || scale <= 0 || planes < 4 || planes > 8) {
        std::fprintf(stderr, "%s(--help says more)\n", kUsage);
        return 2;
    }
    return Convert(names[0], names[1], dpi, scale, planes);
}
