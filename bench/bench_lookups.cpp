// The parameter store's lookups on the print path, on a 32-head model
// (8 channels x 4 groups). Each cached lookup also checks the texts of the
// lists it reads against its parsed copy. BM_FindHeadIndexParsingEachCall
// walks and parses the head list the way an uncached lookup has to, for
// comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "config/CGlobalParam.h"
#include "tests/platform/TempProgramFolder.h"

namespace {

constexpr int kColours = 8;
constexpr int kGroups = 4;

void FillModel(CGlobalParam& s) {
    s.ClearLists();
    s.ColorNo = kColours;
    s.WhiteColorNo = 2;
    s.GroupNo = kGroups;
    s.HeadHoleNo = 1024;
    s.PrinterResolution = 600;
    for (int g = 0; g < kGroups; ++g) {
        for (int c = 0; c < kColours; ++c) {
            s.HeadArrayOrder.push_back(std::to_string(c) + "," + std::to_string(g));
            s.VerErr.push_back((c * 7 + g * 3) % 11 - 5);
            s.MergeBit.insert(s.MergeBit.end(), {-1, -1});
            s.IsPrinted.push_back(1);
        }
    }
    s.ResolutionList = {"360*600", "720*600", "720*1200", "1080*1200", "1440*1200", "720*1800"};
    s.HoriPrintResolutionList = {"360", "720", "1080", "1440"};
    s.TotalSpeedList = {"1,2,3", "1,2,3,4", "2,3", "3"};
    s.PassList = {"1", "2", "3", "4", "6", "8"};
    s.ToTalPassList = {"1", "2", "3", "4", "6", "8", "12", "16", "24"};
    for (int r = 0; r < 6; ++r) {
        for (int p = 0; p < 6; ++p) {
            s.PrintTypeParamList.push_back(std::to_string(r) + "," + std::to_string(p) + ",0");
        }
    }
    s.Feather.FeatherModeCount = 4;
    s.Feather.FeatherMode = 1;
    s.Feather.FeatherLinesList = {0, 32, 64, 128};
    s.FeatherBoostMode = 1;
}

bool HoldsModel(const CGlobalParam& s) {
    return s.GroupNo == kGroups && s.ColorNo == kColours && s.PrinterResolution == 600 &&
           s.HeadArrayOrder.size() == static_cast<std::size_t>(kColours * kGroups) &&
           s.HeadArrayOrder.back() == "7,3" && s.PrintTypeParamList.size() == 36 &&
           s.ToTalPassList.size() == 9 && s.TotalSpeedList.size() == 4 &&
           s.Feather.FeatherLinesList.size() == 4;
}

int ParseEachCall(const std::vector<std::string>& order, int colour, int group) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& entry = order[i];
        const std::size_t comma = entry.find(',');
        const int c = comma == std::string::npos ? 0 : std::atoi(entry.substr(0, comma).c_str());
        const int g = std::atoi(entry.substr(comma == std::string::npos ? 0 : comma + 1).c_str());
        if (c == colour && g == group) return static_cast<int>(i);
    }
    return -1;
}

// The store of the benchmarks, made on first use in a program folder of its
// own. It is the process's one store, which other benchmarks load with models
// of their own: each benchmark fills it anew.
CGlobalParam& Store() {
    static TempProgramFolder home;
    static std::mutex mutex;
    // The threads of one benchmark all ask; only the first fills.
    std::lock_guard lock(mutex);
    home.Write("stelmar.ini", "[SYSTEM]\r\n");
    CGlobalParam* s = CGlobalParam::GetInstance();
    if (!HoldsModel(*s)) FillModel(*s);
    return *s;
}

void BM_FindHeadIndex(benchmark::State& state) {
    CGlobalParam& s = Store();
    int c = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.FindHeadIndex(c % kColours, (c / kColours) % kGroups));
        ++c;
    }
}
BENCHMARK(BM_FindHeadIndex)->Threads(1)->Threads(4);

void BM_FindHeadIndexParsingEachCall(benchmark::State& state) {
    const std::vector<std::string>& order = Store().HeadArrayOrder;
    int c = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseEachCall(order, c % kColours, (c / kColours) % kGroups));
        ++c;
    }
}
BENCHMARK(BM_FindHeadIndexParsingEachCall);

void BM_GetColorVerErrOffset(benchmark::State& state) {
    CGlobalParam& s = Store();
    int c = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.GetColorVerErrOffset(c++ % kColours, 0));
}
BENCHMARK(BM_GetColorVerErrOffset);

void BM_GetChannelIndex(benchmark::State& state) {
    CGlobalParam& s = Store();
    const std::string name = "W2";
    for (auto _ : state) benchmark::DoNotOptimize(s.GetChannelIndex(name));
}
BENCHMARK(BM_GetChannelIndex);

void BM_GetTotalPassIndex(benchmark::State& state) {
    CGlobalParam& s = Store();
    int mode = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.GetTotalPassIndex(mode++ % 36));
}
BENCHMARK(BM_GetTotalPassIndex);

void BM_FindPrintModeByResolution(benchmark::State& state) {
    CGlobalParam& s = Store();
    for (auto _ : state) benchmark::DoNotOptimize(s.FindPrintModeByResolution(720, 1800));
}
BENCHMARK(BM_FindPrintModeByResolution);

void BM_LoadSpeedListForResolution(benchmark::State& state) {
    CGlobalParam& s = Store();
    for (auto _ : state) benchmark::DoNotOptimize(s.LoadSpeedListForResolution(720, 1));
}
BENCHMARK(BM_LoadSpeedListForResolution);

void BM_CalcFeatherOffsets(benchmark::State& state) {
    CGlobalParam& s = Store();
    FeatherSetting result;
    for (auto _ : state) benchmark::DoNotOptimize(s.CalcFeatherOffsets(result, 6, true));
}
BENCHMARK(BM_CalcFeatherOffsets);

// What the first lookup after an edit of a list pays to parse the lists again.
void BM_FindHeadIndexAfterListEdit(benchmark::State& state) {
    CGlobalParam& s = Store();
    std::string& entry = s.HeadArrayOrder.back();
    for (auto _ : state) {
        entry[0] = entry[0] == '7' ? '6' : '7';
        benchmark::DoNotOptimize(s.FindHeadIndex(7, 3));
    }
    entry[0] = '7';
}
BENCHMARK(BM_FindHeadIndexAfterListEdit);

// What the first lookup after a reload pays to parse the lists again.
void BM_FindHeadIndexAfterInvalidation(benchmark::State& state) {
    CGlobalParam& s = Store();
    for (auto _ : state) {
        s.InvalidateLookupCaches();
        benchmark::DoNotOptimize(s.FindHeadIndex(7, 3));
    }
}
BENCHMARK(BM_FindHeadIndexAfterInvalidation);

}  // namespace
