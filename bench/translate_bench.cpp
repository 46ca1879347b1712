// Real texts: `quenlor translate` as a whole process on a 1 MB text with a
// 500,000-entry vocabulary, in Windows-1252 and in UTF-8; toward the limit,
// `quenlor translate` on prose of 200,000 words with a vocabulary of about
// 10,000 entries against the plain word-by-word translator of
// word_by_word.h, both as processes (the command on the threads it
// chooses, on one and on two) and both in this one; an over-long line
// translated in pieces against the same words in ordinary lines; and
// "applica somiglianze" with 2 against none on real Italian prose (the
// fortunes-it and hunspell-it packages of Debian, when installed: prose from
// the first, a vocabulary of 11,688 lemmas from the second), words per second;
// on the same prose, "mantieni impaginazione" against the default mode, and
// what it keeps of the text; and 200 files of that prose translated by one
// `quenlor translate --files` against a run of the command for each file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <hunspell.hxx>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "bench_data.h"
#include "cli/translate_command.h"
#include "engine/file_translation.h"
#include "engine/normalise.h"
#include "engine/stems.h"
#include "engine/text_groups.h"
#include "engine/translator.h"
#include "engine/word_counts.h"
#include "ratio_report.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/store.h"
#include "word_by_word.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quenlor;

long wordsOf(const std::vector<std::string>& lines) {
    long words = 0;
    for (const auto& l : lines) words += 1 + static_cast<long>(std::count(l.begin(), l.end(), ' '));
    return words;
}

// The generated vocabulary and about 1 MB of text that uses it.
struct Generated {
    std::vector<std::string> vocabulary = bench::generateVocabulary(bench::sized(500000, 2000));
    std::vector<std::string> text;
    long words = 0;
    Generated() {
        size_t bytes = 0;
        for (auto& l : bench::generateText(vocabulary, 12000)) {
            if (bytes >= static_cast<size_t>(bench::sized(1 << 20, 16 << 10))) break;
            bytes += l.size() + 2;
            text.push_back(std::move(l));
        }
        words = wordsOf(text);
    }
};
const Generated& generated() {
    static const Generated g;
    return g;
}

std::vector<std::string> inUtf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(text::toUtf8(l));
    return out;
}

// The program run as a user runs it, its messages dropped.
bool runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 0: Windows-1252 files, 1: UTF-8 files.
void TranslateProcess(benchmark::State& state) {
    const auto& g = generated();
    const bool utf8 = state.range(0) == 1;
    const std::string tag = utf8 ? "u" : "w";
    const std::string voc =
        bench::writeScratchFile("cli" + tag + ".voc", utf8 ? inUtf8(g.vocabulary) : g.vocabulary);
    const std::string in =
        bench::writeScratchFile("cli" + tag + ".txt", utf8 ? inUtf8(g.text) : g.text);
    const std::string out = in + ".ASC";
    for (auto _ : state)
        if (!runProgram({QUENLOR_BINARY, "translate", voc, in, out}))
            state.SkipWithError("quenlor translate failed");
    state.counters["words_per_second"] = benchmark::Counter(
        double(g.words) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TranslateProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->UseRealTime();

// Toward the limit: prose of 200,000 words (5,000 in a smoke run) and a
// vocabulary of about 10,000 entries (1,000), as files.
struct Limit {
    std::string vocabulary, text;
    long words = 0;
    Limit() {
        const auto v =
            bench::withFunctionWords(bench::generateVocabulary(bench::sized(9940, 940), 21));
        const auto prose = bench::generateProse(v, bench::sized(200000, 5000), 22);
        for (const auto& l : prose)
            for (size_t at = 0; at < l.size();) {
                const size_t sp = std::min(l.find(' ', at), l.size());
                words += sp > at;
                at = sp + 1;
            }
        vocabulary = bench::writeScratchFile("limite.voc", v);
        text = bench::writeScratchFile("limite.txt", prose);
    }
};
const Limit& limit() {
    static const Limit l;
    return l;
}

void wordsPerSecond(benchmark::State& state, long words) {
    state.counters["words"] = double(words);
    state.counters["words_per_second"] =
        benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The output must be there and hold something: a run that failed early
// must not pass for a fast one.
void checkOutput(benchmark::State& state, const std::string& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 || ec) state.SkipWithError("no translation written");
}

// 0: `quenlor translate VOC IN OUT`, on the threads it chooses;
// 1: `word_by_word VOC IN OUT`; 2 and 3: `quenlor translate --threads 1`
// and `--threads 2` (a machine of two cores).
void LimitProcess(benchmark::State& state) {
    const Limit& l = limit();
    const int64_t kind = state.range(0);
    const std::string out = l.text + (kind == 1 ? ".wbw" : ".ASC");
    std::vector<std::string> command = {QUENLOR_BINARY, "translate", l.vocabulary, l.text, out};
    if (kind >= 2) command.insert(command.begin() + 2, {"--threads", kind == 2 ? "1" : "2"});
    for (auto _ : state) {
        const bool ran = kind == 1 ? runProgram({WORD_BY_WORD_BINARY, l.vocabulary, l.text, out})
                                   : runProgram(command);
        if (!ran) state.SkipWithError("the translator failed");
    }
    checkOutput(state, out);
    wordsPerSecond(state, l.words);
}
BENCHMARK(LimitProcess)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->UseRealTime();

// The same in this process: 0 the command's routine, 1 the plain translator.
void LimitInProcess(benchmark::State& state) {
    const Limit& l = limit();
    const std::string out = l.text + (state.range(0) ? ".wbw" : ".ASC");
    std::FILE* quiet = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        const bool ran =
            state.range(0) == 0
                ? cli::runTranslate({l.vocabulary, l.text, out}, stdin, stdout, quiet) == 0
                : bench::translateWordByWord(l.vocabulary, l.text, out);
        if (!ran) state.SkipWithError("the translator failed");
    }
    std::fclose(quiet);
    checkOutput(state, out);
    wordsPerSecond(state, l.words);
}
BENCHMARK(LimitInProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5);

// 100,000 words: 0 in ordinary lines, 1 as a single line.
void LongLine(benchmark::State& state) {
    const auto& g = generated();
    static const auto lines = [] {
        std::vector<std::string> l;
        long words = 0;
        engine::Translator t;
        for (const auto& line : bench::generateText(generated().vocabulary, 12000, 7)) {
            if (words >= bench::sized(100000, 2000)) break;
            l.push_back(t.normalise(line).line);
            words += 1 + static_cast<long>(std::count(l.back().begin(), l.back().end(), ' '));
        }
        return l;
    }();
    static const std::string single = engine::joinGroup(lines);
    static const vocab::Store table(g.vocabulary);
    engine::Translator t(table, {});
    size_t out = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            out += t.translate(single).line.size();
        } else {
            for (const auto& l : lines) out += t.translate(l).line.size();
        }
    }
    benchmark::DoNotOptimize(out);
    state.counters["words_per_second"] = benchmark::Counter(
        double(wordsOf(lines)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// Real Italian prose and a vocabulary of Italian lemmas, when the packages
// are installed; otherwise generated text and vocabulary.
struct Prose {
    std::vector<std::string> lines, vocabulary{std::string()};
    bool real = false;
    Prose() {
        const fs::path fortunes = "/usr/share/games/fortunes/it",
                       dictionary = "/usr/share/hunspell/it_IT.dic";
        std::error_code ec;
        if (fs::is_directory(fortunes, ec) && fs::exists(dictionary, ec)) {
            for (const auto& f : fs::directory_iterator(fortunes)) {
                if (f.path().has_extension() || !f.is_regular_file()) continue;
                std::ifstream in(f.path());
                for (std::string l; std::getline(in, l);)
                    if (l != "%") lines.push_back(text::fromUtf8(l));
            }
            std::ifstream dic(dictionary);
            std::vector<std::string> lemmas;
            for (std::string l; std::getline(dic, l);) {
                const std::string w = text::toLower(text::fromUtf8(l.substr(0, l.find('/'))));
                if (!w.empty() && w[0] >= 'a' && w.find_first_of("=() ") == std::string::npos)
                    lemmas.push_back(w);
            }
            std::sort(lemmas.begin(), lemmas.end());
            lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
            const size_t step = std::max<size_t>(1, lemmas.size() / 11688);
            for (size_t i = 0; i < lemmas.size() && vocabulary.size() <= 11688; i += step) {
                std::string translation(lemmas[i].rbegin(), lemmas[i].rend());
                vocabulary.push_back(lemmas[i] + "=" + translation);
            }
            std::sort(vocabulary.begin() + 1, vocabulary.end(), text::entryLess);
            real = !lines.empty();
        }
        if (!real) {
            auto v = bench::generateVocabulary(11688, 5);
            vocabulary.insert(vocabulary.end(), v.begin(), v.end());
            lines = bench::generateText(v, 20000, 6);
        }
        if (bench::smokeRun() && lines.size() > 200) lines.resize(200);
    }
};
const Prose& prose() {
    static const Prose p;
    return p;
}

// File translation of the prose in-process, as "traduzione file" cuts it:
// f(normalised sentence, its translation) for every sentence; the words.
template <class F>
long translateProse(engine::Translator& t, F f) {
    const Prose& p = prose();
    long words = 0;
    for (size_t i = 0; i < p.lines.size(); i += engine::kGroupLines) {
        const std::vector<std::string> group(
            p.lines.begin() + long(i),
            p.lines.begin() + long(std::min(i + engine::kGroupLines, p.lines.size())));
        for (const auto& sentence :
             engine::groupLines(engine::formatText(engine::joinGroup(group)))) {
            const auto n = t.normalise(sentence);
            words += 1 + static_cast<long>(std::count(n.line.begin(), n.line.end(), ' '));
            f(n, t.translate(n.line, n.original));
        }
    }
    return words;
}

// 0 without similarity, 2 with "applica somiglianze" and 2 in Text2.
void Similarity(benchmark::State& state) {
    const Prose& p = prose();
    engine::TranslationOptions o;
    o.similarity = state.range(0) > 0;
    o.similarityLimit = double(state.range(0));
    static const vocab::Store table(p.vocabulary);
    engine::Translator t(table, o);
    long words = 0;
    size_t out = 0;
    for (auto _ : state)
        words = translateProse(t, [&](const auto&, const auto& r) { out += r.line.size(); });
    benchmark::DoNotOptimize(out);
    state.SetLabel(p.real ? "real prose" : "generated text");
    state.counters["words"] = double(words);
    state.counters["words_per_second"] =
        benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Similarity)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// The file translation of the prose as `quenlor translate` runs it, into
// lines kept in memory (`keep`) or only counted.
struct ProseSink final : engine::LineSink {
    bool keep = false;
    std::vector<std::string> lines;
    size_t bytes = 0;
    void setEncoding(text::Encoding) override {}
    bool write(std::string_view line) override {
        bytes += line.size();
        if (keep) lines.emplace_back(line);
        return true;
    }
};

const std::string& proseFile() {
    static const std::string file = bench::writeScratchFile("prosa.txt", prose().lines);
    return file;
}

ProseSink translateProse(const vocab::Store& table, const engine::TranslationOptions& o, bool keep,
                         engine::WordCounts* counts = nullptr) {
    const std::string& file = proseFile();
    struct Counting final : engine::TranslatorSentences {
        engine::WordCounts* counts;
        Counting(engine::Translator& t, engine::WordCounts* c)
            : TranslatorSentences(t), counts(c) {}
        void looked(const engine::Translator::Normalised& n,
                    const engine::Translation& t) override {
            if (counts) *counts += engine::countLine(n.line, t.working, t.guesses);
        }
    };
    engine::Translator translator(table, o);
    Counting steps(translator, counts);
    text::LineReader reader;
    reader.open(file);
    ProseSink sink;
    sink.keep = keep;
    engine::translateText(reader, sink, steps, {o.formatted, o.pronunciation, o.keepLayout});
    return sink;
}

// What --layout keeps of a line: its commas, full stops and digits in order.
std::string keptMarks(std::string_view line) {
    std::string marks;
    for (char c : line)
        if (c == ',' || c == '.' || (c >= '0' && c <= '9')) marks += c;
    return marks;
}

// "mantieni impaginazione" (1) against the default mode (0) on the prose.
// The layout's run also checks, once, on the whole text: one line for each
// line (blank lines in place), every line's commas, full stops and digits
// as they were (the translations hold none), the words adding up, and with
// a vocabulary that matches nothing the text given back byte for byte.
void Layout(benchmark::State& state) {
    const Prose& p = prose();
    static const vocab::Store table(p.vocabulary);
    engine::TranslationOptions o;
    o.keepLayout = state.range(0) == 1;
    if (o.keepLayout) {
        static const bool checked = [&] {
            // The text as a reader gives it (the prose's few non-ASCII bytes
            // may make its file UTF-8).
            std::vector<std::string> lines;
            text::LineReader reader;
            reader.open(proseFile());
            for (std::string l; reader.next(l);) lines.push_back(l);
            engine::WordCounts counts;
            const ProseSink out = translateProse(table, o, true, &counts);
            long changed = 0;
            for (size_t i = 0; i < lines.size() && out.lines.size() == lines.size(); ++i)
                changed += keptMarks(out.lines[i]) != keptMarks(lines[i]) ||
                           out.lines[i].empty() != lines[i].empty();
            const vocab::Store none(std::vector<std::string>{std::string(), "zzzz=x"});
            const ProseSink same = translateProse(none, o, true);
            const bool identical = same.lines == lines;
            std::printf(
                "layout on %zu lines, %ld words (%ld translated, %ld untranslated): %zu lines "
                "out, %ld lines with a comma, full stop, digit or blank line changed; with no "
                "entry matching, the text back byte for byte: %s\n",
                lines.size(), counts.words, counts.translated, counts.untranslated,
                out.lines.size(), changed, identical ? "yes" : "NO");
            return out.lines.size() == lines.size() && changed == 0 && identical &&
                   counts.words ==
                       counts.translated + counts.similar + counts.stems + counts.untranslated;
        }();
        if (!checked) state.SkipWithError("--layout lost a line, a mark or a byte");
    }
    size_t bytes = 0;
    for (auto _ : state) bytes += translateProse(table, o, false).bytes;
    benchmark::DoNotOptimize(bytes);
    state.SetLabel(p.real ? "real prose" : "generated text");
}
BENCHMARK(Layout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
// A vocabulary of lemmas made apart from the prose, as a translator's grows
// from other texts: the Italian words of the Debian Reference in Italian
// (the debian-reference-it package), each as its first stem by the Italian
// Hunspell dictionary (or as it is when it has none), the most frequent
// first, at most 11,688; the translation of a lemma is one word. The prose's
// own vocabulary when the package or the dictionary is missing.
const std::vector<std::string>& lemmaVocabulary() {
    static const std::vector<std::string> v = [] {
        const fs::path folder = "/usr/share/debian-reference";
        const std::string dictionary = engine::kDefaultStemsDictionary;
        std::error_code ec;
        if (!fs::is_directory(folder, ec) || !fs::exists(dictionary + ".dic", ec) || !prose().real)
            return prose().vocabulary;
        Hunspell hunspell((dictionary + ".aff").c_str(), (dictionary + ".dic").c_str());
        std::map<std::string, long> counts;
        for (const auto& f : fs::directory_iterator(folder)) {
            const std::string name = f.path().filename().string();
            if (name.size() < 8 || name.compare(name.size() - 8, 8, ".it.html") != 0) continue;
            std::ifstream in(f.path());
            std::stringstream all;
            all << in.rdbuf();
            // The text between the tags, cut into runs of letters.
            const std::string html = text::fromUtf8(all.str());
            std::string word;
            bool tag = false;
            for (const char c : html + " ") {
                if (c == '<') tag = true;
                if (!tag && text::lowerChar(c) != text::upperChar(c)) {
                    word += text::lowerChar(c);
                    continue;
                }
                if (c == '>') tag = false;
                if (word.size() > 1) ++counts[word];
                word.clear();
            }
        }
        std::map<std::string, long> lemmas;
        for (const auto& [word, n] : counts) {
            const std::string utf8 = text::toUtf8(word);
            if (!hunspell.spell(utf8)) continue;  // not Italian: a command, a name
            const auto stems = hunspell.stem(utf8);
            lemmas[text::toLower(text::fromUtf8(stems.empty() ? utf8 : stems[0]))] += n;
        }
        std::vector<std::pair<long, std::string>> byCount;
        for (const auto& [lemma, n] : lemmas)
            if (lemma.find_first_of("=() ") == std::string::npos) byCount.push_back({-n, lemma});
        std::sort(byCount.begin(), byCount.end());
        if (byCount.size() > 11688) byCount.resize(11688);
        std::vector<std::string> entries{std::string()};
        for (const auto& [n, lemma] : byCount)
            entries.push_back(lemma + "=" + std::string(lemma.rbegin(), lemma.rend()));
        std::sort(entries.begin() + 1, entries.end(), text::entryLess);
        return entries;
    }();
    return v;
}

// The guesses on the same prose and vocabulary: 0 plain translation, 1
// "applica somiglianze" with 2 and "somiglianze per parola", 2 "usa radici"
// with the system's Italian dictionary (skipped without it), 3 "applica
// somiglianze" alone, for the words it loses.
enum Guessing { kPlain, kSimilarWords, kStems, kSimilarRuns };

engine::TranslationOptions guessing(int64_t mode) {
    engine::TranslationOptions o;
    o.similarity = mode == kSimilarWords || mode == kSimilarRuns;
    o.similarWords = mode == kSimilarWords;
    o.similarityLimit = 2;
    o.stems = mode == kStems;
    return o;
}

std::unique_ptr<engine::HunspellStemmer> italianStems() {
    std::string problem;
    return engine::HunspellStemmer::open(engine::kDefaultStemsDictionary, problem);
}

// What a translation of the prose gives, told from the working lines (the
// vocabulary's translations are one word each, so the words of a line and
// of its translation match one to one when none is lost): the words (runs
// with a letter), those left untranslated (still in lower case), those lost,
// and the guesses (translated words whose own spelling is no lemma) that
// carry no "¹" after them.
struct Outcome {
    long words = 0, untranslated = 0, lost = 0, guesses = 0, unmarked = 0;
};

Outcome outcomeOf(int64_t mode) {
    const std::vector<std::string>& vocabulary = lemmaVocabulary();
    static const vocab::Store table(vocabulary);
    std::unordered_set<std::string> lemmas;
    for (size_t i = 1; i < vocabulary.size(); ++i)
        lemmas.insert(vocabulary[i].substr(0, vocabulary[i].find('=')));
    engine::Translator t(table, guessing(mode));
    const auto stems = italianStems();
    t.setStemmer(stems.get());
    auto tokens = [](std::string_view s) {
        std::vector<std::string_view> out;
        for (size_t at = 0; at < s.size();) {
            const size_t sp = std::min(s.find(' ', at), s.size());
            if (sp > at) out.push_back(s.substr(at, sp - at));
            at = sp + 1;
        }
        return out;
    };
    auto hasLetter = [](std::string_view w) {
        return std::any_of(w.begin(), w.end(),
                           [](char c) { return text::lowerChar(c) != text::upperChar(c); });
    };
    Outcome o;
    translateProse(t, [&](const auto& n, const auto& r) {
        const auto in = tokens(n.line);
        std::vector<std::string_view> out;
        for (auto w : tokens(r.working))
            if (w != "\xB9") out.push_back(w);
        for (auto w : in) o.words += hasLetter(w);
        o.lost += std::max<long>(0, long(in.size()) - long(out.size()));
        const auto working = tokens(r.working);
        size_t k = 0;
        for (size_t j = 0; j < working.size(); ++j) {
            const auto w = working[j];
            if (w == "\xB9") continue;
            const bool translated = hasLetter(w) && text::toLower(w) != w;
            if (hasLetter(w) && !translated) ++o.untranslated;
            if (translated && k < in.size() && !lemmas.count(std::string(in[k]))) {
                ++o.guesses;
                o.unmarked += j + 1 == working.size() || working[j + 1] != "\xB9";
            }
            ++k;
        }
    });
    return o;
}

// Each pass as a run of the command makes it: a translator and a stemmer
// that know nothing yet (made, and the dictionary read, outside the time).
void Guesses(benchmark::State& state) {
    const Prose& p = prose();
    static const vocab::Store table(lemmaVocabulary());
    if (state.range(0) == kStems && !italianStems()) {
        state.SkipWithError("no Italian Hunspell dictionary");
        return;
    }
    size_t out = 0;
    long words = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<engine::Translator>(table, guessing(state.range(0)));
        const auto stems = state.range(0) == kStems ? italianStems() : nullptr;
        t->setStemmer(stems.get());
        state.ResumeTiming();
        words = translateProse(*t, [&](const auto&, const auto& r) { out += r.line.size(); });
    }
    benchmark::DoNotOptimize(out);
    const Outcome o = outcomeOf(state.range(0));
    state.SetLabel(p.real ? "real prose" : "generated text");
    state.counters["entries"] = double(lemmaVocabulary().size() - 1);
    state.counters["words"] = double(o.words);
    state.counters["untranslated_pct"] = 100.0 * double(o.untranslated) / double(o.words);
    state.counters["lost"] = double(o.lost);
    state.counters["guesses"] = double(o.guesses);
    state.counters["unmarked"] = double(o.unmarked);
    state.counters["words_per_second"] =
        benchmark::Counter(double(words) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Guesses)
    ->Arg(kPlain)
    ->Arg(kSimilarWords)
    ->Arg(kStems)
    ->Arg(kSimilarRuns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);

// Many short texts, as a batch of documents comes: 200 files of at least
// 10 KB of the prose (20 of 1 KB in a smoke run), the prose's vocabulary.
struct ManyFiles {
    std::string vocabulary;
    std::vector<std::string> files;
    ManyFiles() {
        const Prose& p = prose();
        vocabulary = bench::writeScratchFile(
            "multi.voc", std::vector<std::string>(p.vocabulary.begin() + 1, p.vocabulary.end()));
        const size_t bytes = size_t(bench::sized(10240, 1024));
        size_t next = 0;
        for (int f = 0; f < bench::sized(200, 20); ++f) {
            std::vector<std::string> lines;
            for (size_t size = 0; size < bytes; next = (next + 1) % p.lines.size()) {
                lines.push_back(p.lines[next]);
                size += lines.back().size() + 2;
            }
            files.push_back(bench::writeScratchFile("multi" + std::to_string(f) + ".txt", lines));
        }
    }
};

// 0: one `quenlor translate VOC FILE FILE.ASC` for each file; 1: one
// `quenlor translate VOC --files FILE...` for all of them.
void ManyFilesProcess(benchmark::State& state) {
    static const ManyFiles m;
    std::vector<std::string> all = {QUENLOR_BINARY, "translate", m.vocabulary, "--files"};
    all.insert(all.end(), m.files.begin(), m.files.end());
    for (auto _ : state) {
        bool ran = true;
        if (state.range(0) == 1)
            ran = runProgram(all);
        else
            for (const std::string& f : m.files)
                ran = ran && runProgram({QUENLOR_BINARY, "translate", m.vocabulary, f,
                                         engine::translationPath(f)});
        if (!ran) state.SkipWithError("quenlor translate failed");
    }
    checkOutput(state, engine::translationPath(m.files.back()));
    state.SetLabel(std::to_string(m.files.size()) + " files, " +
                   (prose().real ? "real prose" : "generated text"));
}
BENCHMARK(ManyFilesProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"200,000 words, 10,000 entries: quenlor translate / word by word, processes",
          "LimitProcess/0/iterations:2/repeats:5/real_time",
          "LimitProcess/1/iterations:2/repeats:5/real_time", "<= 3"},
         {"the same on one thread (--threads 1)", "LimitProcess/2/iterations:2/repeats:5/real_time",
          "LimitProcess/1/iterations:2/repeats:5/real_time", "<= 3"},
         {"the same on two threads (--threads 2)",
          "LimitProcess/3/iterations:2/repeats:5/real_time",
          "LimitProcess/1/iterations:2/repeats:5/real_time", "<= 3"},
         {"the same in this process: runTranslate / translateWordByWord",
          "LimitInProcess/0/iterations:2/repeats:5", "LimitInProcess/1/iterations:2/repeats:5",
          "<= 3"},
         {"quenlor translate, UTF-8 / Windows-1252 (time)",
          "TranslateProcess/1/iterations:2/repeats:5/real_time",
          "TranslateProcess/0/iterations:2/repeats:5/real_time", "<= 1.1"},
         {"100,000 words: ordinary lines / one line (time; = speed of the line / of the lines)",
          "LongLine/0/iterations:2/repeats:3", "LongLine/1/iterations:2/repeats:3", ">= 0.5"},
         {"prose without similarity / with, Text2 = 2 (time; = speed with / without)",
          "Similarity/0/iterations:2/repeats:3", "Similarity/2/iterations:2/repeats:3", ">= 0.4"},
         {"prose, default mode / --layout (time; = speed of --layout / of the default)",
          "Layout/0/iterations:2/repeats:5", "Layout/1/iterations:2/repeats:5", ">= 0.8"},

         {"prose plain / --similar 2 --similar-words (time; = speed with / without)",
          "Guesses/0/iterations:2/repeats:3", "Guesses/1/iterations:2/repeats:3", ">= 0.4"},
         {"prose plain / --stems (time; = speed with / without)",
          "Guesses/0/iterations:2/repeats:3", "Guesses/2/iterations:2/repeats:3", ">= 0.5"},
         {"200 files of 10 KB: quenlor translate --files / a run for each file (time)",
          "ManyFilesProcess/1/iterations:1/repeats:5/real_time",
          "ManyFilesProcess/0/iterations:1/repeats:5/real_time", "<= 0.2"}});
}
