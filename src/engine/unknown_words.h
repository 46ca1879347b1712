#pragma once
// The words a translation left untranslated, as `quenlor translate --unknown`
// lists them and the window's "parole ignote" shows them: those that
// engine::countLine finds in the working lines (word_counts.h), each form
// counted on its own (the words are as the look-up normalised them).
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quenlor::engine {

// How often each untranslated word came up.
class UnknownWords {
public:
    // One more of `word` (engine::countLine hands each untranslated word of
    // a line to its caller).
    void count(std::string_view word) { ++counts_[std::string(word)]; }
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
