// traduzione file: a text of about 1 MB translated with a vocabulary of
// 500,000 entries, in words per second, against reading and writing the same
// text line by line with the program's reader and writer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>

#include "bench_data.h"
#include "ratio_report.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "text/lines.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;

// The vocabulary and the text, as files.
struct Files {
    std::string vocabulary, text;
    size_t bytes = 0;
    long words = 0;
    Files() {
        const auto entries =
            quenlor::bench::generateVocabulary(quenlor::bench::sized(500000, 2000));
        vocabulary = quenlor::bench::writeScratchFile("trad.voc", entries);
        quenlor::bench::writeScratchFile("trad.PRC", {"ai=igh", "n=kn"});
        std::vector<std::string> lines;
        for (const auto& l :
             quenlor::bench::generateText(entries, quenlor::bench::sized(12000, 40))) {
            if (bytes >= static_cast<size_t>(quenlor::bench::sized(1 << 20, 4096))) break;
            bytes += l.size() + 2;
            words += 1 + static_cast<long>(std::count(l.begin(), l.end(), ' '));
            lines.push_back(l);
        }
        text = quenlor::bench::writeScratchFile("testo.txt", lines);
    }
};
const Files& files() {
    static const Files f;
    return f;
}

void counters(benchmark::State& state) {
    const Files& f = files();
    state.counters["words_per_second"] = benchmark::Counter(
        double(f.words) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["text_bytes"] = double(f.bytes);
    state.counters["words"] = double(f.words);
}

void BM_TradFil(benchmark::State& state) {
    const Files& f = files();
    std::ostringstream out;
    HeadlessPlatform platform(out);
    quenlor::shell::Quenlor q(platform);
    platform.queue(FileAnswer{f.vocabulary});
    q.aprifile_Click();
    q.c("inserPron").setChecked(state.range(0) != 0);
    for (auto _ : state) {
        platform.queue(FileAnswer{f.text});
        q.tradFil_Click();
        state.PauseTiming();
        if (q.c("TestoTot").text().empty()) state.SkipWithError("nothing translated");
        q.tradFil_Click();  // switched off again
        out.str("");
        state.ResumeTiming();
    }
    counters(state);
}

// The plain way of reading the text and writing it again: line by line
// through the program's reader and writer.
void BM_CopyText(benchmark::State& state) {
    const Files& f = files();
    const std::string output = f.text + ".copy";
    for (auto _ : state) {
        quenlor::text::LineReader reader;
        quenlor::text::LineWriter writer;
        if (!reader.open(f.text) || !writer.open(output, false, reader.encoding()))
            state.SkipWithError("cannot open");
        std::string line;
        while (reader.next(line)) writer.write(line);
        if (!writer.close()) state.SkipWithError("cannot write");
    }
    counters(state);
}

}  // namespace

// Argument: 1 = with the transcription (inserimento pronuncia).
BENCHMARK(BM_TradFil)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
    return quenlor::bench::runWithRatios(
        argc, argv,
        {{"tradFil / reading and writing the same text", "BM_TradFil/0/iterations:3/repeats:3",
          "BM_CopyText/repeats:3", "none set: as fast as before or faster"},
         {"tradFil with inserPron / reading and writing the same text",
          "BM_TradFil/1/iterations:3/repeats:3", "BM_CopyText/repeats:3",
          "none set: as fast as before or faster"}});
}
