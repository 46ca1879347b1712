// "parole ignote": the counting of the untranslated words that every
// translation does (engine::countLine handing them to engine::UnknownWords),
// on the working lines of about 200,000 words of prose, against a plain hash
// count of the same words and against the translation
// that yields the lines; and "apri elenco" on a list of distinct words (read,
// checked, ranked and shown as rows) against reading the same lines, splitting
// them at the tab into a hash map and sorting it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "bench_data.h"
#include "engine/layout_translation.h"
#include "engine/translator.h"
#include "engine/unknown_words.h"
#include "engine/word_counts.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/store.h"

namespace {

using namespace quenlor;

// Prose, its normalised lines and their working lines as the look-up leaves
// them; and a list file of distinct words with counts.
struct Data {
    vocab::Store table;
    std::vector<std::string> lines, working;
    std::string list, vocabularyFile;
    size_t listWords = 0;
    Data() {
        const auto entries =
            bench::withFunctionWords(bench::generateVocabulary(bench::sized(10000, 500)));
        table.assign(entries);
        engine::Translator t(table, {});
        for (const auto& l : bench::generateProse(entries, bench::sized(200000, 2000))) {
            if (l.empty()) continue;
            lines.push_back(t.normalise(l).line);
            working.push_back(t.translate(lines.back()).working);
        }
        // The words of another vocabulary, as a batch run over many texts
        // might leave them.
        std::vector<std::string> rows;
        std::unordered_set<std::string> seen;
        for (const auto& e : bench::generateVocabulary(bench::sized(400000, 4000), 7)) {
            const std::string word = e.substr(0, e.find_first_of(" =("));
            if (seen.insert(word).second)
                rows.push_back(word + "\t" + std::to_string(1 + rows.size() % 37));
        }
        listWords = rows.size();
        list = bench::writeScratchFile("ignote.txt", rows);
        vocabularyFile = bench::writeScratchFile("ignote.voc", {"casa=house"});
        bench::writeScratchFile("ignote.PRC", {});
    }
};
const Data& data() {
    static const Data d;
    return d;
}

void BM_UnknownWordsAdd(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        engine::UnknownWords u;
        for (size_t i = 0; i < d.working.size(); ++i)
            engine::countLine(d.lines[i], d.working[i], [&](std::string_view w) { u.count(w); });
        benchmark::DoNotOptimize(u.counts().size());
    }
}

// The plain way: the words split at blanks, the same test of each, a hash map.
void BM_PlainCount(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        std::unordered_map<std::string, long> counts;
        for (const auto& line : d.working) {
            for (size_t at = 0; at < line.size();) {
                const size_t sp = std::min(line.find(' ', at), line.size());
                const std::string_view w(line.data() + at, sp - at);
                at = sp + 1;
                if (engine::untranslatedToken(w)) ++counts[std::string(w)];
            }
        }
        benchmark::DoNotOptimize(counts.size());
    }
}

// The translation the counted lines come from.
void BM_Translate(benchmark::State& state) {
    const Data& d = data();
    engine::Translator t(d.table, {});
    for (auto _ : state)
        for (const auto& l : d.lines) benchmark::DoNotOptimize(t.translate(l).line.size());
}

void BM_ApriIgnote(benchmark::State& state) {
    const Data& d = data();
    bench::QuietPlatform platform;
    shell::Quenlor q(platform);
    platform.nextFile = d.vocabularyFile;
    q.aprifile_Click();
    q.paroleIgnote_Click();
    platform.nextFile = d.list;
    for (auto _ : state) {
        q.apriIgnote_Click();
        if (static_cast<size_t>(q.c("ListaIgnote").count()) != d.listWords)
            state.SkipWithError("list not loaded");
    }
}

// The plain way: the lines read, split at the tab into a hash map, sorted by
// count and word, made rows.
void BM_PlainList(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        text::LineReader reader;
        if (!reader.open(d.list)) state.SkipWithError("cannot open");
        std::unordered_map<std::string, long> counts;
        std::string line;
        while (reader.next(line)) {
            const size_t tab = line.find('\t');
            long n = 0;
            std::from_chars(line.data() + tab + 1, line.data() + line.size(), n);
            counts[line.substr(0, tab)] += n;
        }
        std::vector<std::pair<std::string, long>> sorted(counts.begin(), counts.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second > y.second : text::entryLess(x.first, y.first);
        });
        std::vector<std::string> rows;
        rows.reserve(sorted.size());
        for (const auto& [w, n] : sorted) rows.push_back(w + " (" + std::to_string(n) + ")");
        benchmark::DoNotOptimize(rows.data());
    }
}

}  // namespace

BENCHMARK(BM_UnknownWordsAdd)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainCount)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Translate)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ApriIgnote)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainList)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"counting the untranslated words / plain hash count", "BM_UnknownWordsAdd/repeats:5",
          "BM_PlainCount/repeats:5", "<= 2"},
         {"counting the untranslated words / the translation of the lines",
          "BM_UnknownWordsAdd/repeats:5", "BM_Translate/repeats:5", "a small share"},
         {"apri elenco / plain read, hash and sort", "BM_ApriIgnote/repeats:5",
          "BM_PlainList/repeats:5", "<= 2"}});
}
