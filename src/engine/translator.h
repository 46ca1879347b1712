#pragma once
// The engine as a library: a translator bound to a vocabulary table and the
// translation options, turning normalised lines into translated lines, their
// transcription and the look-up record. Its working storage is its own, so a
// program may keep one translator per thread. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/permutation.h"
#include "engine/phrase_lookup.h"
#include "engine/search.h"

namespace quenlor::engine {

// The switches of the translation menus and the numbers of their boxes, with
// the window's defaults.
struct TranslationOptions {
    bool formatted = true;        // "file testo formattato": sentences cut at full stops
    bool filter = true;           // "filtro:  frasi / testo"
    bool similarity = false;      // "applica somiglianze"
    double similarityLimit = 2;   // Text2
    bool permutations = false;    // "applica permutazioni"
    double permutationLimit = 5;  // Text3
    bool literal = false;         // "traduzione letterale"
    double literalLimit = 1;      // Text5
    bool notations = false;       // "vocaboli con notazioni"
    bool sections = false;        // "seziona testo tradotto": "| " after each translation
    bool highlight = false;       // "evidenzia testo tradotto": the working line as it is
    bool inverted = false;        // "verso traduzione"
    bool pronunciation = false;   // "inserimento pronuncia"
    bool keepLayout = false;      // "mantieni impaginazione" (layout_translation.h)
    bool markUnknown = false;     // "segna parole ignote": "*" before untranslated words
    bool similarWords = false;    // "somiglianze per parola": similarity for single words alone
    bool stems = false;           // "usa radici": words looked up by their stems (setStemmer)
};

struct Translation {
    std::string line;           // the translated line, shaped for reading
    std::string working;        // as the look-up left it: translations in upper case between blanks
    std::string transcription;  // with pronunciation on, the transcription of `line`
    Random::LookupRecord look;  // what the last search left
    Guesses guesses;            // the words placed by guessing
};

class Translator {
public:
    Translator() = default;
    // The table holds the entries in slots 1 to its count (slot 0 unused);
    // its store must not change while the translator uses it, until the
    // next setTable.
    Translator(Random::Table table, const TranslationOptions& options);

    // What the translator learnt of the entries is forgotten. A program that
    // translates many lines on a table that does not change sets it once;
    // the window sets it for each line it translates by hand, so that a few
    // lines do not build the scan's caches of every entry.
    void setTable(Random::Table table) {
        table_ = table;
        lookup_.tableChanged();
    }
    void setOptions(const TranslationOptions& options);
    // Learns now what the entries let the runs of a line come to, as the
    // second line translated otherwise does. Copies of the translator made
    // after it share what was learnt (it is read only), each copy for a
    // thread of its own.
    void prepareIndex() { lookup_.prepareIndex(table_); }
    const TranslationOptions& options() const { return options_; }
    // The lines of the direction's pronunciation file.
    void setFragments(std::vector<std::string> fragmentLines) {
        fragments_ = std::move(fragmentLines);
    }
    // The stems "usa radici" looks words up by; the caller keeps it alive.
    // Without one the switch does nothing.
    void setStemmer(Stemmer* stemmer) {
        stemmer_ = stemmer;
        phrase_.stemmer = options_.stems ? stemmer_ : nullptr;
    }

    // Filtro (when on) and FormString as a translation runs them: the
    // normalised line and the line before FormString (for translate()).
    struct Normalised {
        std::string line, original;
    };
    Normalised normalise(std::string_view line) const;

    // The translation of a normalised line; `original` is the line before it
    // was normalised, whose letter case untranslated words get back.
    Translation translate(std::string_view line, std::string_view original);
    // The same into `out`, whose strings keep their storage from line to line.
    void translate(std::string_view line, std::string_view original, Translation& out);
    Translation translate(std::string_view line) { return translate(line, line); }

    // The same on the caller's records, in place: `fraseTrad` in, the shaped
    // translation out. For a window that keeps its own look-up state. A line
    // with more words than the word and run tables hold is translated in
    // pieces cut at word boundaries (line_pieces.h), so that no word is lost.
    void translateInPlace(std::string& fraseTrad, std::string_view fraseOrig,
                          const LineState& state, LineTables tables = {});
    // The same, `working` getting the line as the look-up left it.
    void translateInPlace(std::string& fraseTrad, std::string_view fraseOrig,
                          const LineState& state, LineTables tables, std::string& working) {
        lookUp(fraseTrad, fraseOrig, state, tables, &working);
    }

    // The look-up alone, for a caller that shapes the line itself: the
    // working line of a normalised line (Translation::working) into `working`.
    void lookUpWorking(std::string_view line, std::string& working);

    // What the last line's look-up placed by guessing.
    const Guesses& guesses() const { return guesses_; }

    // The transcription of a text by the fragments.
    std::string transcribe(std::string_view text) const;

private:
    // The look-up of a line (in pieces when it is over-long) and its shaping;
    // `working`, when given, gets the line as the look-up left it.
    // `shape` false leaves `line` as the look-up left it.
    void lookUp(std::string& line, std::string_view original, const LineState& state,
                LineTables tables, std::string* working, bool shape = true);
    void translatePieces(std::string& line, std::string_view original, const LineState& state,
                         LineTables tables, const std::vector<std::string_view>& pieces,
                         std::string* working, bool shape);

    Random::Table table_;
    TranslationOptions options_;
    PhraseOptions phrase_;
    std::vector<std::string> fragments_;
    Stemmer* stemmer_ = nullptr;
    Guesses guesses_;
    PhraseLookup lookup_;
    // The records of translate(), kept between lines as a window keeps them.
    Random::LookupRecord look_;
    PermutationState perm_;
    std::string vocTesto_, notaVoc_;
};

}  // namespace quenlor::engine
