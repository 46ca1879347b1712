#pragma once
// The phrase look-up of one line: the line is cut into words, every run of up
// to 20 consecutive words is looked up, longest runs first, and each run found
// is replaced inside the line by its translation in upper case, with its
// notation and markers. Texts are Windows-1252 bytes.
#include <functional>
#include <string>
#include <vector>

#include "engine/permutation.h"
#include "engine/random.h"

namespace quenlor::engine {

constexpr int kWordSlots = 1000;  // parole(1..1000): the leading blank and 999 words
constexpr int kRunSlots = 10000;  // gruppi(1..10000)
constexpr int kLongestRun = 20;

struct PhraseOptions {
    Random::SearchOptions search;  // similarity (applSom, Text2) and direction; never prefix
    bool permutations = false;     // "applica permutazioni"
    double permutationLimit = 0;   // Text3
    int maxRun = kLongestRun;      // see longestRun
    bool notations = false;        // "vocaboli con notazioni"
    std::string separator;         // separatoreSez
};

// The options as the window holds them now (applSom/Text2, ApplPerm/Text3,
// TradLett/Text5, NotGram, separatoreSez, verso traduzione).
PhraseOptions windowPhraseOptions(const shell::Quenlor& window);

// The longest run tried: the number in Text5 when "traduzione letterale" is
// checked and it is one of the whole numbers 1 to 20, otherwise 20.
int longestRun(bool literal, double text5);

// The window state the look-up reads and leaves behind.
struct LineState {
    Random::LookupRecord look;
    PermutationState perm;
    std::string vocTesto, notaVoc;
};

// Optional copies of the word and run tables, as the window keeps them
// (parole: 1001 slots, gruppi: 10001 slots; slots past those written keep
// their contents).
struct LineTables {
    std::vector<std::string>* parole = nullptr;
    std::vector<std::string>* gruppi = nullptr;
};

// FormOut: cuts the notation off vocTesto into notaVoc, given the key.
using NotationCut =
    std::function<void(std::string& vocTesto, std::string& notaVoc, const std::string& parolaRic)>;

// The translation of one line (the main mode of RicerRandom up to, not
// including, ElabFinale). In: `fraseTrad` the normalised line; out: the
// working line, with the translations in upper case between blanks.
//
// Beyond the word table (999 words) and the run table (10000 runs) nothing
// more is looked up; the rest of the line stays in it as it was.
void translateLine(Random::Table table, int32_t count, std::string& fraseTrad, LineState& state,
                   const PhraseOptions& options, const NotationCut& formOut,
                   LineTables tables = {});

// Proper case as the translation of a proper noun gets it: the first letter
// of every blank-separated word upper case, the rest lower case.
std::string properCase(std::string_view s);

}  // namespace quenlor::engine
