// The advanced panel, the fragment search and the text tools on a vocabulary
// of 500,000 entries:
// - ComGest, substitution and addition and deletion, 10,000 lines, against
//   building a std::unordered_map from the table's lemmas (std::string_view
//   into the entries) and looking up each line once;
// - cerca frammenti against a bare loop of std::string::find over the same
//   translations;
// - Crea Frammenti (FormAnalisi) and crea vocabolario da file on 10 MB, in
//   MB/s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string_view>
#include <unordered_map>

#include "bench_data.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/lines.h"
#include "vocab/entry.h"

namespace {

using quenlor::shell::Quenlor;

const int32_t kEntries = quenlor::bench::sized(500000, 2000);
const int kLines = quenlor::bench::sized(10000, 100);
const size_t kTextBytes = static_cast<size_t>(quenlor::bench::sized(10 << 20, 64 << 10));

const std::vector<std::string>& vocabulary() {
    static const auto v = quenlor::bench::generateVocabulary(kEntries);
    return v;
}

// An input box that answers with a fixed text.
class Platform : public quenlor::bench::QuietPlatform {
public:
    std::string answer;
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         std::optional<quenlor::shell::ScreenPos>) override {
        return answer;
    }
};

struct Window {
    Platform platform;
    Quenlor q{platform};
    void load() {
        const auto& v = vocabulary();
        quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(std::span(v).first(size_t(kEntries)));
    }
};

// 10,000 panel lines: a third new entries, a third new translations of
// existing lemmas (each asks whether to replace), a third existing entries.
std::string substitutionLines() {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int32_t> pick(0, kEntries - 1);
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        const std::string& e = vocabulary()[pick(rng)];
        auto sides = quenlor::vocab::splitEntry(e);
        if (i % 3 == 0)
            text += "zqx" + std::to_string(i) + " nuovo=new" + std::to_string(i);
        else if (i % 3 == 1)
            text += std::string(sides.lemma) + "=altra" + std::to_string(i);
        else
            text += e;
        text += "\r\n";
    }
    return text;
}

// Half entries (the first equal one goes), half lemmas (each entry asked).
std::string deletionLines() {
    std::mt19937 rng(4);
    std::uniform_int_distribution<int32_t> pick(0, kEntries - 1);
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        const std::string& e = vocabulary()[pick(rng)];
        text += i % 2 ? e : std::string(quenlor::vocab::splitEntry(e).lemma);
        text += "\r\n";
    }
    return text;
}

void runComGest(benchmark::State& state, const char* mode, const std::string& lines) {
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.load();
        for (const char* m : {"unFram", "CorLin", "CorSov", "canFram"}) w.q.c(m).setChecked(false);
        w.q.c(mode).setChecked(true);
        w.q.c("TestoGest1").setText(lines);
        state.ResumeTiming();
        w.q.ComGest_Click();
        benchmark::DoNotOptimize(w.q.vocabulary().count());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ComGestSubstitution(benchmark::State& state) {
    runComGest(state, "CorLin", substitutionLines());
}
void BM_ComGestDeletion(benchmark::State& state) {
    runComGest(state, "canFram", deletionLines());
}

void runMapBaseline(benchmark::State& state, const std::string& lines) {
    Window w;
    w.load();
    const auto panel = quenlor::text::splitLines(lines);
    for (auto _ : state) {
        std::unordered_map<std::string_view, int32_t> lemmas;
        lemmas.reserve(static_cast<size_t>(w.q.vocabulary().count()));
        for (int32_t i = 1; i <= w.q.vocabulary().count(); ++i)
            lemmas.emplace(quenlor::vocab::splitEntry(w.q.vocabulary()[i]).lemma, i);
        int32_t found = 0;
        for (const auto& l : panel) found += lemmas.count(quenlor::vocab::splitEntry(l).lemma);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_BaselineMapSubstitution(benchmark::State& state) {
    runMapBaseline(state, substitutionLines());
}
void BM_BaselineMapDeletion(benchmark::State& state) {
    runMapBaseline(state, deletionLines());
}

constexpr const char* kSearched = "gno";

void BM_CercaFramm(benchmark::State& state) {
    Window w;
    w.load();
    w.platform.answer = kSearched;
    for (auto _ : state) {
        w.q.cercaFramm_Click();  // on: the search
        benchmark::DoNotOptimize(w.q.c("TestoTot").text().size());
        state.PauseTiming();
        w.q.cercaFramm_Click();  // off
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_BaselineFind(benchmark::State& state) {
    std::vector<std::string> translations;
    for (const auto& e : vocabulary())
        translations.emplace_back(quenlor::vocab::splitEntry(e).translation);
    for (auto _ : state) {
        int32_t found = 0;
        for (const auto& t : translations) found += t.find(kSearched) != std::string::npos;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The same loop over the translations where they stand, in the table's
// entries after their "=".
void BM_BaselineFindInPlace(benchmark::State& state) {
    Window w;
    w.load();
    for (auto _ : state) {
        int32_t found = 0;
        for (int32_t i = 1; i <= w.q.vocabulary().count(); ++i)
            found += std::string_view(w.q.vocabulary()[i])
                         .substr(w.q.vocabulary()[i].find('=') + 1)
                         .find(kSearched) != std::string_view::npos;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// About 10 MB of sentences cut by the default marks.
std::vector<std::string> textLines() {
    std::vector<std::string> lines;
    size_t bytes = 0;
    for (const auto& l : quenlor::bench::generateText(vocabulary(), 120000)) {
        std::string line = l;
        for (size_t p = line.find(' ', 20); p != std::string::npos; p = line.find(' ', p + 40))
            line.replace(p, 1, ", ");
        bytes += line.size() + 2;
        lines.push_back(std::move(line));
        if (bytes >= kTextBytes) break;
    }
    return lines;
}

void BM_FormAnalisi(benchmark::State& state) {
    Window w;
    quenlor::shell::Quenlor::Testing::PercorsoVoc(w.q) = quenlor::bench::scratchFolder() + "/";
    quenlor::bench::writeScratchFile("ImpostaSost.txt", {"ca=ka", "gli=li", "chi=ki", "qua=kua"});
    w.q.c("elimPar").setChecked(true);
    std::string text;
    for (const auto& l : textLines()) text.append(l).append("\r\n");
    for (auto _ : state) {
        state.PauseTiming();
        w.q.c("TestoGest1").setText(text);
        w.q.c("TestoGest2").setText("");
        state.ResumeTiming();
        w.q.FormAnalisi();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_VocabolarioFile(benchmark::State& state) {
    Window w;
    // In-line pairs, two entries a line joined by a comma.
    std::vector<std::string> lines;
    size_t bytes = 0;
    for (size_t i = 0; bytes < kTextBytes; i = (i + 2) % (kEntries - 1)) {
        lines.push_back(vocabulary()[i] + ", " + vocabulary()[i + 1] + ".");
        bytes += lines.back().size() + 2;
    }
    w.platform.nextFile = quenlor::bench::writeScratchFile("coppie.txt", lines);
    for (auto _ : state) w.q.VocCorrLin_Click();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::filesystem::remove(w.platform.nextFile);
    std::filesystem::remove(w.platform.nextFile + " MOD");
}

}  // namespace

BENCHMARK(BM_ComGestSubstitution)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_BaselineMapSubstitution)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_ComGestDeletion)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_BaselineMapDeletion)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_CercaFramm)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_BaselineFind)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_BaselineFindInPlace)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_FormAnalisi)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VocabolarioFile)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    const char* rep = "/iterations:5/repeats:3";
    const char* rep20 = "/iterations:20/repeats:3";
    auto name = [](const char* base, const char* suffix) { return std::string(base) + suffix; };
    return quenlor::bench::runWithRatios(
        argc, argv,
        {{"ComGest substitution and addition / string_view map of the lemmas",
          name("BM_ComGestSubstitution", rep), name("BM_BaselineMapSubstitution", rep), "<= 3"},
         {"ComGest deletion / string_view map of the lemmas", name("BM_ComGestDeletion", rep),
          name("BM_BaselineMapDeletion", rep), "<= 3"},
         {"cercaFramm / std::string::find over the translations", name("BM_CercaFramm", rep20),
          name("BM_BaselineFind", rep20), "<= 1.5"},
         {"cercaFramm / std::string::find over the translations in the entries",
          name("BM_CercaFramm", rep20), name("BM_BaselineFindInPlace", rep20), "<= 1.5"}});
}
