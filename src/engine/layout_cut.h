#pragma once
// The cut of a line for "mantieni impaginazione": runs of words, which the
// engine translates, and what lies between them (punctuation, blanks,
// numbers with their separators, addresses, symbols), which is copied
// through in place. The words of the summary are those of this cut.
// Texts are Windows-1252 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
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
// The same by the whole rule, addresses sought whatever the text holds.
size_t countWordsWhole(std::string_view text);

// The one-pass count of countWords as a table, for the scans that count
// words on the way: kWordSteps[state][byte] holds the next state (the bits
// kWordState), kWordBegun when the byte makes a word of its run (its first
// letter), kWordCapital when lowering changes the byte, and only kWordStop
// (and kWordCapital) for a byte after which the one-pass rule may not hold
// ("@", "/", ".", a byte of a character kept from UTF-8): the whole rule
// must count then.
enum : uint8_t {
    kOutsideWords = 0,
    kInRun = 1,          // letters and digits, no letter yet
    kInLetteredRun = 2,  // a word so far
    kWordState = 3,
    kWordBegun = 4,
    kWordCapital = 8,
    kWordStop = 16,
};
extern const std::array<std::array<uint8_t, 256>, 3> kWordSteps;

// `text` holds a letter: a letter of Windows-1252, or a character kept from a
// UTF-8 text that is not punctuation or a symbol.
bool holdsLetter(std::string_view text);

}  // namespace quenlor::engine
