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

// The key of words j .. j+d-1 (`hash` its keyHash) as the index answers
// it, its mark in `todo` cleared; returns its flags. A key the index allows
// is bisected once for the table; one it does not fails. With the last
// probe asked for, the one-word keys are bisected once too (a text repeats
// its unknown words); the longer ones are left to the chain. Inlined into
// its one caller: a call of nine arguments costs more than its usual path.
[[gnu::always_inline]] inline uint8_t answerKey(const Line& line, int j, int d, uint64_t hash,
                                                Random::Table table,
                                                const Random::SearchOptions& options,
                                                bool wordProbes, KeyIndex& index, LineKeys& keys) {
    const size_t k = static_cast<size_t>(j) * (line.maxRun() + 1) + d;
    const std::string_view key = line.key(j, d);
    // The words recur, and their memos hold their flags; most longer keys
    // never recur, and need the flags alone.
    KeyIndex::Memo* memo = d == 1 ? &index.memo(key, hash) : nullptr;
    const uint8_t flags = memo ? memo->flags : index.flags(hash);
    if (!keys.todo[k]) return flags;
    if (!(flags & KeyIndex::kKey) && !(options.similarity && d == 1)) {
        if (!options.similarity || wordProbes) keys.todo[k] = 0;
        return flags;
    }
    keys.todo[k] = 0;
    KeyIndex::Memo& m = memo ? *memo : index.memo(key, hash);
    if (!m.bisected) {
        const Bisection b = Random::bisect(table, key, false);
        m.found = b.found;
        m.lastMid = b.lastMid;
        m.bisected = true;
    }
    if (m.found && (!m.result.kept() || m.resultInverted != options.inverted)) {
        Random::SearchResult r;
        Random::finishSearch(table, key, Bisection{m.found, m.lastMid}, options, nullptr, r);
        index.keep(m, r, options.inverted);
    }
    keys.where[k] = Bisection{m.found, m.lastMid};
    if (m.found) {
        keys.kept[k] = m.result;
        keys.found.push_back({j, d});
        index.prefetch(m.result);
    }
    return flags;
}

// The keys of slot j that the index answers, from `d` words on (`hash` the
// keyHash of the first). When a key begins no entry's key, no longer key of
// the slot can match: their bisections fail. Returns the depth to go on
// from (0: none).
int answerFrom(const Line& line, int j, int d, int deepest, uint64_t hash, Random::Table table,
               const Random::SearchOptions& options, bool wordProbes, KeyIndex& index,
               LineKeys& keys) {
    for (;; hash = keyHash(line.key(j, d))) {
        const uint8_t flags = answerKey(line, j, d, hash, table, options, wordProbes, index, keys);
        // Without the last probes asked for, the keys left are never
        // bisected (see bisectKeys); with them, the chains take them.
        if (!(flags & KeyIndex::kPrefix)) return 0;
        if (++d > deepest) return 0;
        if (d == 2) return d;  // the first word is known: the rest after all words
    }
}

}  // namespace

void bisectKeys(const Line& line, Random::Table table, const Random::SearchOptions& options,
                KeyIndex* index, LineKeys& keys, bool foundOnly, bool wordProbes) {
    const int wc = line.wordCount();
    const int stride = line.maxRun() + 1;
    const size_t size = static_cast<size_t>(wc + 1) * stride;
    keys.found.clear();
    // The longest key of each slot.
    std::vector<int>& deepest = keys.deepest;
    deepest.assign(static_cast<size_t>(wc + 1), 0);
    std::vector<char>& todo = keys.todo;
    todo.assign(size, 0);
    const bool regular = index && line.regular();
    foundOnly = foundOnly && regular && !options.similarity;
    if (foundOnly) {
        // Only the records of the keys found are read: only theirs are set,
        // and the records only grow (a shorter line after a longer one
        // constructs none).
        keys.needed.clear();
        if (keys.where.size() < size) keys.where.resize(size);
        if (keys.kept.size() < size) keys.kept.resize(size);
    } else {
        keys.where.assign(size, Bisection{});
        if (index) keys.kept.assign(size, KeptResult{});
    }
    if (regular) {
        for (int j = 1; j < wc; ++j) {
            const Line::KeyRange r = line.keyRange(j);
            if (r.first <= r.last)
                std::fill_n(todo.begin() + static_cast<ptrdiff_t>(j) * stride + r.first,
                            r.last - r.first + 1, char(1));
            deepest[j] = std::max(0, r.last);
        }
    } else {
        for (const Run& r : line.runs()) {
            if (r.d == 0) continue;
            todo[static_cast<size_t>(r.j) * stride + r.d] = 1;
            deepest[r.j] = std::max<int>(deepest[r.j], r.d);
        }
    }
    if (!foundOnly) keys.needed = todo;
    if (index) {
        // The words' memos are asked of the memory all at once, ahead of
        // their look-ups (most of a text's words are rare, and far apart),
        // then the keys of two words of the slots that go on, and so on.
        std::vector<uint64_t>& hash = keys.hash;
        std::vector<int>& next = keys.next;
        if (hash.size() < static_cast<size_t>(wc + 1)) hash.resize(static_cast<size_t>(wc + 1));
        next.assign(static_cast<size_t>(wc + 1), 0);
        for (int j = 1; j < wc; ++j)
            if (deepest[j]) index->prefetch(hash[j] = keyHash(line.key(j, 1)));
        for (int j = 1; j < wc; ++j) {
            if (!deepest[j]) continue;
            next[j] = answerFrom(line, j, 1, deepest[j], hash[j], table, options, wordProbes,
                                 *index, keys);
            if (next[j]) index->prefetchFlags(hash[j] = keyHash(line.key(j, next[j])));
        }
        for (int j = 1; j < wc; ++j)
            if (next[j])
                answerFrom(line, j, next[j], deepest[j], hash[j], table, options, wordProbes,
                           *index, keys);
        // What is left (the last probes asked for) goes to the chains; by
        // words, the longer keys left can match nothing and need no probe.
        if (!options.similarity) return;
        if (wordProbes)
            for (int j = 1; j < wc; ++j)
                std::fill_n(todo.begin() + static_cast<ptrdiff_t>(j) * stride + 2,
                            std::max(0, deepest[j] - 1), char(0));
    }
    Random::EntryComparer stripped(table, true), raw(table, false);
    for (int j = 1; j < wc; ++j) {
        if (deepest[j] == 0) continue;
        for (bool rawKeys : {false, true}) {
            ChainTree tree(line, j, keys.todo, rawKeys, keys.where);
            if (tree.empty()) continue;
            Random::SharedBisection<ChainTree> search(tree, rawKeys ? raw : stripped);
            search.run(1);
        }
    }
}

}  // namespace quenlor::engine
