// `quenlor convert` of a vocabulary of 500,000 entries into each glossary
// format and back, against "apri vocabolario" followed by "riordino e
// scrittura su disco" of the same file in the window: the work of taking
// the entries in and writing them out again. The way back gives the
// vocabulary byte for byte (the "same" counter).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

#include "bench_data.h"
#include "cli/convert_command.h"
#include "ratio_report.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/lines.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;

const int32_t kEntries = quenlor::bench::sized(500000, 2000);

// "apri vocabolario" and "riordino e scrittura su disco" of `path`; false
// when either failed.
bool openAndSave(const std::string& path) {
    std::ostringstream out;
    HeadlessPlatform platform(out);
    quenlor::shell::Quenlor q(platform);
    platform.queue(FileAnswer{path});
    q.aprifile_Click();
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    platform.queue(MsgAnswer::Yes);
    q.riorVoc_Click();
    return !q.saveFailed() && q.vocabulary().count() == kEntries;
}

// The generated vocabulary as the window saves it.
const std::string& savedVocabulary() {
    static const std::string path = [] {
        const std::string p = quenlor::bench::writeScratchFile(
            "voci.voc", quenlor::bench::generateVocabulary(kEntries));
        quenlor::bench::writeScratchFile("voci.PRC", {"ai=igh", "n=kn", "ough=o"});
        openAndSave(p);
        return p;
    }();
    return path;
}

std::string contents(const std::string& path) {
    std::string data, error;
    quenlor::text::readWholeFile(path, data, error);
    return data;
}

int convert(const std::string& from, const std::string& to) {
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const int status = quenlor::cli::runConvert({from, to}, quiet, quiet);
    std::fclose(quiet);
    return status;
}

void BM_OpenSave(benchmark::State& state) {
    const std::string path = savedVocabulary();
    for (auto _ : state)
        if (!openAndSave(path)) state.SkipWithError("open and save failed");
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Out of the vocabulary into a glossary of extension `ext`, and back.
void BM_Convert(benchmark::State& state, const std::string& ext, bool back) {
    const std::string voc = savedVocabulary();
    const std::string folder = quenlor::bench::scratchFolder();
    const std::string glossary = folder + "/glossario" + ext;
    const std::string again = folder + "/ritorno.voc";
    if (convert(voc, glossary) != 0) state.SkipWithError("conversion failed");
    for (auto _ : state) {
        if ((back ? convert(glossary, again) : convert(voc, glossary)) != 0)
            state.SkipWithError("conversion failed");
    }
    if (back) state.counters["same"] = contents(again) == contents(voc);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

}  // namespace

BENCHMARK(BM_OpenSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, voc_tsv, ".tsv", false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, tsv_voc, ".tsv", true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, voc_csv, ".csv", false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, csv_voc, ".csv", true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, voc_tbx, ".tbx", false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Convert, tbx_voc, ".tbx", true)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    std::vector<quenlor::bench::Ratio> ratios;
    for (const char* run : {"voc_tsv", "tsv_voc", "voc_csv", "csv_voc", "voc_tbx", "tbx_voc"})
        ratios.push_back({std::string("convert ") + run + " / open and save",
                          std::string("BM_Convert/") + run + "/iterations:5",
                          "BM_OpenSave/iterations:5", "<= 2"});
    return quenlor::bench::runWithRatios(argc, argv, ratios);
}
