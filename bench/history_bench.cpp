// Undo and redo ("annulla modifica", "ripeti modifica") in the window:
// - of a one-entry addition ("aggiunta vocaboli", the sort included) that
//   makes a table of 500,000 entries (the most it may hold), against the plain undo of such an
//   addition on a sorted std::vector<std::string> (the entry found by bisection and erased, then
//   inserted again), and against the addition itself;
// - of a ComGest press that merged 10,000 pairs into 490,000 entries,
//   against the press itself.
// After the ratios, the history's memory for 200 one-entry steps on tables of
// 5,000 and 500,000 entries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>

#include "bench_data.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"
#include "vocab/history.h"
#include "vocab/sort_changes.h"

namespace {

using quenlor::shell::Quenlor;

const int32_t kEntries = quenlor::bench::sized(500000, 2000);
const int32_t kMerged = quenlor::bench::sized(10000, 100);

const std::vector<std::string>& vocabulary() {
    static const auto v = quenlor::bench::generateVocabulary(kEntries);
    return v;
}

// Input boxes answered from a queue.
class Platform : public quenlor::bench::QuietPlatform {
public:
    std::deque<std::string> answers;
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         std::optional<quenlor::shell::ScreenPos>) override {
        if (answers.empty()) return {};
        std::string a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
};

struct Window {
    Platform platform;
    Quenlor q{platform};
    explicit Window(int32_t entries) {
        Quenlor::Testing::Vocaboli(q).assign(std::span(vocabulary()).first(size_t(entries)));
    }
    // One entry added as "aggiunta vocaboli" adds it: one step.
    void addOne(const std::string& lemma) {
        platform.answers = {lemma, "new word", ""};
        q.aggiuntaVoc();
    }
};

void BM_AddOneEntry(benchmark::State& state) {
    Window w(kEntries - 1);
    for (auto _ : state) {
        w.addOne("mezzo zqx");
        state.PauseTiming();
        if (w.q.vocabulary().count() != kEntries) state.SkipWithError("not added");
        w.q.annullaMod_Click();
        state.ResumeTiming();
    }
}

// Undo timed and redo not, or (`redo`) the other way round; the table holds
// `count` entries after each redo.
void undoRedo(benchmark::State& state, Window& w, bool redo, int32_t count) {
    for (auto _ : state) {
        if (redo) state.PauseTiming();
        w.q.annullaMod_Click();
        if (redo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        w.q.ripetiMod_Click();
        if (!redo) state.ResumeTiming();
    }
    if (w.q.vocabulary().count() != count) state.SkipWithError("not redone");
}

void BM_UndoOneEntry(benchmark::State& state) {
    Window w(kEntries - 1);
    w.addOne("mezzo zqx");
    undoRedo(state, w, false, kEntries);
}

void BM_RedoOneEntry(benchmark::State& state) {
    Window w(kEntries - 1);
    w.addOne("mezzo zqx");
    undoRedo(state, w, true, kEntries);
}

// The plain way: a sorted vector of strings, the entry found by bisection,
// erased (undo) and inserted again (redo).
void BM_BaselineVectorUndoRedo(benchmark::State& state) {
    std::vector<std::string> table(vocabulary().begin(), vocabulary().end() - 1);
    const std::string entry = "mezzo zqx=new word";
    auto less = [](const std::string& a, const std::string& b) {
        return quenlor::text::compareEntries(a, b) < 0;
    };
    table.insert(std::lower_bound(table.begin(), table.end(), entry, less), entry);
    for (auto _ : state) {
        table.erase(std::lower_bound(table.begin(), table.end(), entry, less));
        state.PauseTiming();
        table.insert(std::lower_bound(table.begin(), table.end(), entry, less), entry);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(table.size());
}

// 10,000 new pairs for "unione frammenti".
void setMerge(Quenlor& q) {
    std::string lemmas, translations;
    for (int32_t i = 0; i < kMerged; ++i) {
        lemmas += "zqx" + std::to_string(i) + " nuovo\r\n";
        translations += "new" + std::to_string(i) + "\r\n";
    }
    for (const char* m : {"unFram", "CorLin", "CorSov", "canFram"}) q.c(m).setChecked(false);
    q.c("unFram").setChecked(true);
    q.c("TestoGest1").setText(lemmas);
    q.c("TestoGest2").setText(translations);
}

void BM_ComGestMerge(benchmark::State& state) {
    Window w(kEntries - kMerged);
    for (auto _ : state) {
        state.PauseTiming();
        w.q.annullaMod_Click();
        setMerge(w.q);
        state.ResumeTiming();
        w.q.ComGest_Click();
    }
    if (w.q.vocabulary().count() != kEntries) state.SkipWithError("not merged");
}

void BM_UndoComGest(benchmark::State& state) {
    Window w(kEntries - kMerged);
    setMerge(w.q);
    w.q.ComGest_Click();
    undoRedo(state, w, false, kEntries);
}

void BM_RedoComGest(benchmark::State& state) {
    Window w(kEntries - kMerged);
    setMerge(w.q);
    w.q.ComGest_Click();
    undoRedo(state, w, true, kEntries);
}

// The history's bytes after 200 steps of one entry each (appended and sorted
// into the others, as a ComGest press of one line does) on `entries`.
uint64_t historyBytes(int32_t entries) {
    const auto first = std::span(vocabulary()).first(size_t(entries));
    quenlor::vocab::Store store(first);
    quenlor::vocab::History history;
    store.setHistory(&history);
    std::mt19937 rng(1);
    for (int k = 0; k < 200; ++k) {
        history.begin("aggiunta");
        store.append("mezzo zqx" + std::to_string(k) + "=new word");
        store.sortAfterChanges(1, store.count(), {store.count()},
                               [&] { store.quicksort(1, store.count(), rng); });
        history.end();
    }
    return history.size() == 200 ? history.bytes() : 0;
}

}  // namespace

BENCHMARK(BM_AddOneEntry)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_UndoOneEntry)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);
BENCHMARK(BM_RedoOneEntry)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);
BENCHMARK(BM_BaselineVectorUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);
BENCHMARK(BM_ComGestMerge)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_UndoComGest)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_RedoComGest)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

int main(int argc, char** argv) {
    auto name = [](const char* base, const char* suffix) { return std::string(base) + suffix; };
    const char* few = "/iterations:5/repeats:3";
    const char* many = "/iterations:50/repeats:5";
    const int status = quenlor::bench::runWithRatios(
        argc, argv,
        {{"undo of a one-entry addition / vector erase", name("BM_UndoOneEntry", many),
          name("BM_BaselineVectorUndoRedo", many), "<= 1"},
         {"redo of a one-entry addition / vector erase", name("BM_RedoOneEntry", many),
          name("BM_BaselineVectorUndoRedo", many), "<= 1"},
         {"undo of a one-entry addition / the addition", name("BM_UndoOneEntry", many),
          name("BM_AddOneEntry", few), "<= 0.1"},
         {"undo of a ComGest merge of 10,000 pairs / the press", name("BM_UndoComGest", few),
          name("BM_ComGestMerge", few), "<= 1"},
         {"redo of a ComGest merge of 10,000 pairs / the press", name("BM_RedoComGest", few),
          name("BM_ComGestMerge", few), "<= 1"}});
    const int32_t small = quenlor::bench::sized(5000, 200);
    const uint64_t a = historyBytes(small), b = historyBytes(kEntries);
    std::printf(
        "history of 200 one-entry steps: %llu bytes on %d entries, %llu bytes on %d "
        "(ratio %.2f, goal about 1)\n",
        static_cast<unsigned long long>(a), small, static_cast<unsigned long long>(b), kEntries,
        a ? double(b) / double(a) : 0.0);
    return status != 0 || a == 0 || b == 0 ? 1 : 0;
}
