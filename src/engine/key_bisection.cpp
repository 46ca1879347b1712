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

}  // namespace

void bisectKeys(const Line& line, Random::Table table, std::vector<char>& needed,
                std::vector<Bisection>& where) {
    const int wc = line.wordCount();
    const int stride = line.maxRun() + 1;
    needed.assign(static_cast<size_t>(wc + 1) * stride, 0);
    for (const Run& r : line.runs())
        if (r.d > 0) needed[r.j * stride + r.d] = 1;
    where.assign(needed.size(), Bisection{});
    Random::EntryComparer stripped(table, true), raw(table, false);
    for (int j = 1; j < wc; ++j) {
        for (bool rawKeys : {false, true}) {
            ChainTree tree(line, j, needed, rawKeys, where);
            if (tree.empty()) continue;
            Random::SharedBisection<ChainTree> search(tree, rawKeys ? raw : stripped);
            search.run(1);
        }
    }
}

}  // namespace quenlor::engine
