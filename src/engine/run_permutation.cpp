#include "engine/run_permutation.h"

#include <algorithm>

#include "engine/shared_bisection.h"
#include "text/cp1252.h"

namespace quenlor::engine {
namespace {

using Random::Bisection;
using Random::EntryComparer;
using Random::LookupRecord;
using Random::SearchResult;
using Random::SharedBisection;

// What the orderings of one run leave behind, taken in the order permuta
// tries them: the last entry found, whether a similar one was accepted, and
// the last ordering that is exactly an entry's lemma.
struct PermutationOutcome {
    int32_t lastIndex = 0;
    bool similar = false;
    bool success = false;
    std::string lemma, translation;
};

// The orderings of a run's words: a node is the words placed so far (their
// slots in `used`), its prefix those words joined by blanks.
class PermutationTree {
public:
    struct Node {
        int depth;
        uint32_t used;
    };

    // `memo` keeps, for the line, what the groups of each prefix came to:
    // overlapping runs meet the same prefixes.
    using Memo = RunPermuter::Memo;
    PermutationTree(Random::Table table, std::vector<std::string_view> words,
                    std::string_view original, const Random::SearchOptions& options,
                    Random::SimilarityScan& scan, Memo& memo, bool raw, PermutationOutcome& out,
                    std::vector<std::string>& prefixes)
        : table_(table),
          words_(std::move(words)),
          original_(original),
          options_(options),
          scan_(scan),
          memo_(memo),
          raw_(raw),
          out_(out),
          prefix_(prefixes) {
        prefix_.resize(words_.size() + 1);
        prefix_[0].clear();
    }

    Random::GroupOutcome* memo(Node n, bool self, bool below) {
        if (self || !below) return nullptr;  // orderings themselves seldom recur
        key_.assign(1, raw_ ? 'r' : 's');
        key_ += prefix_[n.depth];
        return &memo_.try_emplace(key_).first->second;
    }

    std::string_view prefix(Node n) const { return prefix_[n.depth]; }
    bool isKey(Node n) const { return n.depth == int(words_.size()); }
    bool hasChildren(Node n) const { return n.depth < int(words_.size()); }
    template <class F>
    void forEachChild(Node n, F f) {
        for (size_t i = 0; i < words_.size(); ++i) {
            if (n.used & (1u << i)) continue;
            std::string& p = prefix_[n.depth + 1];
            p = prefix_[n.depth];
            if (n.depth > 0) p += ' ';
            p += words_[i];
            f(Node{n.depth + 1, n.used | (1u << i)});
        }
    }
    void found(Node n, int32_t index) { leaf(prefix(n), Bisection{index, 0}); }
    void failed(Node n, bool self, bool below, int32_t mid) {
        // A plain failure changes nothing that outlives permutaEl; only the
        // similarity scan can still accept an entry for such an ordering.
        if (!options_.similarity || mid <= 1) return;
        if (self) leaf(prefix(n), Bisection{0, mid});
        if (below) forEachChild(n, [&](Node c) { failedAll(c, mid); });
    }

private:
    void failedAll(Node n, int32_t mid) {
        if (isKey(n))
            leaf(prefix(n), Bisection{0, mid});
        else
            forEachChild(n, [&](Node c) { failedAll(c, mid); });
    }
    void leaf(std::string_view key, Bisection where) {
        SearchResult r = Random::finishSearch(table_, key, where, options_, &scan_);
        if (!r.found) return;
        out_.lastIndex = r.index;
        if (r.similar) out_.similar = true;
        if (key.find(' ') != std::string_view::npos && r.lemma == key && key != original_) {
            out_.success = true;
            out_.lemma = std::move(r.lemma);
            out_.translation = std::move(r.translation);
        }
    }

    Random::Table table_;
    std::vector<std::string_view> words_;
    std::string_view original_;
    const Random::SearchOptions& options_;
    Random::SimilarityScan& scan_;
    Memo& memo_;
    bool raw_;
    PermutationOutcome& out_;
    // The ordering built so far at each depth; the strings keep their
    // storage from run to run.
    std::vector<std::string>& prefix_;
    std::string key_;
};

}  // namespace

void RunPermuter::permute(Random::Table table, LookupRecord& record, PermutationState& perm,
                          const Random::SearchOptions& search, double permutationLimit,
                          Random::SimilarityScan& scan) {
    // parolePerm is filled once, for the last run of the line (see
    // translateLine): the words are taken here without it.
    // Most runs have too many words: counted only as far as the limit.
    const std::string_view trimmed = text::trimBlanks(record.ParolaRic);
    const size_t most = permutationLimit >= double(kMaxPermutedWords) ? kMaxPermutedWords
                        : permutationLimit >= 1 ? static_cast<size_t>(permutationLimit)
                                                : 0;
    size_t words = 1;
    for (size_t at = 0; at < trimmed.size() && words <= most; ++at) words += trimmed[at] == ' ';
    if (!permutable(words, permutationLimit)) return;
    const std::string original(trimmed);
    std::vector<std::string_view> pieces;
    bool blankWord = false;
    for (size_t pos = 0;;) {
        const size_t sp = std::min(original.find(' ', pos), original.size());
        pieces.emplace_back(original.data() + pos, sp - pos);
        blankWord = blankWord || sp == pos;
        if (sp == original.size()) break;
        pos = sp + 1;
    }
    if (blankWord) {
        // Doubled blanks inside the run: orderings then lose blanks at their
        // ends, so try them one by one.
        permutaEl(record, permutationLimit, perm, [&](LookupRecord& r) {
            Random::applyResult(
                r, Random::finishSearch(table, r.ParolaRic,
                                        Random::bisect(table, r.ParolaRic, false), search, &scan));
        });
        return;
    }
    PermutationOutcome out;
    const bool raw = Random::hasParenthesis(original);
    PermutationTree tree(table, pieces, original, search, scan, memo_, raw, out, prefixes_);
    EntryComparer cmp(table, !raw);
    SharedBisection<PermutationTree> orderings(tree, cmp);
    tree.forEachChild(PermutationTree::Node{0, 0},
                      [&](PermutationTree::Node n) { orderings.run(n); });

    // The last ordering tried is the words in reverse order.
    record.ParolaRic.clear();
    for (size_t i = pieces.size(); i-- > 0;) {
        record.ParolaRic += pieces[i];
        if (i) record.ParolaRic += ' ';
    }
    if (out.lastIndex) record.IndVoc = out.lastIndex;
    if (out.similar) {
        record.MarcaSom = Random::kMarcaSom;
        record.NonTrovato = 0;
    }
    if (out.success) perm.marcaPerm = kMarcaPerm;
    record.LemmaCorr = out.success ? out.lemma : std::string();
    record.TradCorr = out.success ? out.translation : std::string();
    perm.permVoc.clear();
    perm.permTrad.clear();
}

}  // namespace quenlor::engine
