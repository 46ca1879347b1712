#pragma once
// The phrase look-up of one line: the line is cut into words, every run of up
// to 20 consecutive words is looked up, longest runs first, and each run found
// is replaced inside the line by its translation in upper case, with its
// notation and markers. Texts are Windows-1252 bytes.
//
// Where the algorithm as first written gives wrong or unstable results, the
// look-up does this instead (and so does the literal implementation the
// tests compare it with):
// - the similarity scan compares a lemma cut at its own end (its first "="
//   or "("), never at a "(" that stands in the translation;
// - a reordering found by permutaEl replaces the run as whole words, case
//   sensitively, so other words and placed translations stay;
// - each placement searches the line after the last one (a match may begin
//   on the shared blank), so a translation holding its own lemma is not
//   matched again;
// - NonTrovato, MarcaSom and marcaPerm are cleared at the start of every
//   line; a run of ten words is never permuted (the index string names each
//   word by one digit); the edit distance saturates at 32767;
// - in FormOut a ")" standing only before the "(" ends the removal; an entry
//   without "=" is all lemma, with an empty translation;
// - a line longer than the word or run tables is translated in pieces cut at
//   word boundaries (line_pieces), so no word is dropped; a phrase across a
//   cut is not found.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/guesses.h"
#include "engine/key_bisection.h"
#include "engine/key_index.h"
#include "engine/line_cut.h"
#include "engine/permutation.h"
#include "engine/placement.h"
#include "engine/run_permutation.h"
#include "engine/search.h"
#include "engine/similarity_scan.h"
#include "engine/stems.h"

namespace quenlor::engine {

struct PhraseOptions {
    Random::SearchOptions search;  // similarity (applSom, Text2) and direction; never prefix
    bool permutations = false;     // "applica permutazioni"
    double permutationLimit = 0;   // Text3
    int maxRun = kLongestRun;      // see longestRun
    bool notations = false;        // "vocaboli con notazioni"
    std::string separator;         // separatoreSez
    // "somiglianze per parola": similarity guesses single words alone (see
    // guessableWord), each occurrence marked.
    bool similarWords = false;
    // "usa radici": a single word not found is looked up by its stems, the
    // first stem the table holds giving the translation, each occurrence
    // marked as a guess; none when null. Asked before the similarity scan.
    Stemmer* stemmer = nullptr;
};

// The longest run tried: the number in Text5 when "traduzione letterale" is
// checked and it is one of the whole numbers 1 to 20, otherwise 20.
int longestRun(bool literal, double text5);

// The state the look-up reads and leaves behind: the look-up record, the
// permutation state, and the lemma as the look-up last searched it in the
// line (vocTesto) with the notation cut from it (notaVoc). The caller owns
// them; a window passes its own records.
struct LineState {
    Random::LookupRecord& look;
    PermutationState& perm;
    std::string& vocTesto;
    std::string& notaVoc;
};

// Optional copies of the word and run tables, as the window keeps them
// (parole: 1001 slots, gruppi: 10001 slots; slots past those written keep
// their contents).
struct LineTables {
    std::vector<std::string>* parole = nullptr;
    std::vector<std::string>* gruppi = nullptr;
};

// The translation of lines (the main mode of RicerRandom up to, not
// including, ElabFinale), with the working storage kept from line to line.
class PhraseLookup {
public:
    // What was learnt of the entries is forgotten.
    void tableChanged() {
        scan_.invalidate();
        index_.invalidate();
        stemAnswers_.clear();
    }

    // The key index built now for `table` (see KeyIndex::build).
    void prepareIndex(Random::Table table) { index_.build(table); }

    // In: `fraseTrad` the normalised line; out: the working line, with the
    // translations in upper case between blanks. Beyond the word table (999
    // words) and the run table (10000 runs) nothing more is looked up; the
    // rest of the line stays in it as it was. What was learnt of the
    // entries holds while the table is of the same generation.
    void translateLine(Random::Table table, std::string& fraseTrad, const LineState& state,
                       const PhraseOptions& options, LineTables tables = {});
    // What the last line's look-up placed by guessing.
    const Guesses& guesses() const { return guesses_; }

private:
    void copyTables(const Line& line, LineTables tables) const;
    // Neither similarity nor permutations: a key not found stays missing,
    // unless a stem of its word was found (findStems).
    bool plain() const { return !options_->search.similarity && !options_->permutations; }
    // The runs that do anything are those of the keys found (keys_.found),
    // of the words stemmed and of the single words guessed by similarity:
    // so it is with an index on a regular line, without permutations, and
    // with similarity only by words.
    bool foundOnly(const Line& line) const {
        return indexed_ && line.regular() && !options_->permutations &&
               (!options_->search.similarity || options_->similarWords);
    }
    // The similarity scan may answer the key of words j .. j+d-1.
    bool similarityFor(int d, std::string_view key) const {
        return options_->search.similarity &&
               (!options_->similarWords || (d == 1 && guessableWord(key)));
    }
    // The single words not found whose stem the table holds, before any
    // run is placed; `fromList` when the keys found are those of
    // keys_.found alone, to which the words stemmed are added.
    void findStems(const Line& line, bool fromList);
    // The entry of the first stem of `word` the table holds (index 0 when
    // none), kept for the next lines while the table and options stay.
    struct StemAnswer {
        int32_t index = 0;
        std::string translation;
    };
    const StemAnswer& stemAnswer(std::string_view word);
    bool stemmed(int j) const { return size_t(j) < stemOf_.size() && stemOf_[size_t(j)]; }
    void sweepSimilar(const Line& line);
    void placeRuns(const Line& line, std::string& fraseTrad, const LineState& state,
                   int64_t residuo);
    // The search of one run's key, with the reordering of a missing run.
    // Missing: not found and not to be permuted (the record is untouched).
    enum class RunOutcome { Missing, Untranslated, Found, Covered };
    RunOutcome lookUpRun(const Run& r, std::string_view key, std::string& fraseTrad,
                         const LineState& state);
    // A run looked up and its translation placed; Covered when the line is
    // all translated, and no later run is to be looked up.
    RunOutcome placeRun(const Run& r, const Line& line, std::string& fraseTrad,
                        const LineState& state, const PlacementContext& ctx, int64_t& residuo);

    // The line being translated.
    Random::Table table_;
    const PhraseOptions* options_ = nullptr;
    int stride_ = 0;
    bool indexed_ = false;  // the index answers the keys of the line

    std::string padded_;  // the line looked up, lower case between blanks
    std::vector<Slot> slots_;
    std::vector<Run> runs_;
    LineKeys keys_;
    std::vector<Random::SimilarityScan::Query> queries_;
    std::vector<size_t> queried_;
    std::vector<int32_t> accepted_;
    std::optional<std::string_view> lastPermuted_;  // a run of the padded line
    Random::SearchResult found_;                    // the last search's, kept for its storage
    Random::SearchOptions exact_;                   // the search without similarity
    bool stemGuess_ = false;                        // the last run found was found by a stem
    Guesses guesses_;
    // The stems' answers by word, for the table, stemmer and direction they
    // were found with; by slot, the answer of a word stemmed in this line.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, StemAnswer, WordHash, std::equal_to<>> stemAnswers_;
    uint64_t stemGeneration_ = 0;
    int32_t stemCount_ = -1;
    const Stemmer* stemmerUsed_ = nullptr;
    bool stemInverted_ = false;
    std::vector<const StemAnswer*> stemOf_;
    std::vector<char> wordFound_;
    std::string built_;  // a placement's working storage
    Random::SimilarityScan scan_;
    KeyIndex index_;
    RunPermuter permuter_;
};

}  // namespace quenlor::engine
