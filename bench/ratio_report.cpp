#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench_data.h"

namespace quenlor::bench {
namespace {

class MedianTimes : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs stay plain text.
    MedianTimes() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    int failed = 0;  // runs that stopped with an error
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred) ++failed;
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            times_[r.run_name.str()].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median real time of the benchmark's repetitions (the mean of the
    // middle two of an even number, as the library's "median" line); false
    // when it did not run.
    bool median(const std::string& name, double& value) const {
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return false;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        value = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
        return true;
    }

private:
    std::map<std::string, std::vector<double>> times_;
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
    MedianTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    int missing = 0;
    if (!ratios.empty()) std::printf("ratios of the median real times:\n");
    for (const Ratio& r : ratios) {
        double a = 0, b = 0;
        if (!times.median(r.numerator, a) || !times.median(r.denominator, b) || b <= 0) {
            // Filtered out, failed, or a benchmark renamed without its ratio.
            std::printf("ratio %-62s not measured\n", r.what.c_str());
            ++missing;
            continue;
        }
        std::printf("ratio %-62s %6.2f  (goal %s)\n", r.what.c_str(), a / b, r.goal.c_str());
    }
    benchmark::Shutdown();
    if (times.failed > 0) {
        std::printf("%d benchmark runs failed\n", times.failed);
        return 1;
    }
    return smokeRun() && missing > 0 ? 1 : 0;
}

}  // namespace quenlor::bench
