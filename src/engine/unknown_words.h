#pragma once
// The words a translation left untranslated, as `quenlor translate --unknown`
// lists them and the window's "parole ignote" shows them. The look-up places
// every translation in upper case, so a word of its working line that is in
// lower case and has a letter in it stands untranslated; each form counts on
// its own (the words are as the look-up normalised them).
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quenlor::engine {

// A word of a normalised line, a punctuation mark standing alone excluded.
bool isTextWord(std::string_view word);

// A word of a working line that the look-up left untranslated: in lower
// case with a letter in it, and no notation or mark.
bool isUntranslatedWord(std::string_view word);

// Each untranslated word of a working line (as the look-up left it) given to
// f, in line order: notations, the similarity and reordering marks and words
// without a letter excluded. Returns how many.
template <class F>
long forEachUntranslated(std::string_view working, F f);

// How often each untranslated word came up.
class UnknownWords {
public:
    // Counts the untranslated words of a working line; returns how many.
    long add(std::string_view working);
    // `times` more of `word` (the count stops at the largest long).
    void add(const std::string& word, long times);
    void erase(const std::string& word) { counts_.erase(word); }
    void clear() { counts_.clear(); }
    bool empty() const { return counts_.empty(); }
    const std::unordered_map<std::string, long>& counts() const { return counts_; }

    // How the words of one count follow each other.
    enum class Ties { bytes, vocabulary };
    // The words, most frequent first; ties in the order of their bytes (the
    // command's list) or in the vocabulary ordering (the window's).
    std::vector<std::pair<std::string, long>> ranked(Ties ties) const;

private:
    std::unordered_map<std::string, long> counts_;
};

template <class F>
long forEachUntranslated(std::string_view working, F f) {
    long n = 0;
    const char* p = working.data();
    const char* const end = p + working.size();
    while (p < end) {
        const char* sp = p;
        while (sp < end && *sp != ' ') ++sp;
        const std::string_view w(p, static_cast<size_t>(sp - p));
        p = sp + 1;
        if (!isUntranslatedWord(w)) continue;
        ++n;
        f(w);
    }
    return n;
}

// One line of a list written by `quenlor translate --unknown`:
// "WORD<TAB>COUNT", the word without blanks or control characters, the count
// a whole number from 1. False when the line is not of that form.
bool parseUnknownLine(std::string_view line, std::string& word, long& count);

// The words of such a list, lower-cased, their counts added up when a word
// comes more than once (lists joined into one); empty lines are skipped.
// False with `error` naming the file (and the first line not of the form)
// when it cannot be read, holds a line past the line limit or is no such
// list: `into` is then untouched.
bool loadUnknownList(const std::string& path, UnknownWords& into, std::string& error);

}  // namespace quenlor::engine
