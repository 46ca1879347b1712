// What a long command pays to be cancellable, on 500,000 entries (2,000 in a
// smoke run): the snapshot of the store that a command changing the table
// takes, against keeping the entries the plain way (a vector of strings) and
// against "formatta frasi" on a table in form, the cheapest such command;
// and a pass over the table that reports its progress at every entry,
// against the same pass bare.
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "bench_data.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/progress.h"
#include "vocab/store.h"

using namespace quenlor;

namespace {

const int32_t kEntries = bench::sized(500000, 2000);

// Sorted and in form, as a save leaves a table.
const std::vector<std::string>& table() {
    static const auto v = bench::generateVocabulary(kEntries);
    return v;
}

vocab::Store& store() {
    static vocab::Store s(table());
    return s;
}

void Snapshot(benchmark::State& state) {
    auto& s = store();
    for (auto _ : state) {
        vocab::Store::Snapshot copy = s.snapshot();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(Snapshot)->Unit(benchmark::kMillisecond);

// The plain way to keep the table for going back: its entries copied.
void CopyEntries(benchmark::State& state) {
    const auto& s = store();
    for (auto _ : state) {
        std::vector<std::string> copy;
        copy.reserve(size_t(s.count()));
        for (int32_t i = 1; i <= s.count(); ++i) copy.emplace_back(s[i]);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyEntries)->Unit(benchmark::kMillisecond);

// "formatta frasi" on the table in form and in order: nothing to rewrite,
// nothing to sort, the snapshot taken all the same.
void FormFrasi(benchmark::State& state) {
    bench::QuietPlatform platform;
    shell::Quenlor q(platform);
    platform.nextFile = bench::writeScratchFile("avanti.voc", table());
    bench::writeScratchFile("avanti.PRC", {});
    q.click("aprifile");
    if (q.vocabulary().count() != kEntries) state.SkipWithError("not opened");
    for (auto _ : state) {
        state.PauseTiming();
        shell::Quenlor::Testing::Vocaboli(q).assign(table());
        state.ResumeTiming();
        if (!q.click("formFrasi") || !q.c("formFrasi").checked()) state.SkipWithError("not run");
    }
    if (q.vocabulary().count() != kEntries) state.SkipWithError("the table changed");
}
BENCHMARK(FormFrasi)->Unit(benchmark::kMillisecond);

// A pass that looks at every entry, bare and with its progress told at every
// entry (to a report that, as the window's, is asked only once a thousandth).
size_t countEquals(const vocab::Store& s, text::Progress* progress) {
    size_t n = 0;
    for (int32_t i = 1; i <= s.count(); ++i) {
        if (progress && progress->at(i, s.count())) break;
        n += s[i].find('=') != std::string_view::npos;
    }
    return n;
}

void BarePass(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(countEquals(store(), nullptr));
}
BENCHMARK(BarePass)->Unit(benchmark::kMillisecond);

void ReportingPass(benchmark::State& state) {
    int reports = 0;
    for (auto _ : state) {
        text::Progress progress([&](int64_t, int64_t) { return ++reports < 0; });
        benchmark::DoNotOptimize(countEquals(store(), &progress));
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(ReportingPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"snapshot of the store / the entries copied into strings",
                                  "Snapshot", "CopyEntries", "<= 1"},
                                 {"snapshot of the store / formFrasi on a table in form",
                                  "Snapshot", "FormFrasi", "<= 0.25"},
                                 {"a pass telling its progress at every entry / the bare pass",
                                  "ReportingPass", "BarePass", "<= 1.5"}});
}
