#include "boardsim/media/SimMediaCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boardsim/SimBoardModel.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "boardsim/media/SimMediaPng.h"
#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "engine/load/RipFileHeader.h"
#include "platform/ProgramFolder.h"
#include "boardsim/media/SimProgramMachine.h"

namespace boardsim {

namespace {

bool ReadShape(const std::string& path, SimJobShape* shape) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    *shape = SimJobShape::FromHeader(RipFileHeader::FromBytes(head));
    return shape->planes > 0 && shape->rows > 0 && shape->bytesPerRow > 0;
}

// A test pattern has no file; its shape is written XDPIxYDPI:BYTES[:BITS]
// (the pattern job's resolution, bytes per row and bits per dot, one when
// left out), a plane per channel of the model.
struct ShapeText {
    int x = 0, y = 0, bytes = 0, bits = 1;
};

bool ReadShapeText(const std::string& text, ShapeText* t) {
    int used = 0;
    if (std::sscanf(text.c_str(), "%dx%d:%d%n", &t->x, &t->y, &t->bytes, &used) != 3) return false;
    if (used < static_cast<int>(text.size())) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, ":%d%n", &t->bits, &more) != 1) return false;
        used += more;
    }
    return used == static_cast<int>(text.size()) && t->x > 0 && t->y > 0 && t->bytes > 0 &&
           (t->bits == 1 || t->bits == 2);
}

bool LooksLikeShape(const std::string& text) {
    ShapeText t;
    return ReadShapeText(text, &t);
}

bool ParseShape(const std::string& text, const CGlobalParam& store, SimJobShape* shape) {
    ShapeText t;
    if (!ReadShapeText(text, &t)) return false;
    *shape = SimJobShape{t.x, t.y, t.bits, store.ColorNo, t.bytes, 1};
    return true;
}

// The media of a test pattern reaches from the first pass's band, put at its
// top, to the last pass's band below every feed.
void FitPatternRows(CGlobalParam& store, const std::vector<SimPass>& passes, SimJobShape* shape,
                    int* firstRows) {
    SimMediaJob probe(store, *shape);
    int64_t fed = 0;
    for (const SimPass& pass : passes) fed += pass.feed;
    const int band = std::max(probe.BandRows(), 1);
    if (*firstRows < 0) *firstRows = band;
    shape->rows = *firstRows + probe.RowsOfPulses(fed) + band;
}

// Rebuilds the media of the passes printed so far for the file's job, or
// for the test pattern of the shape given.
std::string Rebuild(SimBoardModel& model, const std::string& path, const std::string& firstRows,
                    bool pattern, bool ownStore, SimMediaImage* image, int* colourChannels) {
    CGlobalParam& store = *CGlobalParam::GetInstance();
    SimJobShape shape;
    int first = firstRows.empty() ? -1 : std::atoi(firstRows.c_str());
    const std::vector<SimPass> passes = model.Passes();
    // A RIP job's heads are corrected for their calibration; a test
    // pattern's are where the model puts them (the patterns measure them).
    SimHeads heads = SimHeads::AsCalibrated;
    SimJobSettings settings;
    if (pattern && ParseShape(path, store, &shape)) {
        FitPatternRows(store, passes, &shape, &first);
        heads = SimHeads::AsModelled;
    } else if (!ReadShape(path, &shape)) {
        return "ERR no RIP file " + path;
    } else {
        // The program's print thread works with the heads' horizontal tables
        // of the job's dot depth; the model file loads those of its own
        // ("BitsPerPixel").
        // The speed list and the tables are the store's; in the program's
        // own process its threads copy the store meanwhile.
        const auto write = StoreLock::Write();
        if (ownStore) store.SelectHoriErrTables(std::max(shape.bitsPerDot, 1));
        settings = SimJobSettings::FromBoard(store, shape, passes);
    }
    SimMediaJob job(store, shape, heads, settings);
    std::string error;
    if (!SimMediaImage::Compose(job, passes, first, image, &error)) return "ERR " + error;
    *colourChannels = job.ColourChannels();
    return {};
}

}  // namespace

std::string RunMediaCommand(SimBoardModel& model, const std::vector<std::string>& args,
                            bool ownStore) {
    if (args.size() == 1 && args[0] == "clear") {
        model.ClearPasses();
        return "OK cleared";
    }
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "compare") {
        SimMediaImage image;
        int colours = 0;
        const std::string failed = Rebuild(model, args[1], args.size() == 3 ? args[2] : "", false, ownStore, &image, &colours);
        if (!failed.empty()) return failed;
        const SimMediaComparison result = SimMediaCompare::WithFile(image, args[1], colours);
        std::string text = result.Text();
        for (char& ch : text)
            if (ch == '\n') ch = ';';
        return (result.Equal() ? "OK " : "ERR ") + text;
    }
    if (args.size() >= 3 && args.size() <= 4 && args[0] == "save") {
        SimMediaImage image;
        int colours = 0;
        const std::string failed = Rebuild(model, args[1], args.size() == 4 ? args[3] : "", true, ownStore, &image, &colours);
        if (!failed.empty()) return failed;
        std::string error;
        if (!SimMediaPng::WriteChannels(image, args[2], &error)) return "ERR " + error;
        return "OK " + std::to_string(image.Channels()) + " pictures in " + args[2];
    }
    return "ERR usage: image compare FILE.prt [FIRST_ROWS] | image save FILE.prt|XDPIxYDPI:BYTES[:BITS] "
           "FOLDER [FIRST_ROWS] | image clear";
}

void AddMediaCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model,
                      std::shared_ptr<SimProgramMachine> machine) {
    channel.AddCommand("image",
                       "image compare FILE.prt [FIRST_ROWS] | image save "
                       "FILE.prt|XDPIxYDPI:BYTES[:BITS] FOLDER [FIRST_ROWS] | image clear",
                       [model, machine](BoardSim&, const std::vector<std::string>& args) {
                           std::unique_lock<std::mutex> lock;
                           if (machine) lock = machine->Lock();
                           // The media is rebuilt with the program folder's
                           // model: none before the program has set it up.
                           const bool clear = args.size() == 2 && args[1] == "clear";
                           if (machine && !machine->HasModel() && !clear)
                               return "ERR no printer model to rebuild the media with: the "
                                      "program has not set up its folder " +
                                      platform::ProgramFolder() + " yet";
                           // The stand-in program reads the folder for itself.
                           return RunMediaCommand(
                               *model, std::vector<std::string>(args.begin() + 1, args.end()),
                               machine != nullptr);
                       });
}

std::string ResolveCallerPaths(const std::string& line, const std::string& callerFolder) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 3 || words[0] != "image" || (words[1] != "compare" && words[1] != "save"))
        return line;
    // FILE, and FOLDER for save; a pattern's shape is no path.
    const std::size_t end = std::min<std::size_t>(words[1] == "save" ? 4 : 3, words.size());
    for (std::size_t i = 2; i < end; ++i) {
        if (i == 2 && words[1] == "save" && LooksLikeShape(words[i])) continue;
        const std::filesystem::path path(words[i]);
        if (path.is_relative())
            words[i] = (std::filesystem::path(callerFolder) / path).lexically_normal().string();
    }
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace boardsim
