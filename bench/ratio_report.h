#pragma once
// Runs the registered benchmarks and prints, after them, one line per ratio
// of two of them: the median real time of each over its repetitions (the
// library prints the repetitions and their mean, median and deviation), so
// that one run disturbed by other work on the machine moves no figure.
#include <string>
#include <vector>

namespace quenlor::bench {

struct Ratio {
    std::string what;       // shown on the line
    std::string numerator;  // benchmark run names, as printed
    std::string denominator;
    std::string goal;
};

// benchmark::Initialize and the runs; returns the exit status for main: 1 if
// a run stopped with an error, or, in a smoke run, if a ratio was not measured.
int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace quenlor::bench
