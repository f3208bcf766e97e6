#include "boardsim/media/SimMediaCommands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "boardsim/SimBoardModel.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "boardsim/media/SimMediaPng.h"
#include "config/CGlobalParam.h"
#include "engine/load/RipFileHeader.h"
#include "platform/ProgramFolder.h"

namespace boardsim {

namespace {

bool ReadShape(const std::string& path, SimJobShape* shape) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    *shape = SimJobShape::FromHeader(RipFileHeader::FromBytes(head));
    return shape->planes > 0 && shape->rows > 0 && shape->bytesPerRow > 0;
}

// Rebuilds the media of the passes printed so far for the file's job.
std::string Rebuild(SimBoardModel& model, const std::string& path, const std::string& firstRows,
                    SimMediaImage* image, int* colourChannels) {
    SimJobShape shape;
    if (!ReadShape(path, &shape)) return "ERR no RIP file " + path;
    CGlobalParam& store = *CGlobalParam::GetInstance();
    SimMediaJob job(store, shape);
    std::string error;
    const int first = firstRows.empty() ? -1 : std::atoi(firstRows.c_str());
    if (!SimMediaImage::Compose(job, model.Passes(), first, image, &error)) return "ERR " + error;
    *colourChannels = job.ColourChannels();
    return {};
}

}  // namespace

uint32_t ModelColumnBytes() {
    // Reading the store makes the program folder's own folders: only a
    // folder the program has set up is read.
    if (!std::filesystem::is_regular_file(platform::ProgramFolder() + "/stelmar.ini")) return 0;
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    if (slots <= 0 || p.OutputBitWidth <= 0 || p.OutputBitWidth % 8 != 0) return 0;
    return static_cast<uint32_t>(slots * (p.OutputBitWidth / 8));
}

std::string RunMediaCommand(SimBoardModel& model, const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "clear") {
        model.ClearPasses();
        return "OK cleared";
    }
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "compare") {
        SimMediaImage image;
        int colours = 0;
        const std::string failed = Rebuild(model, args[1], args.size() == 3 ? args[2] : "", &image, &colours);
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
        const std::string failed = Rebuild(model, args[1], args.size() == 4 ? args[3] : "", &image, &colours);
        if (!failed.empty()) return failed;
        std::string error;
        if (!SimMediaPng::WriteChannels(image, args[2], &error)) return "ERR " + error;
        return "OK " + std::to_string(image.Channels()) + " pictures in " + args[2];
    }
    return "ERR usage: image compare FILE.prt [FIRST_ROWS] | image save FILE.prt FOLDER [FIRST_ROWS] | image clear";
}

void AddMediaCommands(SimControlChannel& channel, std::shared_ptr<SimBoardModel> model) {
    channel.AddCommand("image",
                       "image compare FILE.prt [FIRST_ROWS] | image save FILE.prt FOLDER "
                       "[FIRST_ROWS] | image clear",
                       [model](BoardSim&, const std::vector<std::string>& args) {
                           return RunMediaCommand(
                               *model, std::vector<std::string>(args.begin() + 1, args.end()));
                       });
}

}  // namespace boardsim
