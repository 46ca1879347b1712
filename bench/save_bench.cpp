// Saving a vocabulary of 500,000 entries through riordino e scrittura su
// disco (sort, cleaned write through a synced new file, read-back, fragments)
// against writing the same lines and reading them back into a vector.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "bench_data.h"
#include "ratio_report.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "text/lines.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;

constexpr int32_t kEntries = 500000;

const std::vector<std::string>& vocabulary() {
    static const auto v = quenlor::bench::generateVocabulary(kEntries);
    return v;
}

void BM_RiorVoc(benchmark::State& state) {
    const std::string path = quenlor::bench::writeScratchFile("salva.voc", vocabulary());
    quenlor::bench::writeScratchFile("salva.PRC", {"ai=igh", "n=kn", "ough=o"});
    std::ostringstream out;
    HeadlessPlatform platform(out);
    quenlor::shell::Quenlor q(platform);
    platform.queue(FileAnswer{path});
    q.aprifile_Click();
    if (q.TotVoc != kEntries) state.SkipWithError("vocabulary not loaded");
    for (auto _ : state) {
        q.VocModificato = 1;
        platform.queue(MsgAnswer::Yes);
        q.riorVoc_Click();
        out.str("");
        if (q.SalvataggioFallito || q.TotVoc != kEntries) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Write the lines, optionally sync them, and read them back into a vector.
void baseline(benchmark::State& state, bool sync) {
    const std::string path = quenlor::bench::scratchFolder() + "/base.voc";
    for (auto _ : state) {
        quenlor::text::LineWriter w;
        w.open(path);
        for (const auto& l : vocabulary()) w.write(l);
        w.close(sync);
        std::vector<std::string> back;
        quenlor::text::LineReader r;
        r.open(path);
        std::string line;
        while (r.next(line)) back.push_back(line);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_BaselineWriteRead(benchmark::State& state) {
    baseline(state, false);
}
void BM_BaselineWriteSyncRead(benchmark::State& state) {
    baseline(state, true);
}

}  // namespace

BENCHMARK(BM_RiorVoc)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BaselineWriteRead)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BaselineWriteSyncRead)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv) {
    return quenlor::bench::runWithRatios(
        argc, argv,
        {{"riorVoc / write and read back", "BM_RiorVoc/iterations:8",
          "BM_BaselineWriteRead/iterations:8", "<= 2"},
         {"riorVoc / write, sync and read back", "BM_RiorVoc/iterations:8",
          "BM_BaselineWriteSyncRead/iterations:8", "<= 2"}});
}
