#pragma once
// The module Random: the vocabulary search (bisection over the sorted table
// with notations ignored, the notated neighbour preferred, the similarity
// fall-back) and the edit distance. Texts are Windows-1252 bytes; the table
// is the window's Vocaboli, entries in slots 1 to `count`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenlor::shell {
class Quenlor;
}

namespace quenlor::engine::Random {

using Table = std::span<const std::string>;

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

// The window's look-up globals as a record, and the record back into them.
LookupRecord lookupGlobals(const shell::Quenlor& window);
void storeLookupGlobals(shell::Quenlor& window, LookupRecord&& record);

// The options as the window holds them now: "ricerca parole", "applica
// somiglianze" with the number in Text2, "verso traduzione".
SearchOptions windowOptions(const shell::Quenlor& window);

// The whole search for `key`: bisection, similarity scan, ScegliNotato and
// the split of the chosen entry. Never reads outside slots 0 to `count`.
SearchResult RicercaVoc(Table table, int32_t count, std::string_view key,
                        const SearchOptions& options);

// What a search leaves in the look-up globals: a success does not touch
// NonTrovato (its callers reset it), except that a similar entry sets it to 0.
void applyResult(LookupRecord& record, const SearchResult& result);

// The bisection alone (steps 1 to 4 of the search).
Bisection bisect(Table table, int32_t count, std::string_view key, bool prefix);

class SimilarityScan;

// The rest of the search once the bisection has ended: the similarity scan
// when nothing was found, ScegliNotato and the split. `scan`, when given,
// is reused across the searches of one line.
SearchResult finishSearch(Table table, int32_t count, std::string_view key, Bisection where,
                          const SearchOptions& options, SimilarityScan* scan = nullptr);

// The first entry of the 101 from `mid` on whose lemma lies at an edit
// distance from 1 to `limit` from the key; 0 when none.
int32_t similarEntry(Table table, int32_t count, std::string_view key, int32_t mid, double limit);

// The similarity scan over one table, keeping what it learns of the entries
// it has read (the lemma's length and letters) for the next scans. Valid
// while the table does not change.
class SimilarityScan {
public:
    SimilarityScan(Table table, int32_t count, double limit);
    int32_t find(std::string_view key, int32_t mid);
    struct Query {
        std::string_view key;
        int32_t mid;
    };
    // find() for every query at once: out[k] = find(queries[k].key, queries[k].mid).
    void findAll(std::span<const Query> queries, std::span<int32_t> out);

private:
    struct Lemma {
        int32_t index = -1;
        uint32_t size = 0;
        uint64_t letters = 0;  // one bit per (character & 63)
    };
    const Lemma& lemma(int32_t i);

    Table table_;
    int32_t count_;
    int64_t limit_;
    std::vector<Lemma> cache_;
};

// Among the ten entries either side of `index`, the first whose lemma equals
// that of entry `index` and carries a notation; `index` itself when none.
int32_t ScegliNotato(Table table, int32_t count, std::string_view key, int32_t index,
                     bool inverted);

// Levenshtein distance (insertions, deletions, substitutions cost 1), case
// sensitive; saturates at 32767.
int16_t DistanzaEdit(std::string_view a, std::string_view b);
int16_t MinimoTre(int16_t x, int16_t y, int16_t z);
// The distance if it is at most `limit` (>= 0), some larger number otherwise;
// cheap for long strings when the limit is small.
int boundedDistance(std::string_view a, std::string_view b, int limit);

// Entry as the search compares it when the key holds no parenthesis: every
// "(" up to the next ")" removed. A ")" with no "(" before it is kept.
std::string comparableForm(std::string_view entry);

// The lemma the similarity scan compares: the text left of the first "="
// (the whole entry without one), cut before its first "(".
std::string_view similarityLemma(std::string_view entry);

inline bool hasParenthesis(std::string_view s) {
    return s.find_first_of("()") != std::string_view::npos;
}

// ---- Comparing entries with search targets

// Entry i as the bisection compares it: with its notations removed when the
// key holds no parenthesis (`strip`), as stored otherwise.
class EntryComparer {
public:
    EntryComparer(Table table, int32_t count, bool strip)
        : table_(table), count_(count), strip_(strip) {}

    bool inTable(int32_t i) const { return i >= 1 && i <= count_; }
    // Asks the memory for entry i's place in the table ahead of its probe.
    void prefetch(int32_t i) const {
        if (inTable(i)) __builtin_prefetch(&table_[static_cast<size_t>(i)]);
    }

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
    int32_t count_;
    bool strip_;
};

// ---- Many bisections at once
//
// The keys of one line (every run of words from a slot, every ordering of a
// run's words) share their first words, and so the first probes of their
// bisections. A key tree holds them: the keys below a node begin with its
// prefix and a word boundary; a node may be a key itself. The search runs the
// bisection of each key exactly as `bisect` does, but carries a whole subtree
// down the path while every key of it compares the same with the probed
// entries, and splits it where they differ.
//
// Tree interface (Node is a small value):
//   std::string_view prefix(Node);           the words up to the node, joined by blanks
//   bool isKey(Node); bool hasChildren(Node);
//   void forEachChild(Node, F f);             calls f(child) for each child, in order
//   void found(Node, int32_t index);          the node's own key is found at index
//   void failed(Node, bool self, bool below, int32_t lastMid);
//                                             every key of the group fails, last probe lastMid
// What a group's bisection came to, for trees that meet the same prefix more
// than once (the orderings of overlapping runs): its keys failed (last probe
// `mid`), were split at a probe (the state there), or its key was found.
struct GroupOutcome {
    enum class Kind : uint8_t { Unknown, Failed, Opened, Found } kind = Kind::Unknown;
    uint8_t phase = 0;
    int32_t low = 0, mid = 0, high = 0, index = 0;
};

// A tree may also offer `GroupOutcome* memo(Node, bool self, bool below)`:
// the record kept for a group that will recur (nullptr for one that will not).
template <class Tree>
class SharedBisection {
public:
    using Node = typename Tree::Node;
    SharedBisection(Tree& tree, EntryComparer& cmp, int32_t count)
        : tree_(tree), cmp_(cmp), count_(count) {}

    // Runs the bisections of every key in the subtree of `top`.
    void run(Node top) { descend(top, true, true, State{1, 0, count_, Phase::Start}); }

private:
    enum class Phase : uint8_t { Start, ProbeLow, ProbeHigh, Mid };
    struct State {
        int32_t low, mid, high;
        Phase phase;
    };
    using Order = EntryComparer::Order;

    // `known`: how the probe that `s` is at compares, when the caller has
    // just compared it (a group split there).
    void descend(Node node, bool self, bool below, State s,
                 const EntryComparer::NodeOrder* known = nullptr) {
        self = self && tree_.isKey(node);
        below = below && tree_.hasChildren(node);
        if (!self && !below) return;
        GroupOutcome* memo = nullptr;
        if constexpr (requires { tree_.memo(node, self, below); }) {
            memo = tree_.memo(node, self, below);
            if (memo && memo->kind != GroupOutcome::Kind::Unknown) {
                replay(node, self, below, *memo);
                return;
            }
        }
        for (;;) {
            int32_t probe = 0;
            switch (s.phase) {
                case Phase::Start:
                    if (s.high == s.mid || s.high == 0) {
                        if (memo) *memo = outcome(GroupOutcome::Kind::Failed, s, 0);
                        tree_.failed(node, self, below, s.mid);
                        return;
                    }
                    if (s.high - s.low <= 1) {
                        s.phase = Phase::ProbeLow;
                    } else {
                        s.mid = (s.low + s.high) / 2;
                        s.phase = Phase::Mid;
                    }
                    continue;
                case Phase::ProbeLow:
                    probe = s.low;
                    break;
                case Phase::ProbeHigh:
                    probe = s.high;
                    break;
                case Phase::Mid:
                    probe = s.mid;
                    // The next probe is halfway to one side or the other.
                    cmp_.prefetch((s.low + s.mid - 1) / 2);
                    cmp_.prefetch((s.mid + 1 + s.high) / 2);
                    break;
            }
            EntryComparer::NodeOrder o =
                known ? *known : cmp_.compareNode(probe, tree_.prefix(node));
            known = nullptr;
            if (s.phase != Phase::Mid) {
                // Only a match counts at the two end probes.
                if (o.self != Order::Match) o.self = Order::Less;
                if (o.below != Order::Open) o.below = Order::Less;
            }
            Order common;
            if (self && below) {
                if (o.self != o.below || o.below == Order::Open) {
                    descend(node, true, false, s, &o);
                    if (o.below == Order::Open)
                        tree_.forEachChild(node,
                                           [&](Node child) { descend(child, true, true, s); });
                    else
                        descend(node, false, true, s, &o);
                    return;
                }
                common = o.self;
            } else {
                common = self ? o.self : o.below;
            }
            if (common == Order::Open) {
                if (memo) *memo = outcome(GroupOutcome::Kind::Opened, s, 0);
                tree_.forEachChild(node, [&](Node child) { descend(child, true, true, s); });
                return;
            }
            if (common == Order::Match) {
                if (memo) *memo = outcome(GroupOutcome::Kind::Found, s, probe);
                tree_.found(node, probe);
                return;
            }
            switch (s.phase) {
                case Phase::ProbeLow:
                    s.phase = Phase::ProbeHigh;
                    break;
                case Phase::ProbeHigh:
                    s.mid = (s.low + s.high) / 2;
                    s.phase = Phase::Mid;
                    break;
                default:
                    if (common == Order::Greater)
                        s.high = s.mid - 1;
                    else
                        s.low = s.mid + 1;
                    s.phase = Phase::Start;
                    break;
            }
        }
    }

    static GroupOutcome outcome(GroupOutcome::Kind kind, const State& s, int32_t index) {
        GroupOutcome g;
        g.kind = kind;
        g.phase = static_cast<uint8_t>(s.phase);
        g.low = s.low;
        g.mid = s.mid;
        g.high = s.high;
        g.index = index;
        return g;
    }

    void replay(Node node, bool self, bool below, const GroupOutcome& g) {
        switch (g.kind) {
            case GroupOutcome::Kind::Failed:
                tree_.failed(node, self, below, g.mid);
                break;
            case GroupOutcome::Kind::Found:
                tree_.found(node, g.index);
                break;
            case GroupOutcome::Kind::Opened: {
                const State s{g.low, g.mid, g.high, static_cast<Phase>(g.phase)};
                tree_.forEachChild(node, [&](Node child) { descend(child, true, true, s); });
                break;
            }
            case GroupOutcome::Kind::Unknown:
                break;
        }
    }

    Tree& tree_;
    EntryComparer& cmp_;
    int32_t count_;
};

}  // namespace quenlor::engine::Random
