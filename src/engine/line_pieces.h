#pragma once
// Over-long lines: a line with more words than the look-up's word and run
// tables hold is cut at word boundaries into pieces that fit them, each
// translated as a line of its own.
#include <cstddef>
#include <string_view>
#include <vector>

namespace quenlor::engine {

// The most words a piece may have with the longest run `maxRun`: every run
// of it fits the run table and every word the word table.
size_t pieceWords(int maxRun);

// The normalised line cut into pieces of at most pieceWords(maxRun)
// blank-separated words, each cut after a punctuation word in the second
// half of the piece where there is one; the line itself when it fits.
std::vector<std::string_view> linePieces(std::string_view line, int maxRun);

// Where the words of `piece` end in `lowerOriginal` (the original line in
// lower case), sought in order from `from`; a word not found near the last
// one is passed over.
size_t originalEnd(std::string_view piece, std::string_view lowerOriginal, size_t from);

// "." "," ";" ":" "!" "?" alone.
bool isPunctuationWord(std::string_view w);
// The piece ends with a word "." "!" or "?".
bool endsSentence(std::string_view piece);

}  // namespace quenlor::engine
