#pragma once
// Searches over the vocabulary table: entries with a grammatical notation,
// terms spelt alike in both languages, and a word's entries with their
// synonyms. Each walks slots 1..count of `slots`; lines end in CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/view.h"

namespace quenlor::vocab {

// Every entry that holds both "(" and ")", anywhere, each followed by CR LF.
std::string grammarEntries(View slots);

// True when the lemma (before the first "=") is not empty and the
// translation (after it) begins with the whole lemma.
bool spelledAlike(std::string_view entry);
// Every such entry as lemma, four blanks, translation, CR LF.
std::string alikeEntries(View slots);

// The translation that synonyms share: after the first "=", or the whole
// entry when it has none.
inline std::string_view synonymKey(std::string_view entry) {
    size_t p = entry.find('=');
    return p == std::string_view::npos ? entry : entry.substr(p + 1);
}

// True when `entry` is an entry of `word`: the text before its first "="
// (in the normal direction, before its first "(" when it holds one) is
// exactly `word`.
bool entryOfWord(std::string_view entry, std::string_view word, bool inverted);

// The word's own entries in table order, then for each of them in turn
// every other entry with the same translation, in table order (an entry
// shared by several of the word's entries comes once for each; empty slots,
// which are deleted entries, never). Returns slot numbers; nothing is left
// out.
std::vector<int32_t> synonymSearch(View slots, std::string_view word, bool inverted);

}  // namespace quenlor::vocab
