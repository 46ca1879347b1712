// Opening and sorting the vocabulary, each against its plain baseline, and
// the peak resident memory of a fresh process that opens the 500,000 entries
// against the file's size.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench_data.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/quicksort.h"

using namespace quenlor;

namespace {

// The vocabulary that is opened, and the table of slots that is sorted.
const int32_t kEntries = bench::sized(500000, 2000);
const int32_t kSlots = bench::sized(1000000, 4000);

const std::vector<std::string>& entries500k() {
    static const auto v = bench::generateVocabulary(kEntries);
    return v;
}

const std::string& vocabularyFile() {
    static const std::string path = [] {
        std::vector<std::string> fragments;
        for (int i = 0; i < 60; ++i)
            fragments.push_back("fr" + std::to_string(i) + "=x" + std::to_string(i));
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
        if (q.vocabulary().count() != kEntries || q.c("ListPron").count() != 60)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(OpenAprifile)->Unit(benchmark::kMillisecond);

// Four shapes of a table of 1,000,000 slots (fewer in a smoke run).
std::vector<std::string> shape(int which) {
    static const auto million = bench::generateVocabulary(kSlots, 9);
    std::mt19937 rng(11);
    std::vector<std::string> v(kSlots + 1);
    std::copy(million.begin(), million.end(), v.begin() + 1);
    switch (which) {
        case 0:  // shuffled
            std::shuffle(v.begin() + 1, v.end(), rng);
            break;
        case 1:  // sorted
            break;
        case 2: {  // sorted, with 1,000 new entries appended at the end
            std::vector<std::string> extra = bench::generateVocabulary(kSlots / 1000, 77);
            for (auto& e : extra) e = "n" + e;
            std::copy(extra.begin(), extra.end(), v.end() - extra.size());
            break;
        }
        case 3:  // 200,000 empty slots among shuffled entries
            for (int32_t i = 1; i <= kSlots / 5; ++i) v[i].clear();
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
// Five repetitions of each sort; the ratios are of their medians.
BENCHMARK(SortStd)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(5);

void SortQuicksort(benchmark::State& state) {
    const auto input = shape(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)]);
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        vocab::Store v(std::span<const std::string>(input).subspan(1));
        state.ResumeTiming();
        v.quicksort(1, kSlots, rng);
        benchmark::DoNotOptimize(v.count());
        state.PauseTiming();
        v.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(SortQuicksort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The high-water mark of this process's resident memory, in bytes.
long residentHighWater() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024L;
    return bench::peakResidentBytes();
}

// In a process of its own: the window, and the vocabulary at `path` opened
// through aprifile unless `path` is "-"; prints the peak resident bytes.
int openAndMeasure(const char* path) {
    bench::QuietPlatform platform;
    shell::Quenlor q(platform);
    if (std::strcmp(path, "-") != 0) {
        platform.nextFile = path;
        q.click("aprifile");
        if (q.vocabulary().count() != kEntries) return 1;
    }
    std::printf("%ld\n", residentHighWater());
    return 0;
}

// Runs this program again with `--open-memory path`; its figure, or -1.
long measuredInChild(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("--open-memory"),
                            const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[64];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
    return std::stol(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--open-memory") == 0) return openAndMeasure(argv[2]);
    const int status = bench::runWithRatios(
        argc, argv,
        {{"aprifile / read and split at CR LF", "OpenAprifile", "OpenBaseline", "<= 1.5"},
         {"Quicksort / std::sort, shuffled", "SortQuicksort/0/repeats:5", "SortStd/0/repeats:5",
          "<= 1.3"},
         {"Quicksort / std::sort, sorted", "SortQuicksort/1/repeats:5", "SortStd/1/repeats:5",
          "<= 1.3"},
         {"Quicksort / std::sort, sorted with 1,000 appended", "SortQuicksort/2/repeats:5",
          "SortStd/2/repeats:5", "<= 1.3"},
         {"Quicksort / std::sort, 200,000 empty among shuffled", "SortQuicksort/3/repeats:5",
          "SortStd/3/repeats:5", "<= 1.3"}});
    if (status != 0) return status;
    const std::string& path = vocabularyFile();
    const long opened = measuredInChild(path), empty = measuredInChild("-");
    const auto size = static_cast<double>(std::filesystem::file_size(path));
    if (opened < 0 || empty < 0) {
        std::printf("memory: the measuring process failed\n");
        return 1;
    }
    std::printf(
        "memory: file %.1f MB; peak resident after opening %.1f MB (%.2f x the file), "
        "of which %.1f MB before any file is opened\n",
        size / 1e6, double(opened) / 1e6, double(opened) / size, double(empty) / 1e6);
    return 0;
}
