#pragma once
// The vocabulary search (RicercaVoc): bisection over the sorted table with
// notations ignored, the notated neighbour preferred (ScegliNotato) and the
// similarity fall-back. Texts are Windows-1252 bytes; the table holds the
// entries in slots 1 to its count.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp1252.h"
#include "vocab/view.h"

namespace quenlor::engine::Random {

using Table = vocab::View;
class SimilarityScan;

struct SearchOptions {
    bool prefix = false;  // "ricerca parole": an entry matches when its lemma begins with the key
    bool similarity = false;     // "applica somiglianze"
    double similarityLimit = 0;  // the number in Text2: largest accepted edit distance
    bool inverted = false;       // "verso traduzione": how ScegliNotato cuts the entries
};

// Where the bisection ended: the index of the entry found (0 when none) and
// the last probe, from which the similarity scan starts; `similar` holds the
// scan's answer once it has been run (0: none), -1 before.
struct Bisection {
    int32_t found = 0;
    int32_t lastMid = 0;
    int32_t similar = -1;
};

struct SearchResult {
    bool found = false;       // false: NonTrovato = 1, lemma and translation empty
    bool similar = false;     // accepted by the similarity scan: MarcaSom = "¹ ", NonTrovato = 0
    int32_t index = 0;        // IndVoc: the entry the search or the scan settled on
    std::string lemma;        // LemmaCorr: the chosen entry left of its first "="
    std::string translation;  // TradCorr: right of it, trailing blanks removed
};

// The look-up globals that a search changes.
struct LookupRecord {
    std::string ParolaRic, LemmaCorr, TradCorr, MarcaSom;
    int NonTrovato = 0;
    int32_t IndVoc = 0;
};

inline const std::string kMarcaSom = "\xB9 ";  // superscript one and a blank

// The whole search for `key`: bisection, similarity scan, ScegliNotato and
// the split of the chosen entry.
SearchResult RicercaVoc(Table table, std::string_view key, const SearchOptions& options);

// What a search leaves in the look-up globals: a success does not touch
// NonTrovato (its callers reset it), except that a similar entry sets it to 0.
void applyResult(LookupRecord& record, const SearchResult& result);
// The same for a result found, given by its parts; with `betweenBlanks`
// the lemma and the translation go in with a blank before and after them,
// as a placement searches and puts them.
void applyFound(LookupRecord& record, int32_t index, bool similar, std::string_view lemma,
                std::string_view translation, bool betweenBlanks = false);

// The bisection alone: the binary search for the key, notations ignored,
// without the similarity scan, the choice of a notated neighbour or the split.
Bisection bisect(Table table, std::string_view key, bool prefix);

// The rest of the search once the bisection has ended: the similarity scan
// when nothing was found, ScegliNotato and the split. `scan`, when given,
// is reused across the searches of one line.
SearchResult finishSearch(Table table, std::string_view key, Bisection where,
                          const SearchOptions& options, SimilarityScan* scan = nullptr);
// The same into `out`, whose strings keep their storage from search to search.
void finishSearch(Table table, std::string_view key, Bisection where, const SearchOptions& options,
                  SimilarityScan* scan, SearchResult& out);

// Among the ten entries either side of `index`, the first whose lemma equals
// that of entry `index` and carries a notation; `index` itself when none.
int32_t ScegliNotato(Table table, std::string_view key, int32_t index, bool inverted);

// Entry as the search compares it when the key holds no parenthesis: every
// "(" up to the next ")" removed. A ")" with no "(" before it is kept.
std::string comparableForm(std::string_view entry);
// The same into `out`, which keeps its storage.
void comparableForm(std::string_view entry, std::string& out);

// True when `s` holds a "(" or a ")": such a key compares entries as
// stored, notations included.
inline bool hasParenthesis(std::string_view s) {
    // A plain loop: find_first_of searches the set once for every byte.
    for (char c : s)
        if (c == '(' || c == ')') return true;
    return false;
}

// ---- Comparing entries with search targets

// Entry i as the bisection compares it: with its notations removed when the
// key holds no parenthesis (`strip`), as stored otherwise.
class EntryComparer {
public:
    EntryComparer(Table table, bool strip) : table_(table), strip_(strip) {}

    int32_t count() const { return table_.count(); }
    bool inTable(int32_t i) const { return i >= 1 && i <= table_.count(); }
    // Asks the memory for entry i's place in the table ahead of its probe.
    void prefetch(int32_t i) const { table_.prefetch(i); }

    // -1, 0 or 1: the first |target| characters of entry i's form against
    // `target`; 0 when the form begins with the target (a match). Slots
    // outside 1..count compare as -1 and never match.
    int compare(int32_t i, std::string_view target) const;

    // How entry i compares with the targets of a node of a key tree: the
    // node's own target is prefix + "=", the targets below it continue
    // prefix + " ". `Open` when the entry begins with prefix + " ", so that
    // only the next words decide.
    enum class Order : int8_t { Less, Match, Greater, Open };
    struct NodeOrder {
        Order self, below;
    };
    NodeOrder compareNode(int32_t i, std::string_view prefix) const;

private:
    // The entry's form is walked lazily: notations are skipped only where the
    // comparison reaches them, so most probes look at a few characters.
    struct Walk {
        size_t matched, pos;
    };
    Walk walk(std::string_view entry, std::string_view pattern) const;
    int next(std::string_view entry,
             size_t pos) const;  // the form's character at pos, -1 at the end

    Table table_;
    bool strip_;
};

}  // namespace quenlor::engine::Random
