// Opening and sorting the vocabulary, each against its plain baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "bench_data.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/quicksort.h"

using namespace quenlor;

namespace {

const std::vector<std::string>& entries500k() {
    static const auto v = bench::generateVocabulary(500000);
    return v;
}

const std::string& vocabularyFile() {
    static const std::string path = [] {
        std::vector<std::string> fragments;
        for (int i = 0; i < 60; ++i) fragments.push_back("fr" + std::to_string(i) + "=x" + std::to_string(i));
        bench::writeScratchFile("bench.PRC", fragments);
        return bench::writeScratchFile("bench.voc", entries500k());
    }();
    return path;
}

void OpenBaseline(benchmark::State& state) {
    // The plain way: the whole file in one read, split at CR LF.
    const std::string& path = vocabularyFile();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        std::string data(static_cast<size_t>(std::ftell(f)), '\0');
        std::rewind(f);
        size_t got = std::fread(data.data(), 1, data.size(), f);
        std::fclose(f);
        data.resize(got);
        std::vector<std::string> lines;
        const char* p = data.data();
        const char* end = p + data.size();
        while (p < end) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
            if (!cr) cr = end;
            lines.emplace_back(p, cr);
            p = cr + (cr + 1 < end && cr[1] == '\n' ? 2 : 1);
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(OpenBaseline)->Unit(benchmark::kMillisecond);

void OpenAprifile(benchmark::State& state) {
    bench::QuietPlatform platform;
    platform.nextFile = vocabularyFile();
    shell::Quenlor q(platform);
    for (auto _ : state) {
        q.click("aprifile");
        if (q.TotVoc != 500000 || q.c("ListPron").count() != 60) state.SkipWithError("open failed");
    }
}
BENCHMARK(OpenAprifile)->Unit(benchmark::kMillisecond);

// Four shapes of a table of 1,000,000 slots.
std::vector<std::string> shape(int which) {
    static const auto million = bench::generateVocabulary(1000000, 9);
    std::mt19937 rng(11);
    std::vector<std::string> v(1000001);
    std::copy(million.begin(), million.end(), v.begin() + 1);
    switch (which) {
        case 0:  // shuffled
            std::shuffle(v.begin() + 1, v.end(), rng);
            break;
        case 1:  // sorted
            break;
        case 2: {  // sorted, with 1,000 new entries appended at the end
            std::vector<std::string> extra = bench::generateVocabulary(1000, 77);
            for (auto& e : extra) e = "n" + e;
            std::copy(extra.begin(), extra.end(), v.end() - 1000);
            break;
        }
        case 3:  // 200,000 empty slots among shuffled entries
            for (int i = 1; i <= 200000; ++i) v[i].clear();
            std::shuffle(v.begin() + 1, v.end(), rng);
            break;
    }
    return v;
}

const char* const kShapes[] = {"shuffled", "sorted", "sorted+1000", "200k-empty"};

void SortStd(benchmark::State& state) {
    const auto input = shape(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        auto v = input;
        state.ResumeTiming();
        std::sort(v.begin() + 1, v.end(), text::entryLess);
        benchmark::DoNotOptimize(v.data());
        state.PauseTiming();
        v = {};
        state.ResumeTiming();
    }
}
BENCHMARK(SortStd)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void SortQuicksort(benchmark::State& state) {
    const auto input = shape(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)]);
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto v = input;
        state.ResumeTiming();
        vocab::quicksort(v, 1, 1000000, rng);
        benchmark::DoNotOptimize(v.data());
        state.PauseTiming();
        v = {};
        state.ResumeTiming();
    }
}
BENCHMARK(SortQuicksort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
