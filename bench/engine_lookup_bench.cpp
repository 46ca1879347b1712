// The phrase look-up and the edit distance against their plain baselines:
//   RicerRandom over 2,000 lines (main mode) against one std::lower_bound over
//   a sorted std::vector<std::string> for every run of 1 to 20 words of each
//   line; RicerRandom with "applica somiglianze" (Text2 = 2) and with
//   "applica permutazioni" (Text3 = 5) against the main mode; DistanzaEdit
//   against the plain good Levenshtein: one row of the matrix, reused from
//   pair to pair.
// The ratios, of the medians of five repetitions each, are printed at the
// end, one line each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "bench_data.h"
#include "engine/random.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"

using namespace quenlor;

namespace {

const std::vector<std::string>& vocabulary() {
    static const auto v = bench::generateVocabulary(bench::sized(500000, 2000));
    return v;
}

// The window with the vocabulary in memory, default options.
shell::Quenlor& window() {
    static bench::QuietPlatform platform;
    static shell::Quenlor q(platform);
    return q;
}

// The text in its canonical form, as the front-ends hand it to RicerRandom.
struct Line {
    std::string original, canonical;
};

const std::vector<Line>& text() {
    static const std::vector<Line> lines = [] {
        auto& q = window();
        std::vector<Line> out;
        for (const auto& l : bench::generateText(vocabulary(), bench::sized(2000, 20))) {
            quenlor::shell::Quenlor::Testing::line(q).frase = l;
            q.FormString();
            out.push_back({l, q.lineStrings().frase});
        }
        return out;
    }();
    return lines;
}

void loadWindow() {
    static bool done = false;
    if (done) return;
    auto& q = window();
    const auto& v = vocabulary();
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(v);
    done = true;
}

void Baseline(benchmark::State& state) {
    std::vector<std::string> sorted = vocabulary();
    std::sort(sorted.begin(), sorted.end());
    const auto& lines = text();
    size_t searches = 0;
    for (auto _ : state) {
        searches = 0;
        for (const auto& l : lines) {
            const std::string& s = l.canonical;
            std::vector<size_t> starts;  // word starts; one past the end closes the last word
            for (size_t i = 0; i < s.size();) {
                starts.push_back(i);
                size_t sp = s.find(' ', i);
                i = sp == std::string::npos ? s.size() + 1 : sp + 1;
            }
            starts.push_back(s.size() + 1);
            const size_t words = starts.size() - 1;
            for (size_t n = 1; n <= 20 && n <= words; ++n)
                for (size_t j = 0; j + n <= words; ++j) {
                    std::string_view run(s.data() + starts[j], starts[j + n] - 1 - starts[j]);
                    auto it = std::lower_bound(
                        sorted.begin(), sorted.end(), run,
                        [](const std::string& e, std::string_view k) { return e < k; });
                    benchmark::DoNotOptimize(it);
                    ++searches;
                }
        }
    }
    state.counters["searches"] = double(searches);
}
BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// 0: main mode; 1: applica somiglianze, Text2 = 2; 2: applica permutazioni, Text3 = 5.
void RicerRandom(benchmark::State& state) {
    loadWindow();
    auto& q = window();
    const auto& lines = text();
    q.c("applSom").setChecked(state.range(0) == 1);
    q.c("Text2").setText("2");
    q.c("ApplPerm").setChecked(state.range(0) == 2);
    q.c("Text3").setText("5");
    size_t translated = 0;
    for (auto _ : state) {
        translated = 0;
        for (const auto& l : lines) {
            quenlor::shell::Quenlor::Testing::line(q).fraseOrig = l.original;
            quenlor::shell::Quenlor::Testing::line(q).fraseTrad = l.canonical;
            q.RicerRandom();
            translated += q.lineStrings().fraseTrad.size();
        }
    }
    q.c("applSom").setChecked(false);
    q.c("ApplPerm").setChecked(false);
    benchmark::DoNotOptimize(translated);
}
BENCHMARK(RicerRandom)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

// Word pairs of 3 to 20 characters from the vocabulary's lemmas.
const std::vector<std::pair<std::string, std::string>>& pairs() {
    static const auto p = [] {
        std::vector<std::string> words;
        for (const auto& e : vocabulary()) {
            std::string_view lemma = engine::Random::similarityLemma(e);
            if (lemma.size() >= 3 && lemma.size() <= 20) words.emplace_back(lemma);
        }
        std::mt19937 rng(3);
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0, n = bench::sized(20000, 200); i < n; ++i)
            out.emplace_back(words[pick(rng)], words[pick(rng)]);
        return out;
    }();
    return p;
}

// One row of the matrix and the cell to its upper left in a variable; the
// row is the caller's, so that no pair allocates.
int oneRowLevenshtein(std::string_view a, std::string_view b, std::vector<int>& row) {
    row.resize(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int upperLeft = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, upperLeft + (a[i - 1] != b[j - 1])});
            upperLeft = above;
        }
    }
    return row[b.size()];
}

void LevenshteinOneRow(benchmark::State& state) {
    const auto& p = pairs();
    std::vector<int> row;
    // Both give the same distances, or the ratio would mean nothing.
    for (const auto& [a, b] : p)
        if (oneRowLevenshtein(a, b, row) != engine::Random::DistanzaEdit(a, b)) {
            state.SkipWithError("the distances differ");
            return;
        }
    long sum = 0;
    for (auto _ : state)
        for (const auto& [a, b] : p) sum += oneRowLevenshtein(a, b, row);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(LevenshteinOneRow)->Unit(benchmark::kMillisecond)->Repetitions(5);

void DistanzaEdit(benchmark::State& state) {
    const auto& p = pairs();
    long sum = 0;
    for (auto _ : state)
        for (const auto& [a, b] : p) sum += engine::Random::DistanzaEdit(a, b);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(DistanzaEdit)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"RicerRandom main mode / lower_bound for every run",
          "RicerRandom/0/iterations:3/repeats:5", "Baseline/iterations:3/repeats:5", "<= 1.5"},
         {"RicerRandom applSom, Text2 = 2 / main mode", "RicerRandom/1/iterations:3/repeats:5",
          "RicerRandom/0/iterations:3/repeats:5", "<= 3"},
         {"RicerRandom ApplPerm, Text3 = 5 / main mode", "RicerRandom/2/iterations:3/repeats:5",
          "RicerRandom/0/iterations:3/repeats:5", "as low as possible"},
         {"DistanzaEdit / one-row Levenshtein", "DistanzaEdit/repeats:5",
          "LevenshteinOneRow/repeats:5", "<= 0.5"}});
}
