#include "engine/key_bisection.h"

#include <algorithm>

#include "engine/shared_bisection.h"

namespace quenlor::engine {
namespace {

using Random::Bisection;

// The keys that start at one slot: the tree is a chain, depth d standing for
// words j .. j+d-1. Keys with a parenthesis compare entries as stored, the
// others with their notations removed, so each chain is searched twice: once
// for the keys before the first word with a parenthesis, once for the rest.
class ChainTree {
public:
    using Node = int;

    ChainTree(const Line& line, int j, const std::vector<char>& needed, bool raw,
              std::vector<Bisection>& out)
        : line_(line), j_(j), needed_(needed), out_(out) {
        const int stride = line.maxRun() + 1;
        base_ = j * stride;
        int deepest = 0;
        for (int d = 1; d <= line.maxRun(); ++d)
            if (needed_[base_ + d]) deepest = d;
        int pd = line.parenDepth(j, deepest);
        if (raw) {
            first_ = pd == 0 ? deepest + 1 : pd;
            last_ = pd == 0 ? 0 : deepest;
        } else {
            first_ = 1;
            last_ = pd == 0 ? deepest : std::min(deepest, pd - 1);
        }
    }
    bool empty() const { return last_ < first_ || last_ == 0; }

    std::string_view prefix(Node d) const { return line_.key(j_, d); }
    bool isKey(Node d) const { return d >= first_ && d <= last_ && needed_[base_ + d]; }
    bool hasChildren(Node d) const { return d < last_; }
    template <class F>
    void forEachChild(Node d, F f) {
        f(d + 1);
    }
    void found(Node d, int32_t index) { out_[base_ + d] = {index, 0}; }
    void failed(Node d, bool self, bool below, int32_t mid) {
        if (self) out_[base_ + d] = {0, mid};
        if (below)
            for (int e = d + 1; e <= last_; ++e)
                if (isKey(e)) out_[base_ + e] = {0, mid};
    }

private:
    const Line& line_;
    int j_, base_ = 0, first_ = 1, last_ = 0;
    const std::vector<char>& needed_;
    std::vector<Bisection>& out_;
};

// The keys of slot j (up to the `deepest` words) that the index answers,
// their marks in `todo` cleared; true when some are left. Those it allows are bisected once for the
// table, those it does not fail (and, when the last probe is not asked for, so do all the longer
// keys of the slot, which begin with them). With the last probe asked for,
// the one-word keys are bisected once too (a text repeats its unknown
// words); the longer ones are left to the chain.
bool answerFromIndex(const Line& line, int j, int deepest, uint64_t wordHash, Random::Table table,
                     int32_t count, const Random::SearchOptions& options, KeyIndex& index,
                     LineKeys& keys) {
    const size_t base = static_cast<size_t>(j) * (line.maxRun() + 1);
    std::vector<char>& todo = keys.todo;
    for (int d = 1; d <= deepest; ++d) {
        const std::string_view key = line.key(j, d);
        const uint64_t h = d == 1 ? wordHash : keyHash(key);
        // The words recur, and their memos hold their flags; most longer
        // keys never recur, and need the flags alone.
        KeyIndex::Memo* memo = d == 1 ? &index.memo(key, h) : nullptr;
        const uint8_t flags = memo ? memo->flags : index.flags(h);
        if (todo[base + d] && ((flags & KeyIndex::kKey) || (options.similarity && d == 1))) {
            todo[base + d] = 0;
            KeyIndex::Memo& m = memo ? *memo : index.memo(key, h);
            if (!m.bisected) {
                const Bisection b = Random::bisect(table, count, key, false);
                m.found = b.found;
                m.lastMid = b.lastMid;
                m.bisected = true;
            }
            if (m.found && (!m.result.kept() || m.resultInverted != options.inverted)) {
                Random::SearchResult r;
                Random::finishSearch(table, count, key, Bisection{m.found, m.lastMid}, options,
                                     nullptr, r);
                index.keep(m, r, options.inverted);
            }
            keys.where[base + d] = Bisection{m.found, m.lastMid};
            if (m.found) {
                keys.kept[base + d] = m.result;
                index.prefetch(m.result);
            }
        } else if (!options.similarity) {
            todo[base + d] = 0;
        }
        if (!(flags & KeyIndex::kPrefix)) {
            if (options.similarity) return true;
            for (int e = d + 1; e <= deepest; ++e) todo[base + e] = 0;
            return false;
        }
    }
    return options.similarity;
}

}  // namespace

void bisectKeys(const Line& line, Random::Table table, int32_t count,
                const Random::SearchOptions& options, KeyIndex* index, LineKeys& keys) {
    const int wc = line.wordCount();
    const int stride = line.maxRun() + 1;
    std::vector<char>& needed = keys.needed;
    needed.assign(static_cast<size_t>(wc + 1) * stride, 0);
    keys.where.assign(needed.size(), Bisection{});
    if (index) keys.kept.assign(needed.size(), KeptResult{});
    // The longest key of each slot.
    std::vector<int>& deepest = keys.deepest;
    deepest.assign(static_cast<size_t>(wc + 1), 0);
    for (const Run& r : line.runs()) {
        if (r.d == 0) continue;
        needed[static_cast<size_t>(r.j) * stride + r.d] = 1;
        deepest[r.j] = std::max<int>(deepest[r.j], r.d);
    }
    keys.todo = needed;
    if (index) {
        // The words' memos are asked of the memory all at once, ahead of
        // their look-ups: most of a text's words are rare, and far apart.
        keys.wordHash.resize(static_cast<size_t>(wc + 1));
        for (int j = 1; j < wc; ++j)
            if (deepest[j]) index->prefetch(keys.wordHash[j] = keyHash(line.key(j, 1)));
    }
    Random::EntryComparer stripped(table, count, true), raw(table, count, false);
    for (int j = 1; j < wc; ++j) {
        if (deepest[j] == 0) continue;
        if (index && !answerFromIndex(line, j, deepest[j], keys.wordHash[j], table, count, options,
                                      *index, keys))
            continue;
        for (bool rawKeys : {false, true}) {
            ChainTree tree(line, j, keys.todo, rawKeys, keys.where);
            if (tree.empty()) continue;
            Random::SharedBisection<ChainTree> search(tree, rawKeys ? raw : stripped, count);
            search.run(1);
        }
    }
}

}  // namespace quenlor::engine
