// Locality of the table: "ricerche grammaticali" and "formatta frasi" on
// 500,000 entries sorted in memory from a shuffled file, against the same on
// the sorted file as opened. A sort leaves the entries where it found them
// unless the store lays them out again in their new order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "bench_data.h"
#include "ratio_report.h"
#include "shell/quenlor.h"

using namespace quenlor;

namespace {

const int32_t kEntries = bench::sized(500000, 2000);

// Both files in the scratch folder, each with an empty fragment file.
struct Files {
    std::string sorted, shuffled;
    Files() {
        auto v = bench::generateVocabulary(kEntries);
        sorted = bench::writeScratchFile("ordinato.voc", v);
        std::shuffle(v.begin(), v.end(), std::mt19937(5));
        shuffled = bench::writeScratchFile("mescola.voc", v);
        bench::writeScratchFile("ordinato.PRC", {});
        bench::writeScratchFile("mescola.PRC", {});
    }
};

const Files& files() {
    static const Files f;
    return f;
}

// Declines to save: a reopening never writes over the files.
class Platform : public bench::QuietPlatform {
public:
    shell::MsgAnswer messageBox(const std::string& text, shell::MsgButtons b, shell::MsgIcon i,
                                const std::string& title) override {
        if (b == shell::MsgButtons::YesNoCancel) return shell::MsgAnswer::No;
        return QuietPlatform::messageBox(text, b, i, title);
    }
};

// The table as the run's argument asks: 0 the sorted file opened, 1 the
// shuffled file opened and sorted in memory ("esegui ordinamento").
void load(shell::Quenlor& q, Platform& platform, int64_t shape) {
    platform.nextFile = shape == 0 ? files().sorted : files().shuffled;
    q.click("aprifile");
    if (shape == 1) q.click("EsegOrd");
}

const char* const kShapes[] = {"opened sorted", "sorted in memory"};

void RicGram(benchmark::State& state) {
    Platform platform;
    shell::Quenlor q(platform);
    load(q, platform, state.range(0));
    state.SetLabel(kShapes[state.range(0)]);
    if (q.vocabulary().count() != kEntries) state.SkipWithError("not opened");
    for (auto _ : state) {
        q.click("ricGram");
        state.PauseTiming();
        if (!q.c("ricGram").checked()) state.SkipWithError("not switched on");
        q.click("ricGram");
        state.ResumeTiming();
    }
}
BENCHMARK(RicGram)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5);

void FormFrasi(benchmark::State& state) {
    Platform platform;
    shell::Quenlor q(platform);
    state.SetLabel(kShapes[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        load(q, platform, state.range(0));
        if (q.vocabulary().count() != kEntries) state.SkipWithError("not opened");
        state.ResumeTiming();
        q.click("formFrasi");
    }
}
BENCHMARK(FormFrasi)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runWithRatios(
        argc, argv,
        {{"ricGram, sorted in memory / opened sorted", "RicGram/1/repeats:5", "RicGram/0/repeats:5",
          "<= 1.2"},
         {"formFrasi, sorted in memory / opened sorted", "FormFrasi/1/iterations:3/repeats:5",
          "FormFrasi/0/iterations:3/repeats:5", "<= 1.2"}});
    std::error_code ec;
    std::filesystem::remove_all(bench::scratchFolder(), ec);
    return status;
}
