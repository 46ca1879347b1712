#include "engine/unknown_words.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::engine {

bool isTextWord(std::string_view w) {
    return !w.empty() && !(w.size() == 1 && std::strchr(".,;:!?|", w[0]));
}

std::vector<std::string_view> untranslatedWords(std::string_view working) {
    std::vector<std::string_view> found;
    for (size_t at = 0; at < working.size();) {
        const size_t sp = std::min(working.find(' ', at), working.size());
        const std::string_view w = working.substr(at, sp - at);
        at = sp + 1;
        if (!isTextWord(w) || w[0] == '(' || w == "\xB9" || w == "\xB2") continue;
        bool letter = false, lower = true;
        for (char c : w) {
            letter = letter || text::upperChar(c) != c || text::lowerChar(c) != c;
            lower = lower && text::lowerChar(c) == c;
        }
        if (letter && lower) found.push_back(w);
    }
    return found;
}

long UnknownWords::add(std::string_view working) {
    const auto words = untranslatedWords(working);
    for (std::string_view w : words) ++counts_[std::string(w)];
    return static_cast<long>(words.size());
}

void UnknownWords::add(const std::string& word, long times) {
    long& n = counts_[word];
    n = times > LONG_MAX - n ? LONG_MAX : n + times;
}

std::vector<std::pair<std::string, long>> UnknownWords::ranked(Ties ties) const {
    std::vector<std::pair<std::string, long>> sorted(counts_.begin(), counts_.end());
    if (ties == Ties::vocabulary)
        std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second > y.second : text::entryLess(x.first, y.first);
        });
    else
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& x, const auto& y) { return x.second > y.second; });
    return sorted;
}

bool parseUnknownLine(std::string_view line, std::string& word, long& count) {
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos) return false;
    const std::string_view w = line.substr(0, tab), n = line.substr(tab + 1);
    for (char c : w)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F') return false;
    long value = 0;
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
    if (n.empty() || ec != std::errc() || end != n.data() + n.size() || value < 1) return false;
    word.assign(w);
    count = value;
    return true;
}

bool loadUnknownList(const std::string& path, UnknownWords& into, std::string& error) {
    std::vector<std::string> lines;
    if (!vocab::loadLines(path, lines, error)) {
        if (error.find(path) == std::string::npos) error += ": " + path;
        return false;
    }
    UnknownWords read;
    std::string word;
    long count = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (!parseUnknownLine(lines[i], word, count)) {
            error = "il file " + path +
                    text::fromUtf8(
                        " non è un elenco di parole ignote (una riga PAROLA<TAB>NUMERO "
                        "per parola, come lo scrive quenlor translate --unknown): "
                        "la riga ") +
                    std::to_string(i + 1) + text::fromUtf8(" è \"") + text::excerpt(lines[i]) +
                    "\"";
            return false;
        }
        read.add(text::toLower(word), count);
    }
    into = std::move(read);
    return true;
}

}  // namespace quenlor::engine
