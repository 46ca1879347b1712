#include "bench_data.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>
#include <unordered_set>

#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/entry.h"

namespace quenlor::bench {
namespace {

const char* const kSyllables[] = {
    "ca", "sa", "ma",  "re",  "to",  "ne",     "la",       "di",     "po", "ri", "ta",
    "no", "ve", "chi", "gli", "gno", "stra",   "per",      "con",    "lu", "mi", "se",
    "ba", "zo", "fu",  "gi",  "qua", "tr\xE8", "citt\xE0", "pi\xF9", "ro", "de"};
const char* const kNotations[] = {"(sm)", "(sf)", "(v)", "(ag)", "(av)", "(pm)", "(pf)", "(n)"};

std::string word(std::mt19937& rng, int minSyl, int maxSyl) {
    std::uniform_int_distribution<int> n(minSyl, maxSyl), s(0, std::size(kSyllables) - 1);
    std::string w;
    for (int i = n(rng); i > 0; --i) w += kSyllables[s(rng)];
    return w;
}

}  // namespace

bool smokeRun() {
    static const bool smoke = [] {
        const char* v = std::getenv("QUENLOR_BENCH_SMOKE");
        return v && *v && std::string_view(v) != "0";
    }();
    return smoke;
}

int32_t sized(int32_t full, int32_t small) {
    return smokeRun() ? small : full;
}

std::vector<std::string> generateVocabulary(int32_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::discrete_distribution<int> words({40, 30, 14, 8, 5, 3});  // 1..6 words
    std::uniform_int_distribution<int> pct(0, 99), note(0, std::size(kNotations) - 1);
    std::unordered_set<std::string> lemmas;
    std::vector<std::string> entries;
    entries.reserve(count);
    while (static_cast<int32_t>(entries.size()) < count) {
        int n = words(rng) + 1;
        std::string lemma;
        for (int i = 0; i < n; ++i) {
            if (i) lemma += ' ';
            lemma += word(rng, 1, n == 1 ? 4 : 2);
        }
        if (lemma.size() > 30 || !lemmas.insert(lemma).second) continue;
        std::string translation;
        int m = std::max(1, n + (pct(rng) % 3) - 1);
        for (int i = 0; i < m; ++i) {
            if (i) translation += ' ';
            translation += word(rng, 1, 2);
        }
        std::string entry =
            lemma + (pct(rng) < 25 ? kNotations[note(rng)] : "") + "=" + translation;
        if (entry.size() < 10 || entry.size() > 60) {
            lemmas.erase(lemma);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), text::entryLess);
    return entries;
}

std::vector<std::string> generateText(const std::vector<std::string>& vocabulary, int lines,
                                      uint32_t seed) {
    std::vector<std::string> single, phrases;
    for (const auto& e : vocabulary) {
        auto sides = vocab::splitEntry(e);
        std::string lemma(sides.lemma.substr(0, sides.lemma.find('(')));
        (lemma.find(' ') == std::string::npos ? single : phrases).push_back(lemma);
    }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> len(5, 25), pct(0, 99);
    std::uniform_int_distribution<size_t> pickS(0, single.size() - 1), pickP(0, phrases.size() - 1);
    std::vector<std::string> text;
    for (int l = 0; l < lines; ++l) {
        std::string line;
        for (int n = len(rng), i = 0; i < n; ++i) {
            int r = pct(rng);
            std::string w = r < 45   ? single[pickS(rng)]
                            : r < 55 ? phrases[pickP(rng)]
                                     : word(rng, 2, 4) + "x";
            if (!line.empty()) line += ' ';
            line += w;
        }
        line[0] = text::upperChar(line[0]);
        text.push_back(line + ".");
    }
    return text;
}

namespace {

// The sixty commonest Italian words, most frequent first, with a translation.
const char* const kFunctionWords[][2] = {
    {"di", "of"},        {"e", "and"},        {"il", "the"},         {"la", "the"},
    {"che", "that"},     {"a", "to"},         {"in", "in"},          {"un", "a"},
    {"per", "for"},      {"non", "not"},      {"\xE8", "is"},        {"una", "a"},
    {"i", "the"},        {"si", "one"},       {"le", "the"},         {"con", "with"},
    {"del", "of the"},   {"da", "from"},      {"al", "to the"},      {"lo", "it"},
    {"della", "of the"}, {"come", "as"},      {"ma", "but"},         {"pi\xF9", "more"},
    {"ha", "has"},       {"gli", "the"},      {"se", "if"},          {"anche", "also"},
    {"nel", "in the"},   {"sono", "are"},     {"dei", "of the"},     {"ci", "us"},
    {"mi", "me"},        {"questo", "this"},  {"tutto", "all"},      {"suo", "his"},
    {"alla", "to the"},  {"era", "was"},      {"gi\xE0", "already"}, {"poi", "then"},
    {"ne", "of it"},     {"delle", "of the"}, {"o", "or"},           {"quando", "when"},
    {"cos\xEC", "so"},   {"molto", "very"},   {"essere", "to be"},   {"anni", "years"},
    {"fare", "to do"},   {"tra", "between"},  {"dove", "where"},     {"lei", "she"},
    {"lui", "he"},       {"stato", "been"},   {"ora", "now"},        {"due", "two"},
    {"nella", "in the"}, {"sua", "her"},      {"senza", "without"},  {"bene", "well"}};

}  // namespace

std::vector<std::string> withFunctionWords(std::vector<std::string> vocabulary) {
    std::unordered_set<std::string> lemmas;
    for (const auto& w : kFunctionWords) lemmas.insert(w[0]);
    std::erase_if(vocabulary, [&](const std::string& e) {
        return lemmas.count(std::string(vocab::splitEntry(e).lemma)) > 0;
    });
    for (const auto& w : kFunctionWords) vocabulary.push_back(std::string(w[0]) + "=" + w[1]);
    std::sort(vocabulary.begin(), vocabulary.end(), text::entryLess);
    return vocabulary;
}

std::vector<std::string> generateProse(const std::vector<std::string>& vocabulary, long words,
                                       uint32_t seed) {
    std::mt19937 rng(seed);
    std::unordered_set<std::string> function;
    for (const auto& w : kFunctionWords) function.insert(w[0]);
    // The word types in order of frequency, and the phrases.
    std::vector<std::string> types, phrases;
    for (const auto& w : kFunctionWords) types.push_back(w[0]);
    std::vector<std::string> content;
    for (const auto& e : vocabulary) {
        auto sides = vocab::splitEntry(e);
        std::string lemma(sides.lemma.substr(0, sides.lemma.find('(')));
        if (function.count(lemma)) continue;
        (lemma.find(' ') == std::string::npos ? content : phrases).push_back(lemma);
    }
    for (size_t i = 0, n = content.size() / 4; i < n; ++i) content.push_back(word(rng, 2, 4) + "x");
    std::shuffle(content.begin(), content.end(), rng);
    types.insert(types.end(), content.begin(), content.end());
    std::vector<double> weights;
    for (size_t r = 0; r < types.size(); ++r) weights.push_back(1.0 / (double(r) + 2.7));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<size_t> pickPhrase(0, phrases.empty() ? 0 : phrases.size() - 1);
    std::uniform_int_distribution<int> sentenceLength(4, 30), pct(0, 99), paragraph(3, 9);

    std::vector<std::string> lines;
    std::string line;
    auto put = [&](const std::string& w) {
        if (!line.empty() && line.size() + 1 + w.size() > 75) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += w;
    };
    long written = 0;
    for (int sentences = 0; written < words; ++sentences) {
        if (sentences > 0 && sentences % paragraph(rng) == 0) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.emplace_back();
        }
        const int n = sentenceLength(rng);
        for (int i = 0; i < n; ++i) {
            std::string w =
                !phrases.empty() && pct(rng) < 3 ? phrases[pickPhrase(rng)] : types[pick(rng)];
            written += 1 + static_cast<long>(std::count(w.begin(), w.end(), ' '));
            if (i == 0) w[0] = text::upperChar(w[0]);
            if (i == n - 1)
                w += pct(rng) < 6 ? "?" : ".";
            else if (pct(rng) < 8)
                w += ',';
            put(w);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string scratchFolder() {
    // Destroyed after every static made later (the windows and tables of the
    // benchmarks, which may hold its files open), when main returns.
    struct Folder {
        std::string path;
        Folder() {
            auto d = std::filesystem::temp_directory_path() /
                     ("quenlor-bench-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            path = d.string();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

std::string writeScratchFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string path = scratchFolder() + "/" + name;
    text::LineWriter w;
    w.open(path);
    for (const auto& l : lines) w.write(l);
    w.close();
    return path;
}

long peakResidentBytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss * 1024L;
}

}  // namespace quenlor::bench
