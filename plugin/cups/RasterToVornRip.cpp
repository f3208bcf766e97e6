// The CUPS filter "rastertovornrip": CUPS raster in (from the usual filters
// of a PDF or any other document), the RIP job stream out, for the backend
// "vornpt".
//
//   rastertovornrip job user title copies options [file]

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugin/cups/RasterToRip.h"

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "ERROR: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr, "Usage: %s job user title copies options [file]\n", argv[0]);
        return 1;
    }
    int fd = 0;
    if (argc == 7 && (fd = ::open(argv[6], O_RDONLY | O_CLOEXEC)) < 0)
        return Fail(std::string("cannot open ") + argv[6]);
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    if (raster == nullptr) return Fail("not a CUPS raster");
    std::FILE* spool = std::tmpfile();
    if (spool == nullptr) return Fail("no spool file");
    RasterToRip converter(spool);
    // The colour count of the printer model: the queue's PPD option (set with
    // lpadmin -o StelmarPlanes=N) or the job's own.
    std::string ppdText;
    if (const char* ppd = std::getenv("PPD"); ppd != nullptr && *ppd != '\0') {
        std::ifstream in(ppd);
        ppdText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const int planes = RasterToRip::RequestedPlanes(argv[5], ppdText);
    if (planes != 0 && !converter.SetOutputPlanes(planes))
        return Fail("StelmarPlanes " + std::to_string(planes) + " is not 4 to 8");
    cups_page_header2_t header;
    std::vector<uint8_t> line;
    std::string error;
    int pages = 0;
    while (cupsRasterReadHeader2(raster, &header)) {
        RasterPage page;
        page.width = static_cast<int>(header.cupsWidth);
        page.height = static_cast<int>(header.cupsHeight);
        page.bitsPerColor = static_cast<int>(header.cupsBitsPerColor);
        page.colorSpace = static_cast<int>(header.cupsColorSpace);
        page.colorOrder = static_cast<int>(header.cupsColorOrder);
        page.bytesPerLine = static_cast<int>(header.cupsBytesPerLine);
        page.xDpi = static_cast<int>(header.HWResolution[0]);
        page.yDpi = static_cast<int>(header.HWResolution[1]);
        if (!converter.BeginPage(page, &error)) return Fail(error);
        std::fprintf(stderr, "INFO: Converting page %d\n", ++pages);
        line.resize(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y) {
            if (cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine) == 0) break;
            converter.AddLine(line.data());
        }
    }
    cupsRasterClose(raster);
    if (!converter.Finish(stdout, &error)) return Fail(error);
    std::fclose(spool);
    return 0;
}
