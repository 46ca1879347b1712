#include "bench_data.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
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

std::string scratchFolder() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("quenlor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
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
