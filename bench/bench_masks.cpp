// The masks of a job on the largest sample printer model: the pass masks of
// an 8-pass job and the random feather mask over the whole print width, with
// the feather lines of the built-in "Noramal" preset (half of the most a
// preset may set). Together they must stay well under one pass's carriage
// time (100 ms). The half sets of the random feather mask are drawn on one
// thread and on four workers, at the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mask/FeatherMask.h"
#include "engine/mask/PassMaskSet.h"
#include "engine/mask/ZeroedBytes.h"
#include "platform/IniProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace {

constexpr int kMaskPasses = 8;

// The mask geometry of a model file's widest job.
struct ModelMasks {
    std::string file;
    int bitsPerPixel = 1;
    int bytesPerRow = 0;  // the whole print width at the highest X resolution
    int featherRows = 0;  // HeadHoleNo x GroupNo / 2 / 2
};

int ModelInt(const std::string& path, const std::string& section, const char* key) {
    return platform::ParseIntPrefix(platform::ReadIniValue(path, section, key).value_or("0"));
}

ModelMasks ReadModel(const std::string& folder, const std::string& name) {
    ModelMasks m;
    m.file = name;
    const std::string path = folder + "/" + name;
    for (const std::string& section : platform::ReadIniSectionNames(path)) {
        if (!platform::ReadIniValue(path, section, "MaxPrintWidth")) continue;
        const std::string listSection = section + "_LIST";
        int dpi = 0;
        const std::string list =
            platform::ReadIniValue(path, listSection, "HoriPrintResolutionList").value_or("");
        for (size_t at = 0; at <= list.size();) {
            const size_t end = std::min(list.find('&', at), list.size());
            dpi = std::max(dpi, platform::ParseIntPrefix(list.substr(at, end - at)));
            at = end + 1;
        }
        m.bitsPerPixel = std::max(1, ModelInt(path, section, "BitsPerPixel"));
        const double dots = ModelInt(path, section, "MaxPrintWidth") / 25.4 * dpi;
        m.bytesPerRow = static_cast<int>(dots * m.bitsPerPixel / 8);
        m.featherRows =
            ModelInt(path, section, "HeadHoleNo") * ModelInt(path, section, "GroupNo") / 2 / 2;
        break;
    }
    return m;
}

// The sample model files of the source tree: this file's path is either
// whole or relative to the build folder, the parent of the executable's
// (other benchmarks move the program folder, so it is not asked).
std::string SampleModelFolder() {
    const std::filesystem::path source(__FILE__);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path root =
        source.is_absolute() ? source : exe.parent_path() / ".." / source;
    return (root.parent_path().parent_path() / "resources" / "cfg").lexically_normal().string();
}

const ModelMasks& LargestModel() {
    static const ModelMasks largest = [] {
        const std::string folder = SampleModelFolder();
        ModelMasks best;
        for (const std::string& name : platform::ListFiles(folder, ".ini")) {
            const ModelMasks m = ReadModel(folder, name);
            if (static_cast<long>(m.bytesPerRow) * m.featherRows >
                static_cast<long>(best.bytesPerRow) * best.featherRows)
                best = m;
        }
        return best;
    }();
    return largest;
}

FeatherBuildOptions NormalPreset() {
    FeatherBuildOptions options;
    options.preset = CurrentMaskConfig{0, 100, 50, 4, 4, 8, 1, 0, 0, 0};
    options.seed = 1;
    options.logBuildTime = false;
    return options;
}

void Describe(benchmark::State& state, const ModelMasks& m) {
    state.SetLabel(m.file + " " + std::to_string(m.featherRows) + " rows x " +
                   std::to_string(m.bytesPerRow) + " bytes, " + std::to_string(m.bitsPerPixel) +
                   " bit");
}

void BM_JobMasks(benchmark::State& state) {
    const ModelMasks& m = LargestModel();
    PassMaskSet passMasks;
    FeatherMask feather;
    for (auto _ : state) {
        passMasks.GenerateMasks(m.bitsPerPixel, kMaskPasses, PassMaskSettings{});
        feather.Build(m.featherRows, m.bytesPerRow, false, m.bitsPerPixel, false, 0,
                      NormalPreset());
        benchmark::DoNotOptimize(feather.SetA(0));
        feather.Free();
    }
    Describe(state, m);
}
BENCHMARK(BM_JobMasks)->Unit(benchmark::kMillisecond);

void BM_PassMasks(benchmark::State& state) {
    const ModelMasks& m = LargestModel();
    PassMaskSet passMasks;
    for (auto _ : state) {
        passMasks.GenerateMasks(m.bitsPerPixel, kMaskPasses, PassMaskSettings{});
        benchmark::DoNotOptimize(passMasks.Plane(0, false));
    }
    Describe(state, m);
}
BENCHMARK(BM_PassMasks)->Unit(benchmark::kMillisecond);

void BM_FeatherMask(benchmark::State& state) {
    const ModelMasks& m = LargestModel();
    FeatherMask feather;
    for (auto _ : state) {
        feather.Build(m.featherRows, m.bytesPerRow, false, m.bitsPerPixel, false, 0,
                      NormalPreset());
        benchmark::DoNotOptimize(feather.SetA(0));
        feather.Free();
    }
    Describe(state, m);
}
BENCHMARK(BM_FeatherMask)->Unit(benchmark::kMillisecond);

// Arg 0: on the calling thread; 1: on the four workers.
void BM_FeatherHalfSets(benchmark::State& state) {
    const ModelMasks& m = LargestModel();
    const size_t bytes = static_cast<size_t>(m.featherRows / 2) * m.bytesPerRow;
    ZeroedBytes halfA;
    ZeroedBytes halfB;
    halfA.Allocate(bytes);
    halfB.Allocate(bytes);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            FeatherMask::BuildHalfSets(m.featherRows, m.bytesPerRow, halfA.Data(), halfB.Data(),
                                       m.bitsPerPixel);
        } else {
            FeatherMask::BuildThreaded(m.featherRows, m.bytesPerRow, halfA.Data(), halfB.Data(),
                                       m.bitsPerPixel, 1);
        }
        benchmark::DoNotOptimize(halfA.Data());
    }
    Describe(state, m);
}
BENCHMARK(BM_FeatherHalfSets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
