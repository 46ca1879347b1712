// Saving a vocabulary of 500,000 entries through riordino e scrittura su
// disco (sort, cleaned write through a synced new file, read-back, fragments)
// against writing the same lines and reading them back into the strings of a
// table kept from save to save, as the save reuses its slots.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "bench_data.h"
#include "ratio_report.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/lines.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;

const int32_t kEntries = quenlor::bench::sized(500000, 2000);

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
    if (q.vocabulary().count() != kEntries) state.SkipWithError("vocabulary not loaded");
    for (auto _ : state) {
        quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
        platform.queue(MsgAnswer::Yes);
        q.riorVoc_Click();
        out.str("");
        if (q.saveFailed() || q.vocabulary().count() != kEntries)
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Write the lines, optionally sync them, and read them back into the
// strings of a table that lives as long as the window's: each keeps its
// buffer from one read to the next.
void baseline(benchmark::State& state, bool sync) {
    const std::string path = quenlor::bench::scratchFolder() + "/base.voc";
    std::vector<std::string> table(vocabulary().size() + 1);
    for (auto _ : state) {
        quenlor::text::LineWriter w;
        w.open(path);
        for (const auto& l : vocabulary()) w.write(l);
        w.close(sync);
        quenlor::text::LineReader r;
        r.open(path);
        size_t count = 0;
        while (count + 1 < table.size() && r.next(table[count + 1])) ++count;
        if (count != vocabulary().size()) state.SkipWithError("read back short");
        benchmark::DoNotOptimize(table.data());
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
