// The vocabulary store: every change through it, the count and the slots
// past it, the modified mark and the generation, the arena kept compact and
// in slot order after a sort, and the refusal past the arena's limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "store_entries.h"
#include "text/cp1252.h"
#include "vocab/quicksort.h"
#include "vocab/store.h"
#include "vocab/vocabulary_file.h"

using quenlor::vocab::Store;
using Lines = std::vector<std::string>;
using quenlor_test::entries;

namespace {

// The entries lie one after another in slot order, as a sort leaves them.
bool contiguous(const Store& s) {
    const char* next = nullptr;
    for (int32_t i = 1; i <= s.count(); ++i) {
        const std::string_view e = s[i];
        if (e.empty()) continue;
        if (next && e.data() != next) return false;
        next = e.data() + e.size();
    }
    return true;
}

}  // namespace

TEST(Store, EachChangeAndWhatItLeaves) {
    struct Case {
        const char* what;
        void (*change)(Store&);
        Lines after;
        bool changes;  // a new generation
        bool edit;     // the modified mark
    };
    const Case cases[] = {
        {"set within the count",
         [](Store& s) { EXPECT_TRUE(s.set(2, "b=22")); },
         {"a=1", "b=22", "c=3"},
         true,
         true},
        {"set past the count: the slots between stay empty",
         [](Store& s) { EXPECT_TRUE(s.set(5, "e=5")); },
         {"a=1", "b=2", "c=3", "", "e=5"},
         true,
         true},
        {"an empty entry past the count changes nothing",
         [](Store& s) { EXPECT_TRUE(s.set(9, "")); },
         {"a=1", "b=2", "c=3"},
         false,
         false},
        {"the same entry again changes nothing",
         [](Store& s) { EXPECT_TRUE(s.set(1, "a=1")); },
         {"a=1", "b=2", "c=3"},
         false,
         false},
        {"slot 0 is never set",
         [](Store& s) { EXPECT_FALSE(s.set(0, "x=0")); },
         {"a=1", "b=2", "c=3"},
         false,
         false},
        {"append",
         [](Store& s) { EXPECT_TRUE(s.append("d=4")); },
         {"a=1", "b=2", "c=3", "d=4"},
         true,
         true},
        {"append an empty slot",
         [](Store& s) { EXPECT_TRUE(s.append("")); },
         {"a=1", "b=2", "c=3", ""},
         true,
         true},
        {"erase empties the slot, the count stays",
         [](Store& s) { s.erase(3); },
         {"a=1", "b=2", ""},
         true,
         true},
        {"erase past the count", [](Store& s) { s.erase(4); }, {"a=1", "b=2", "c=3"}, false, false},
        {"a rewriting of every entry is no edit",
         [](Store& s) {
             EXPECT_TRUE(s.transformAll([](std::string_view e, std::string& out) {
                 if (e != "b=2") out = "bb=2";
             }));
         },
         {"bb=2", "b=2", "bb=2"},
         true,
         false},
        {"sorting is no edit",
         [](Store& s) {
             std::mt19937 rng(1);
             s.set(1, "z=26");
             s.markSaved();
             s.quicksort(1, s.count(), rng);
         },
         {"b=2", "c=3", "z=26"},
         true,
         false},
        {"a table put in place of the entries is no edit",
         [](Store& s) { s.replaceAll(Store(Lines{"x=1"})); },
         {"x=1"},
         true,
         false},
        {"clear", [](Store& s) { s.clear(); }, {}, true, false},
    };
    for (const auto& c : cases) {
        Store s(Lines{"a=1", "b=2", "c=3"});
        const uint64_t before = s.generation();
        c.change(s);
        EXPECT_EQ(entries(s), c.after) << c.what;
        EXPECT_EQ(s.generation() != before, c.changes) << c.what;
        EXPECT_EQ(s.modified(), c.edit) << c.what;
        // Slot 0, negative slots and those past the count read empty.
        for (int32_t i : {0, -1, s.count() + 1, 1000000}) EXPECT_EQ(s[i], "") << c.what << " " << i;
    }
    Store s;
    s.append("a=1");
    s.markSaved();
    EXPECT_FALSE(s.modified());
    // No two stores share a generation.
    EXPECT_NE(Store().generation(), Store().generation());
}

TEST(Store, ASortLeavesTheArenaInSlotOrderAndDeadBytesAreReclaimed) {
    std::mt19937 rng(7);
    Lines v;
    for (int i = 0; i < 3000; ++i) v.push_back("voce" + std::to_string(rng() % 100000) + "=x");
    Store s(v);
    // Edits scatter the entries and leave dead bytes behind.
    for (int32_t i = 1; i <= s.count(); i += 3) s.set(i, std::string(s[i]) + " piu lunga");
    for (int32_t i = 2; i <= s.count(); i += 7) s.erase(i);
    EXPECT_FALSE(s.inSlotOrder());
    uint64_t live = 0;
    for (int32_t i = 1; i <= s.count(); ++i) live += s[i].size();
    EXPECT_EQ(s.arenaBytes() - s.deadBytes(), live);

    Lines want = entries(s);
    std::sort(want.begin(), want.end(), quenlor::text::entryLess);
    s.quicksort(1, s.count(), rng);
    EXPECT_EQ(entries(s), want);
    EXPECT_TRUE(s.inSlotOrder());
    EXPECT_TRUE(contiguous(s));
    EXPECT_EQ(s.deadBytes(), 0u);
    EXPECT_EQ(s.arenaBytes(), live);

    // Rewriting one entry again and again never lets the arena grow past
    // twice its live bytes (and a little).
    for (int k = 0; k < 20000; ++k) {
        s.set(1, std::string(1 + k % 50, 'a') + "=b");
        ASSERT_LE(s.arenaBytes(), 2 * (s.arenaBytes() - s.deadBytes()) + 4096 + 64) << k;
    }
}

TEST(Store, AnEntryOfTheStoreItselfIsCopiedWhileTheArenaMoves) {
    Store s(Lines{"casa=house"});
    for (int32_t i = 2; i <= 2000; ++i) ASSERT_TRUE(s.set(i, s[i - 1])) << i;
    EXPECT_EQ(s[2000], "casa=house");
    ASSERT_TRUE(s.append(s[1]));
    EXPECT_EQ(s[2001], "casa=house");
}

TEST(Store, NothingChangesPastTheArenaLimit) {
    // A limit of 32 bytes stands for the 4 GiB that 32-bit offsets allow.
    Store s(32);
    EXPECT_TRUE(s.append(std::string(20, 'a')));
    const uint64_t generation = s.generation();
    EXPECT_FALSE(s.append(std::string(13, 'b')));
    EXPECT_FALSE(s.set(2, std::string(13, 'b')));
    EXPECT_FALSE(s.set(1, std::string(33, 'c')));
    EXPECT_EQ(entries(s), Lines{std::string(20, 'a')});
    EXPECT_EQ(s.generation(), generation);
    EXPECT_TRUE(s.append(std::string(12, 'b')));
    // Dead bytes are reclaimed before a change is refused.
    s.erase(1);
    EXPECT_TRUE(s.set(1, std::string(20, 'c')));
    EXPECT_EQ(entries(s), (Lines{std::string(20, 'c'), std::string(12, 'b')}));
    EXPECT_FALSE(s.assign(Lines{std::string(40, 'd')}));
}

using StoreFile = quenlor_test::Folder;

TEST_F(StoreFile, ALoadThatWouldPassTheArenaLimitStopsAndSaysSo) {
    put(path("big.voc"), "uno=one\r\ndue=two\r\ntre=three\r\nquattro=four\r\n");
    Store small(24);
    const auto r = quenlor::vocab::loadVocabulary(path("big.voc"), small, 10);
    EXPECT_EQ(r.status, quenlor::vocab::LoadResult::Status::TooLarge);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(entries(small), (Lines{"uno=one", "due=two", "tre=three"}));
}
