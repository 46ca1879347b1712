// The word searches, the copy, the duplicate mode, "crea vocabolario" and
// "formatta frasi" on 500,000 entries, each against a bare pass over the
// table (or, for the commands that write a file, against writing the same
// lines).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench_data.h"
#include "creation/new_vocabulary.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/word_search.h"

using namespace quenlor;

namespace {

constexpr int32_t kEntries = 500000;
const char* const kWord = "cercata";

const std::vector<std::string>& entries500k() {
    static const auto v = bench::generateVocabulary(kEntries);
    return v;
}

// A window with the 500,000 entries open, sorted; the word kWord has five
// entries whose translations are those of five other entries.
struct Window {
    bench::QuietPlatform platform;
    shell::Quenlor q{platform};
    std::string folder;
    Window() {
        auto lines = entries500k();
        for (int k = 0; k < 5; ++k) {
            const std::string& other = lines[k * 97001 + 13];
            lines[k * 97001 + 50] =
                std::string(kWord) + "=" + std::string(vocab::synonymKey(other));
        }
        // As the program saves it: sorted.
        std::sort(lines.begin(), lines.end(), text::entryLess);
        platform.nextFile = bench::writeScratchFile("utili.voc", lines);
        folder = std::filesystem::path(platform.nextFile).parent_path().string() + "/";
        std::string error;
        text::writeWholeFile(folder + "utili.PRC", "", error);
        q.click("aprifile");
    }
};

Window& window() {
    static Window w;
    return w;
}

void TouchPass(benchmark::State& state) {
    auto& q = window().q;
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t i = 1; i <= q.TotVoc; ++i) n += q.Vocaboli[i].find('=') != std::string::npos;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(TouchPass)->Unit(benchmark::kMillisecond);

void CompareTranslationsPass(benchmark::State& state) {
    auto& q = window().q;
    const std::string fixed = "casa";
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t i = 1; i <= q.TotVoc; ++i) {
            const std::string_view e = q.Vocaboli[i];
            size_t p = e.find('=');
            n += p != std::string::npos && e.compare(p + 1, std::string::npos, fixed) == 0;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(CompareTranslationsPass)->Unit(benchmark::kMillisecond);

// A mode command switched on (timed) and off again (not timed).
void switchOn(benchmark::State& state, const char* name) {
    auto& q = window().q;
    for (auto _ : state) {
        q.click(name);
        state.PauseTiming();
        if (!q.c(name).checked()) state.SkipWithError("not switched on");
        q.click(name);
        state.ResumeTiming();
    }
}

void RicGram(benchmark::State& state) {
    switchOn(state, "ricGram");
}
BENCHMARK(RicGram)->Unit(benchmark::kMillisecond);
void RicOm(benchmark::State& state) {
    switchOn(state, "RicOm");
}
BENCHMARK(RicOm)->Unit(benchmark::kMillisecond);
void RicDopCom(benchmark::State& state) {
    switchOn(state, "RicDopCom");
}
BENCHMARK(RicDopCom)->Unit(benchmark::kMillisecond);

void CercSin(benchmark::State& state) {
    auto& q = window().q;
    q.click("cercSin");
    for (auto _ : state) {
        q.c("Text4").setText(kWord);
        int enter = 13;
        q.keyEvent("Text4", enter);
        state.PauseTiming();
        if (q.c("TestoTot").text().empty()) state.SkipWithError("nothing found");
        q.c("TestoTot").setText("");
        state.ResumeTiming();
    }
    q.click("cercSin");
}
BENCHMARK(CercSin)->Unit(benchmark::kMillisecond);

// The plain way: the lines with CR LF gathered in memory, then one write.
void WriteLinesBaseline(benchmark::State& state, const std::vector<std::string_view>& lines,
                        const std::string& path) {
    for (auto _ : state) {
        std::string data;
        for (auto line : lines) data.append(line).append("\r\n");
        std::string error;
        if (!text::writeWholeFile(path, data, error)) state.SkipWithError("write failed");
    }
}

void WriteTableBaseline(benchmark::State& state) {
    auto& w = window();
    std::vector<std::string_view> lines;
    for (int32_t i = 1; i <= w.q.TotVoc; ++i) lines.push_back(w.q.Vocaboli[i]);
    WriteLinesBaseline(state, lines, w.folder + "baseline.txt");
}
BENCHMARK(WriteTableBaseline)->Unit(benchmark::kMillisecond);

void CopiaVoc(benchmark::State& state) {
    auto& q = window().q;
    for (auto _ : state) {
        q.click("copiaVoc");
        if (q.c("copiaVoc").checked()) state.SkipWithError("still checked");
    }
}
BENCHMARK(CopiaVoc)->Unit(benchmark::kMillisecond);

const char* const kAllChecks[] = {"Check0", "Check1", "Check2", "Check3", "Check4",
                                  "Check5", "Check6", "Check7", "Check9"};

void WriteExtractBaseline(benchmark::State& state) {
    auto& w = window();
    creation::ExtractChoice all;
    for (bool& b : all.words) b = true;
    all.notations = all.dropRepeated = true;
    std::vector<std::string_view> lines;
    for (int32_t i = 1; i <= w.q.TotVoc; ++i)
        if (creation::selectEntry(w.q.Vocaboli[i], w.q.Vocaboli[i - 1], all))
            lines.push_back(w.q.Vocaboli[i]);
    WriteLinesBaseline(state, lines, w.folder + "baseline.txt");
}
BENCHMARK(WriteExtractBaseline)->Unit(benchmark::kMillisecond);

void Command1(benchmark::State& state) {
    auto& w = window();
    auto& q = w.q;
    for (const char* box : kAllChecks) q.c(box).setValue(1);
    for (auto _ : state) {
        state.PauseTiming();
        q.click("NuovoVoc");
        q.c("Text1").setText("estratto");
        state.ResumeTiming();
        q.click("Command1");
        state.PauseTiming();
        std::error_code ec;
        for (const char* ext : {".VOC", ".PRC", ".PRA"})
            if (!std::filesystem::remove(w.folder + "estratto" + ext, ec))
                state.SkipWithError("not created");
        state.ResumeTiming();
    }
    for (const char* box : kAllChecks) q.c(box).setValue(0);
}
BENCHMARK(Command1)->Unit(benchmark::kMillisecond);

void FormFrasi(benchmark::State& state) {
    auto& q = window().q;
    std::vector<std::string> saved;
    for (int32_t i = 1; i <= q.TotVoc; ++i) saved.emplace_back(q.Vocaboli[i]);
    for (auto _ : state) {
        q.click("formFrasi");
        state.PauseTiming();
        q.Vocaboli.assign(saved);
        state.ResumeTiming();
    }
}
BENCHMARK(FormFrasi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"cercSin (5 entries) / compare every translation", "CercSin", "CompareTranslationsPass",
          "<= 2"},
         {"ricGram / bare pass", "RicGram", "TouchPass", "<= 2"},
         {"RicOm / bare pass", "RicOm", "TouchPass", "<= 2"},
         {"RicDopCom on, with SelScrol / bare pass", "RicDopCom", "TouchPass", "<= 2"},
         {"copiaVoc / writing the same lines", "CopiaVoc", "WriteTableBaseline", "<= 2"},
         {"Command1, all check boxes / writing the same lines", "Command1", "WriteExtractBaseline",
          "<= 2"},
         {"formFrasi / bare pass", "FormFrasi", "TouchPass", "<= 3"}});
}
