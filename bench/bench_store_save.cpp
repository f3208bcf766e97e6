// A full save of the store after every value changed: the model file and
// "stelmar.ini" of a shipped sample, each value on disk replaced by one the
// store never writes, so that every key the save writes changes. The save
// replaces each file once (flushed to disk); BM_SaveParamKeyByKey writes the
// same keys one at a time through CIniFile, as every save did before, for
// comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/CGlobalParam.h"
#include "config/CIniFile.h"
#include "tests/platform/TempProgramFolder.h"

namespace {

constexpr const char* kSample = "KM1024i_8C.ini";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every "key=value" line with the value "~".
std::string EveryValueOther(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && line[0] != '[' && line[0] != ';') {
            line = line.substr(0, eq + 1) + "~\r\n";
        }
        out += line;
        start = end;
    }
    return out;
}

// The store loaded from the sample in a program folder of its own, and the
// files with every value changed. The store is the process's one store, which
// other benchmarks fill with models of their own.
class SaveBench {
public:
    SaveBench() {
        const std::string model =
            ReadFile(std::filesystem::path(STELMAR_SOURCE_DIR) / "resources/cfg" / kSample);
        const std::string system =
            "[SYSTEM]\r\nLanguage=0\r\nPrinterIni=" + std::string(kSample) + "\r\nPrinter=0\r\n";
        home_.Write("stelmar.ini", system);
        home_.Write(ModelName(), model);
        store_ = CGlobalParam::GetInstance();
        store_->LoadParam();
        changedSystem_ = EveryValueOther(system);
        changedModel_ = EveryValueOther(model);
    }

    CGlobalParam& Store() { return *store_; }
    static std::string ModelName() { return std::string("cfg/") + kSample; }

    void ChangeEveryValueOnDisk() const {
        home_.Write("stelmar.ini", changedSystem_);
        home_.Write(ModelName(), changedModel_);
    }

private:
    TempProgramFolder home_;
    CGlobalParam* store_ = nullptr;
    std::string changedSystem_;
    std::string changedModel_;
};

template <typename Save>
void RunSaves(benchmark::State& state, Save save) {
    SaveBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.ChangeEveryValueOnDisk();
        state.ResumeTiming();
        save(bench.Store());
    }
}

void BM_SaveParamEveryValueChanged(benchmark::State& state) {
    RunSaves(state, [](CGlobalParam& s) { s.SaveParam(); });
}
BENCHMARK(BM_SaveParamEveryValueChanged)->Unit(benchmark::kMillisecond);

// Every key of the three model savers: the board save, then the save.
void BM_SaveBoardAndParamEveryValueChanged(benchmark::State& state) {
    RunSaves(state, [](CGlobalParam& s) {
        s.SaveBoardParam();
        s.SaveParam();
    });
}
BENCHMARK(BM_SaveBoardAndParamEveryValueChanged)->Unit(benchmark::kMillisecond);

void BM_SaveParamKeyByKey(benchmark::State& state) {
    RunSaves(state, [](CGlobalParam& s) {
        CIniFile system("stelmar.ini");
        s.WriteSystemKeys(system);
        CIniFile model(SaveBench::ModelName());
        s.SavePrinterParam(model);
    });
}
BENCHMARK(BM_SaveParamKeyByKey)->Unit(benchmark::kMillisecond);

}  // namespace
