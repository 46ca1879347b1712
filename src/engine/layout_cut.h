#pragma once
// The cut of a line for "mantieni impaginazione": runs of words, which the
// engine translates, and what lies between them (punctuation, blanks,
// numbers with their separators, addresses, symbols), which is copied
// through in place. The words of the summary are those of this cut.
// Texts are Windows-1252 bytes.
#include <cstddef>
#include <string_view>
#include <vector>

namespace quenlor::engine {

// A letter of Windows-1252 (also "ß", "ª", "º", "ƒ"), or one of the five
// bytes that the code page leaves undefined, of which a character it cannot
// hold is made (text::kForeignDigits): such a byte never changes case.
bool isWordLetter(char c);

// One piece of a line: a run of words, or text copied through.
struct LayoutPiece {
    std::string_view text;
    bool words = false;
};

// The line cut into pieces, in order; joined, they give the line back. A word
// is a maximal run of letters and digits that holds a letter; an apostrophe
// between two letters ends the word before it ("l'" of "l'uomo" is a word of
// its own). A run is a sequence of words, each after the one before with
// nothing between them (an elision) or one blank. An address (a name with
// "://" or "@", or "www." or a dotted name before a "/") holds no word.
std::vector<LayoutPiece> cutLayout(std::string_view line);
// The same into `pieces`, whose storage is kept.
void cutLayout(std::string_view line, std::vector<LayoutPiece>& pieces);

// The words of `text` (numbers and addresses are not words).
size_t countWords(std::string_view text);

// `text` holds a letter: a letter of Windows-1252, or a character kept from a
// UTF-8 text that is not punctuation or a symbol.
bool holdsLetter(std::string_view text);

}  // namespace quenlor::engine
