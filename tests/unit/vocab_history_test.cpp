// The history of edits: random sequences of steps on a store (entries put,
// erased, appended, sorted, rewritten; items of the other list changed),
// undone and redone at random, against a model that keeps a copy of the
// table and the list after every step; its memory, its budget, and a table
// that no longer holds what a step recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "store_entries.h"
#include "text/cp1252.h"
#include "vocab/history.h"
#include "vocab/quicksort.h"
#include "vocab/sort_changes.h"
#include "vocab/store.h"

using quenlor::vocab::History;
using quenlor::vocab::Placed;
using quenlor::vocab::Store;
using Lines = std::vector<std::string>;
using quenlor_test::entries;

namespace {

struct State {
    Lines table, list;
    bool operator==(const State&) const = default;
};

// The store and the list driven by random changes, as the window drives them.
class Driver {
public:
    explicit Driver(uint32_t seed) : rng_(seed) {
        const Lines start = {"casa=house", "gatto=cat", "", "Cane=dog", "casa=house"};
        store.assign(start);
        store.setHistory(&history);
        list = {"a=b", "c=d"};
    }

    int32_t pick(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng_);
    }
    std::string entry() {
        // Few lemmas and translations, so that equal entries and lemmas meet.
        static const char* const lemmas[] = {"casa", "Gatto", "cane", "zebra", "", "b"};
        static const char* const sides[] = {"house", "cat", "Dog", "x"};
        const int32_t k = pick(0, 9);
        if (k == 0) return "";
        std::string e = lemmas[pick(0, 5)];
        return e.append("=").append(sides[pick(0, 3)]);
    }

    // One change of the table or the list.
    void change() {
        switch (pick(0, 9)) {
            case 0:
            case 1:
                store.set(pick(1, store.count() + 2), entry());
                break;
            case 2:
                store.erase(pick(1, std::max(store.count(), 1)));
                break;
            case 3:
                store.append(entry());
                break;
            case 4:
                store.quicksort(1, store.count(), rng_);
                break;
            case 5: {
                // A few set, then only those sorted into the others.
                std::vector<int32_t> changed;
                for (int k = pick(1, 3); k > 0; --k) {
                    const int32_t i = pick(1, store.count() + 1);
                    store.set(i, entry());
                    changed.push_back(i);
                }
                store.sortAfterChanges(1, store.count(), changed,
                                       [&] { store.quicksort(1, store.count(), rng_); });
                break;
            }
            case 6:
                rewrite();
                break;
            case 7: {
                const auto row = static_cast<int32_t>(pick(0, int32_t(list.size())));
                std::string item = "f" + std::to_string(pick(0, 99)) + "=g";
                history.listInsert(row, item);
                list.insert(list.begin() + row, item);
                break;
            }
            case 8:
                if (!list.empty()) {
                    const auto row = static_cast<size_t>(pick(0, int32_t(list.size()) - 1));
                    std::string item = pick(0, 2) ? "h=" + std::to_string(pick(0, 99)) : "";
                    history.listSet(int32_t(row), list[row], item);
                    list[row] = item;
                }
                break;
            default: {
                Lines sorted = list;
                std::sort(sorted.begin(), sorted.end());
                history.listReplace(list, sorted);
                list = sorted;
            }
        }
    }

    // As a save rewrites the table: empty slots dropped, lower case.
    void rewrite() {
        std::vector<Placed> removed, inserted;
        Lines written;
        for (int32_t i = 1; i <= store.count(); ++i) {
            const std::string e(store[i]);
            if (e.empty()) {
                removed.push_back({i, e});
                continue;
            }
            written.push_back(quenlor::text::toLower(e));
            if (written.back() != e) {
                removed.push_back({i, e});
                inserted.push_back({int32_t(written.size()), written.back()});
            }
        }
        Store fresh(written);
        store.replaceAll(std::move(fresh), std::move(removed), std::move(inserted));
    }

    State state() const { return {entries(store), list}; }

    Store store;
    History history;
    Lines list;

private:
    std::mt19937 rng_;
};

}  // namespace

TEST(History, RandomStepsUndoAndRedoAsACopyPerStepWould) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Driver d(seed);
        std::vector<State> states{d.state()};  // the model: the state after each step
        size_t at = 0;
        std::optional<State> saved;
        d.history.markSaved();
        saved = d.state();
        for (int action = 0; action < 60; ++action) {
            const int32_t what = d.pick(0, 9);
            if (what <= 3) {
                // A step of a few changes, sometimes with a step inside it.
                const State before = d.state();
                d.history.begin("step " + std::to_string(action));
                for (int k = d.pick(1, 3); k > 0; --k) {
                    if (d.pick(0, 4) == 0) {
                        d.history.begin("inner");
                        d.change();
                        d.history.end();
                    } else {
                        d.change();
                    }
                }
                d.history.end();
                if (d.history.position() == at + 1) {
                    states.resize(at + 1);
                    states.push_back(d.state());
                    ++at;
                } else {
                    ASSERT_EQ(d.state(), before);  // nothing recorded, nothing changed
                }
            } else if (what == 4) {
                // A change with no step open joins the last step done (one
                // that changed nothing keeps the steps undone).
                const State before = d.state();
                const size_t steps = d.history.size();
                d.change();
                if (d.state() == before && d.history.size() == steps) continue;
                states.resize(at + 1);
                if (d.history.position() == 0) {
                    states = {d.state()};
                    at = 0;
                } else {
                    states[at] = d.state();
                }
            } else if (what <= 6) {
                ASSERT_EQ(d.history.undo(d.store, d.list), at > 0);
                if (at > 0) --at;
            } else if (what <= 8) {
                ASSERT_EQ(d.history.redo(d.store, d.list), at + 1 < states.size());
                if (at + 1 < states.size()) ++at;
            } else {
                d.history.markSaved();
                d.store.markSaved();
                saved = d.state();
            }
            ASSERT_EQ(d.state(), states[at]) << "action " << action;
            ASSERT_EQ(d.history.position(), at);
            ASSERT_EQ(d.history.size() + 1, states.size());
            if (d.history.entriesAsSaved()) {
                // The same entries as saved, in some order.
                Lines now = d.state().table, then = saved->table;
                std::sort(now.begin(), now.end());
                std::sort(then.begin(), then.end());
                ASSERT_EQ(now, then);
                ASSERT_FALSE(d.store.modified());
            }
        }
    }
}

TEST(History, StepsNamedAndTheSavePoint) {
    Store store(Lines{"b=2", "d=4"});
    History history;
    store.setHistory(&history);
    history.markSaved();
    Lines list;
    history.begin("aggiunta di c=3");
    store.append("c=3");
    history.end();
    std::mt19937 rng(1);
    store.quicksort(1, store.count(), rng);  // the later sort joins the step
    EXPECT_EQ(entries(store), (Lines{"b=2", "c=3", "d=4"}));
    EXPECT_EQ(history.undoName(), "aggiunta di c=3");
    EXPECT_FALSE(history.entriesAsSaved());

    ASSERT_TRUE(history.undo(store, list));
    EXPECT_EQ(entries(store), (Lines{"b=2", "d=4"}));
    EXPECT_TRUE(history.entriesAsSaved());
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(history.redoName(), "aggiunta di c=3");
    EXPECT_FALSE(history.undo(store, list));

    ASSERT_TRUE(history.redo(store, list));
    EXPECT_EQ(entries(store), (Lines{"b=2", "c=3", "d=4"}));
    history.markSaved();  // saved here: undoing past it modifies again
    ASSERT_TRUE(history.undo(store, list));
    EXPECT_TRUE(store.modified());
    EXPECT_FALSE(history.entriesAsSaved());

    // A new step drops the one undone, and with it the save point.
    history.begin("aggiunta di a=1");
    store.append("a=1");
    history.end();
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo(store, list));
    EXPECT_FALSE(history.entriesAsSaved());

    // A step that changed nothing leaves no trace.
    history.begin("niente");
    store.set(1, store[1]);
    history.end();
    EXPECT_FALSE(history.canRedo() && history.redoName() == "niente");
}

TEST(History, MemoryFollowsTheEntriesChangedNotTheTable) {
    auto historyOf = [](int32_t tableSize) {
        Lines table;
        for (int32_t i = 0; i < tableSize; ++i)
            table.push_back(std::string("w").append(std::to_string(100000 + i)));
        Store store(table);
        History history;
        store.setHistory(&history);
        std::mt19937 rng(7);
        for (int k = 0; k < 200; ++k) {
            history.begin("aggiunta");
            store.append("w1" + std::to_string(k) + "x=y");
            store.sortAfterChanges(1, store.count(), {store.count()},
                                   [&] { store.quicksort(1, store.count(), rng); });
            history.end();
        }
        EXPECT_EQ(history.size(), 200u);
        return history.bytes();
    };
    const uint64_t small = historyOf(1000), large = historyOf(10000);
    EXPECT_LT(large, small * 2);
    EXPECT_LT(large, uint64_t(200) * 1024);
}

TEST(History, PastTheBudgetTheOldestStepsGo) {
    Store store;
    History history(4096);
    store.setHistory(&history);
    Lines list;
    for (int k = 0; k < 100; ++k) {
        history.begin("aggiunta " + std::to_string(k));
        store.append(std::string(100, char('a' + k % 26)));
        history.end();
    }
    EXPECT_LT(history.size(), 100u);
    EXPECT_GT(history.size(), 1u);
    EXPECT_LE(history.bytes(), 4096u);
    EXPECT_EQ(history.undoName(), "aggiunta 99");
    while (history.canUndo()) ASSERT_TRUE(history.undo(store, list));
    EXPECT_EQ(store.count(), int32_t(100 - history.size()));  // the oldest stay done

    // One step larger than the budget stays, as the last one done.
    History tight(16);
    store.setHistory(&tight);
    tight.begin("grande");
    store.append(std::string(1000, 'z'));
    tight.end();
    EXPECT_TRUE(tight.canUndo());
}

TEST(History, ATableThatNoLongerHoldsTheStepIsLeftAlone) {
    Store store(Lines{"a=1", "b=2"});
    History history;
    store.setHistory(&history);
    Lines list;
    history.begin("due");
    store.set(1, "a=10");
    store.append("c=3");
    history.end();
    // Changed behind the history's back.
    store.setHistory(nullptr);
    store.set(2, "b=20");
    store.setHistory(&history);
    // The change of slot 2 was not recorded, but undo would find "c=3" and
    // "a=10" in place: it is slot 3 that is changed to break the record.
    store.setHistory(nullptr);
    store.set(3, "c=30");
    store.setHistory(&history);
    const Lines before = entries(store);
    EXPECT_FALSE(history.undo(store, list));
    EXPECT_EQ(entries(store), before);
    EXPECT_EQ(history.size(), 0u);

    // Opening another table empties the history.
    history.begin("x");
    store.append("d=4");
    history.end();
    store.assign(Lines{"z=9"});
    EXPECT_FALSE(history.canUndo());
}
