#pragma once
// Many bisections at once over one table: the keys of a line share their
// first words, and so the first probes of their bisections.
#include <cstdint>

#include "engine/search.h"

namespace quenlor::engine::Random {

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
    SharedBisection(Tree& tree, EntryComparer& cmp) : tree_(tree), cmp_(cmp), count_(cmp.count()) {}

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
