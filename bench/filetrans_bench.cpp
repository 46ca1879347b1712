// traduzione file: a text of about 1 MB translated with a vocabulary of
// 500,000 entries, in words per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>

#include "bench_data.h"
#include "ratio_report.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;

void BM_TradFil(benchmark::State& state) {
    const auto vocabulary = quenlor::bench::generateVocabulary(quenlor::bench::sized(500000, 2000));
    const std::string voc = quenlor::bench::writeScratchFile("trad.voc", vocabulary);
    quenlor::bench::writeScratchFile("trad.PRC", {"ai=igh", "n=kn"});
    std::vector<std::string> text;
    size_t bytes = 0;
    long words = 0;
    for (const auto& l :
         quenlor::bench::generateText(vocabulary, quenlor::bench::sized(12000, 40))) {
        if (bytes >= static_cast<size_t>(quenlor::bench::sized(1 << 20, 4096))) break;
        bytes += l.size() + 2;
        words += 1 + static_cast<long>(std::count(l.begin(), l.end(), ' '));
        text.push_back(l);
    }
    const std::string input = quenlor::bench::writeScratchFile("testo.txt", text);

    std::ostringstream out;
    HeadlessPlatform platform(out);
    quenlor::shell::Quenlor q(platform);
    platform.queue(FileAnswer{voc});
    q.aprifile_Click();
    q.c("inserPron").setChecked(state.range(0) != 0);
    for (auto _ : state) {
        platform.queue(FileAnswer{input});
        q.tradFil_Click();
        state.PauseTiming();
        if (q.c("TestoTot").text().empty()) state.SkipWithError("nothing translated");
        q.tradFil_Click();  // switched off again
        out.str("");
        state.ResumeTiming();
    }
    state.counters["words_per_second"] =
        benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["text_bytes"] = double(bytes);
    state.counters["words"] = double(words);
}

}  // namespace

// Argument: 1 = with the transcription (inserimento pronuncia).
BENCHMARK(BM_TradFil)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return quenlor::bench::runWithRatios(argc, argv, {});
}
