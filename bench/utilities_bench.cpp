// The word searches, the copy, the duplicate mode, "crea vocabolario" and
// "formatta frasi" on 500,000 entries (2,000 in a smoke run), each against a
// bare pass over the table or the same work done the plain way: the
// duplicate mode over every page of the table, "formatta frasi" on a table
// in form and in order, on one where every entry needs rewriting and on one
// out of order; the commands that write a file against writing the same
// lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string_view>

#include "bench_data.h"
#include "creation/new_vocabulary.h"
#include "ratio_report.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/entry.h"
#include "vocab/word_search.h"

using namespace quenlor;

namespace {

const int32_t kEntries = bench::sized(500000, 2000);
const char* const kWord = "cercata";

const std::vector<std::string>& entries500k() {
    static const auto v = bench::generateVocabulary(kEntries);
    return v;
}

// A window with the 500,000 entries open, sorted; the word kWord has five
// entries whose translations are those of five other entries; one entry in
// 25 without a notation is spelt alike in both languages ("taxi=taxi"), as
// RicOm looks for.
struct Window {
    bench::QuietPlatform platform;
    shell::Quenlor q{platform};
    std::string folder;
    Window() {
        auto lines = entries500k();
        const int32_t stride = kEntries / 5 - 1;
        for (int k = 0; k < 5; ++k) {
            const std::string& other = lines[k * stride + 13];
            lines[k * stride + 50] =
                std::string(kWord) + "=" + std::string(vocab::synonymKey(other));
        }
        for (int32_t i = 7; i < kEntries; i += 25)
            if (lines[i].find('(') == std::string::npos) {
                const std::string lemma(vocab::splitEntry(lines[i]).lemma);
                lines[i] = lemma + "=" + lemma;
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
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i)
            n += q.vocabulary()[i].find('=') != std::string::npos;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(TouchPass)->Unit(benchmark::kMillisecond);

void CompareTranslationsPass(benchmark::State& state) {
    auto& q = window().q;
    const std::string fixed = "casa";
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i) {
            const std::string_view e = q.vocabulary()[i];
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
// RicOm's work done the plain way: each entry that qualifies appended as
// lemma, four blanks, translation.
void AlikePlain(benchmark::State& state) {
    auto& q = window().q;
    for (auto _ : state) {
        std::string out;
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i) {
            const std::string_view e = q.vocabulary()[i];
            const size_t p = e.find('=');
            if (p == std::string_view::npos || p == 0) continue;
            const std::string_view lemma = e.substr(0, p), translation = e.substr(p + 1);
            if (translation.starts_with(lemma))
                out.append(lemma).append("    ").append(translation).append("\r\n");
        }
        if (out.empty()) state.SkipWithError("no entry qualifies");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(AlikePlain)->Unit(benchmark::kMillisecond);

// The pages that hold the table, as the scroll bar steps through them.
int tablePages(const shell::Quenlor& q) {
    return std::min(shell::Quenlor::kScrollMax,
                    (q.vocabulary().count() + q.pageSize() - 1) / q.pageSize());
}

// The duplicate mode over the whole table: switched on, then every page
// shown through the scroll bar, each with its rows of equal lemmas
// highlighted.
void RicDopCom(benchmark::State& state) {
    auto& q = window().q;
    const int pages = tablePages(q);
    for (auto _ : state) {
        q.click("RicDopCom");
        for (int p = 1; p <= pages; ++p) q.scrollTo(p);
        state.PauseTiming();
        if (!q.c("RicDopCom").checked()) state.SkipWithError("not switched on");
        q.click("RicDopCom");
        q.scrollTo(1);
        state.ResumeTiming();
    }
}
BENCHMARK(RicDopCom)->Unit(benchmark::kMillisecond);

// The same work the plain way: each page's rows copied into a list, and
// the rows whose lemma equals the one before marked with it.
void DuplicatePagesPlain(benchmark::State& state) {
    auto& q = window().q;
    const int pages = tablePages(q);
    std::vector<std::string> rows;
    std::vector<char> marked;
    for (auto _ : state) {
        size_t pairs = 0;
        for (int p = 1; p <= pages; ++p) {
            const int32_t first = (p - 1) * q.pageSize() + 1;
            rows.clear();
            for (int32_t i = first; i <= first + q.pageSize(); ++i)
                rows.emplace_back(q.vocabulary()[i]);
            marked.assign(rows.size(), 0);
            std::string_view prev;
            bool prevHas = false;
            for (size_t i = 0; i < rows.size(); ++i) {
                const size_t eq = rows[i].find('=');
                if (eq == std::string::npos) continue;
                const std::string_view lemma = std::string_view(rows[i]).substr(0, eq);
                if (prevHas && lemma == prev) {
                    marked[i - 1] = marked[i] = 1;
                    ++pairs;
                }
                prev = lemma;
                prevHas = true;
            }
            benchmark::DoNotOptimize(marked.data());
        }
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(DuplicatePagesPlain)->Unit(benchmark::kMillisecond);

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
    for (int32_t i = 1; i <= w.q.vocabulary().count(); ++i) lines.push_back(w.q.vocabulary()[i]);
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
    for (int32_t i = 1; i <= w.q.vocabulary().count(); ++i)
        if (creation::selectEntry(w.q.vocabulary()[i], w.q.vocabulary()[i - 1], all))
            lines.push_back(w.q.vocabulary()[i]);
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

// The tables of "formatta frasi": 0 in form and in order (its fast path);
// 1 every entry to rewrite (a capital, blanks around "=" or before the
// notation, a double or trailing blank), in order once rewritten; 2 in form
// but shuffled, to sort.
std::vector<std::string> formTable(int shape) {
    const auto& q = window().q;
    std::vector<std::string> t;
    for (int32_t i = 0; i <= q.vocabulary().count(); ++i) t.emplace_back(q.vocabulary()[i]);
    if (shape == 1) {
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i) {
            std::string& e = t[i];
            switch (i % 4) {
                case 0:
                    e[0] = text::upperChar(e[0]);
                    break;
                case 1:
                    e.replace(e.find('='), 1, " = ");
                    break;
                case 2:
                    if (size_t p = e.find_first_of("( "); p < e.find('='))
                        e.insert(p, 1, ' ');
                    else
                        e[0] = text::upperChar(e[0]);
                    break;
                case 3:
                    e += "  ";
                    break;
            }
        }
    } else if (shape == 2) {
        std::mt19937 rng(5);
        std::shuffle(t.begin() + 1, t.end(), rng);
    }
    return t;
}

// The table as the window holds it after the benchmarks that read it.
const std::vector<std::string>& sortedTable() {
    static const auto t = formTable(0);
    return t;
}

bool sameTable(const shell::Quenlor& q, const std::vector<std::string>& t) {
    if (static_cast<size_t>(q.vocabulary().count()) + 1 != t.size()) return false;
    for (int32_t i = 1; i <= q.vocabulary().count(); ++i)
        if (q.vocabulary()[i] != t[i]) return false;
    return true;
}

void putTable(shell::Quenlor& q, const std::vector<std::string>& t) {
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(std::span(t).subspan(1));
}

void FormFrasi(benchmark::State& state) {
    auto& q = window().q;
    const auto& sorted = sortedTable();
    const auto input = formTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        putTable(q, input);
        state.ResumeTiming();
        q.click("formFrasi");
        state.PauseTiming();
        if (!sameTable(q, sorted)) state.SkipWithError("not the table in form and in order");
        state.ResumeTiming();
    }
    putTable(q, sorted);
}
BENCHMARK(FormFrasi)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The rewriting the plain way, for what table 1 needs: lower case, single
// blanks, none around the first "=" or before "(", none at the ends; each
// entry built anew and put back only when it changed.
void plainForm(std::string_view e, std::string& out) {
    out.clear();
    const size_t eq = e.find('=');
    for (size_t i = 0; i < e.size(); ++i) {
        const char ch = e[i];
        if (ch == ' ') {
            const char next = i + 1 < e.size() ? e[i + 1] : '\0';
            if (out.empty() || out.back() == ' ' || out.back() == '=' || next == ' ' ||
                next == '\0' || next == '(' || (next == '=' && i + 1 == eq))
                continue;
        }
        out += text::lowerChar(ch);
    }
}

void FormRewritePlain(benchmark::State& state) {
    auto& q = window().q;
    const auto& sorted = sortedTable();
    const auto input = formTable(1);
    std::string formed;
    for (auto _ : state) {
        state.PauseTiming();
        putTable(q, input);
        state.ResumeTiming();
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i) {
            plainForm(q.vocabulary()[i], formed);
            if (formed != q.vocabulary()[i])
                quenlor::shell::Quenlor::Testing::Vocaboli(q).set(i, formed);
        }
        state.PauseTiming();
        if (!sameTable(q, sorted)) state.SkipWithError("not the table in form");
        state.ResumeTiming();
    }
    putTable(q, sorted);
}
BENCHMARK(FormRewritePlain)->Unit(benchmark::kMillisecond);

// Table 2 the plain way: std::sort in the vocabulary ordering of the
// entries as strings of their own.
void FormSortPlain(benchmark::State& state) {
    const auto& sorted = sortedTable();
    const auto input = formTable(2);
    std::vector<std::string> t;
    for (auto _ : state) {
        state.PauseTiming();
        t = input;
        state.ResumeTiming();
        std::sort(t.begin() + 1, t.end(), text::entryLess);
        state.PauseTiming();
        if (t != sorted) state.SkipWithError("not the table in order");
        state.ResumeTiming();
    }
}
BENCHMARK(FormSortPlain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"cercSin (5 entries) / compare every translation", "CercSin", "CompareTranslationsPass",
          "<= 2"},
         {"ricGram / bare pass", "RicGram", "TouchPass", "<= 2"},
         {"RicOm, 1 entry in 25 alike / bare pass", "RicOm", "TouchPass", "<= 2"},
         {"RicOm / the same search the plain way", "RicOm", "AlikePlain", "not set"},
         {"RicDopCom over every page / the same pages the plain way", "RicDopCom",
          "DuplicatePagesPlain", "not set"},
         {"RicDopCom over every page / bare pass", "RicDopCom", "TouchPass", "<= 2"},
         {"copiaVoc / writing the same lines", "CopiaVoc", "WriteTableBaseline", "<= 2"},
         {"Command1, all check boxes / writing the same lines", "Command1", "WriteExtractBaseline",
          "<= 2"},
         {"formFrasi, in form and in order / bare pass", "FormFrasi/0", "TouchPass", "<= 3"},
         {"formFrasi, every entry to rewrite / the rewriting the plain way", "FormFrasi/1",
          "FormRewritePlain", "not set"},
         {"formFrasi, out of order / std::sort", "FormFrasi/2", "FormSortPlain", "not set"}});
}
