#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench_data.h"

namespace quenlor::bench {
namespace {

class BestTimes : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs stay plain text.
    BestTimes() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> seconds;
    int failed = 0;  // runs that stopped with an error
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred) ++failed;
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.str();
            auto [it, added] = seconds.emplace(name, r.GetAdjustedRealTime());
            if (!added) it->second = std::min(it->second, r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    // A smoke run only checks that everything runs: the benchmarks without a
    // fixed number of iterations stop after a few milliseconds.
    std::vector<char*> args(argv, argv + argc);
    char shortRuns[] = "--benchmark_min_time=0.01";
    if (smokeRun()) args.insert(args.begin() + 1, shortRuns);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    BestTimes best;
    benchmark::RunSpecifiedBenchmarks(&best);
    int missing = 0;
    for (const Ratio& r : ratios) {
        auto a = best.seconds.find(r.numerator), b = best.seconds.find(r.denominator);
        if (a == best.seconds.end() || b == best.seconds.end() || b->second <= 0) {
            // Filtered out, failed, or a benchmark renamed without its ratio.
            std::printf("ratio %-62s not measured\n", r.what.c_str());
            ++missing;
            continue;
        }
        std::printf("ratio %-62s %6.2f  (goal %s)\n", r.what.c_str(), a->second / b->second,
                    r.goal.c_str());
    }
    benchmark::Shutdown();
    if (best.failed > 0) {
        std::printf("%d benchmark runs failed\n", best.failed);
        return 1;
    }
    return smokeRun() && missing > 0 ? 1 : 0;
}

}  // namespace quenlor::bench
