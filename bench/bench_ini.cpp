// Configuration files sized like a real model file (about 30 KB, 500 keys):
// CIniFile writes one key at a time, each an edit and a replace of the whole
// file; CIniFileBatch, through which the store saves, makes every edit in
// memory and replaces the file once, flushed to disk. A load reads the keys
// one at a time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/CIniFile.h"
#include "config/CIniFileBatch.h"

namespace {

constexpr int kKeys = 500;

class IniBenchHome {
public:
    IniBenchHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-bench-ini-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        ::setenv("STELMAR_HOME", path_.c_str(), 1);
    }
    ~IniBenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

struct Key {
    std::string section;
    std::string name;
};

std::vector<Key> ModelKeys() {
    std::vector<Key> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back({i < 400 ? "ST2513-KM1024i" : "ST2513-KM1024i_LIST",
                        "SomeModelKey" + std::to_string(i)});
    }
    return keys;
}

// Mostly short numbers, every seventh key a long list.
std::string Value(int i, int round) {
    if (i % 7 == 0) return std::string(300, static_cast<char>('0' + round % 10));
    return std::to_string(i * 10 + round);
}

void SaveAll(CIniFile& file, const std::vector<Key>& keys, int round) {
    for (size_t i = 0; i < keys.size(); ++i) {
        file.WriteString(keys[i].section, keys[i].name, Value(static_cast<int>(i), round));
    }
}

void BM_SaveModelFile(benchmark::State& state) {
    IniBenchHome home;
    CIniFile file("bench.ini", CIniFile::IfMissing::Create);
    const std::vector<Key> keys = ModelKeys();
    SaveAll(file, keys, 0);
    int round = 1;
    for (auto _ : state) SaveAll(file, keys, round++);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SaveModelFile)->Unit(benchmark::kMillisecond);

void SaveAllInOneRun(const std::vector<Key>& keys, int round) {
    CIniFileBatch file("bench.ini", CIniFile::IfMissing::Create);
    for (size_t i = 0; i < keys.size(); ++i) {
        file.WriteString(keys[i].section, keys[i].name, Value(static_cast<int>(i), round));
    }
    file.Commit();
}

void BM_SaveModelFileInOneRun(benchmark::State& state) {
    IniBenchHome home;
    const std::vector<Key> keys = ModelKeys();
    SaveAllInOneRun(keys, 0);
    int round = 1;
    for (auto _ : state) SaveAllInOneRun(keys, round++);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SaveModelFileInOneRun)->Unit(benchmark::kMillisecond);

// Saving values that did not change: nothing is rewritten.
void BM_SaveUnchangedModelFile(benchmark::State& state) {
    IniBenchHome home;
    CIniFile file("bench.ini", CIniFile::IfMissing::Create);
    const std::vector<Key> keys = ModelKeys();
    SaveAll(file, keys, 0);
    for (auto _ : state) SaveAll(file, keys, 0);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SaveUnchangedModelFile)->Unit(benchmark::kMillisecond);

void BM_LoadModelFile(benchmark::State& state) {
    IniBenchHome home;
    CIniFile file("bench.ini", CIniFile::IfMissing::Create);
    const std::vector<Key> keys = ModelKeys();
    SaveAll(file, keys, 0);
    for (auto _ : state) {
        for (const Key& key : keys) benchmark::DoNotOptimize(file.GetInt(key.section, key.name, 0));
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_LoadModelFile)->Unit(benchmark::kMillisecond);

}  // namespace
