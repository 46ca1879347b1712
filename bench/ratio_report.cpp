#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace quenlor::bench {
namespace {

class BestTimes : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BestTimes best;
    benchmark::RunSpecifiedBenchmarks(&best);
    for (const Ratio& r : ratios) {
        auto a = best.seconds.find(r.numerator), b = best.seconds.find(r.denominator);
        if (a == best.seconds.end() || b == best.seconds.end() || b->second <= 0) continue;
        std::printf("ratio %-62s %6.2f  (goal %s)\n", r.what.c_str(), a->second / b->second,
                    r.goal.c_str());
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace quenlor::bench
