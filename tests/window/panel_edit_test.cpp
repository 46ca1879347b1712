// ComGest finds entries through an index: the table, the questions and
// their order must be those of the scan of the whole table per line. Random
// tables and texts with few lemmas (many entries per lemma) are run through
// the routine and through a plain scan, with the same answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "null_platform.h"
#include "pronunciation/fragment_search.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "text/cp1252.h"
#include "vocab/sort_changes.h"
#include "vocab/store.h"

using quenlor::shell::MsgAnswer;
using quenlor::shell::MsgButtons;
using quenlor::shell::MsgIcon;
using quenlor::shell::Quenlor;

namespace {

// Answers message boxes from a seeded generator and records their texts.
class DicePlatform : public quenlor_test::NullPlatform {
public:
    explicit DicePlatform(uint32_t seed) : rng(seed) {}
    std::mt19937 rng;
    std::vector<std::string> asked;
    MsgAnswer messageBox(const std::string& text, MsgButtons b, MsgIcon,
                         const std::string&) override {
        asked.push_back(text);
        if (b == MsgButtons::Ok) return MsgAnswer::Ok;
        // The opening question is always answered Yes.
        if (text.rfind("Modifica Vocabolario", 0) == 0) return MsgAnswer::Yes;
        if (b == MsgButtons::YesNo) return rng() % 2 ? MsgAnswer::Yes : MsgAnswer::No;
        const MsgAnswer three[] = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
        return three[rng() % 3];
    }
};

std::string pick(std::mt19937& rng, std::initializer_list<const char*> from) {
    return *(from.begin() + rng() % from.size());
}

std::string randomEntry(std::mt19937& rng) {
    std::string e = pick(rng, {"a", "b", "ab", "ba", "b a"});
    if (rng() % 8 != 0) e.append("=").append(pick(rng, {"x", "y", "z", "x y"}));
    return e;
}

// The plain scan of the whole table per record, as the routine is described.
struct Reference {
    std::vector<std::string> table;  // slot 0 unused
    std::vector<std::string> asked;
    DicePlatform dice;
    explicit Reference(uint32_t seed) : dice(seed) {}

    MsgAnswer ask(const std::string& text, MsgButtons b) {
        MsgAnswer a = dice.messageBox(text, b, MsgIcon::Information, "");
        asked.push_back(text);
        return a;
    }

    void substitute(const std::vector<std::string>& entries, bool askReplace) {
        for (const auto& entry : entries) {
            size_t p = entry.find('=');
            if (p == std::string::npos) {
                asked.push_back("Attenzione! >" + entry +
                                "<  vocabolo senza traduzione.... salto!!");
                continue;
            }
            bool found = false, skip = false;
            const size_t n = table.size() - 1;
            for (size_t i = 1; i <= n && !skip; ++i) {
                const std::string& v = table[i];
                size_t q = v.find('=');
                if (v.empty()) continue;
                if (v == entry && q != std::string::npos) {
                    skip = true;
                    break;
                }
                if (q != std::string::npos && v.substr(0, q) == entry.substr(0, p)) {
                    found = true;
                    MsgAnswer a =
                        askReplace ? ask("Attenzione! '" + v +
                                             quenlor::text::fromUtf8("' già esiste...sostituisco?"),
                                         MsgButtons::YesNoCancel)
                                   : MsgAnswer::Cancel;
                    if (a == MsgAnswer::Yes) table[i] = entry;
                    if (a == MsgAnswer::Cancel) {
                        found = false;
                        break;
                    }
                }
            }
            if (!skip && !found) table.push_back(entry);
        }
    }

    void remove(const std::vector<std::string>& targets) {
        for (const auto& target : targets) {
            size_t p = target.find('=');
            for (size_t i = 1; i < table.size(); ++i) {
                std::string& v = table[i];
                size_t q = v.find('=');
                if (v.empty() || q == std::string::npos) continue;
                if (p != std::string::npos) {
                    if (v == target) {
                        v.clear();
                        break;
                    }
                } else if (v.substr(0, q) == target && ask("Attenzione! '" + v + "' elimino?",
                                                           MsgButtons::YesNo) == MsgAnswer::Yes) {
                    v.clear();
                }
            }
        }
    }
};

std::vector<std::string> sortedSlots(std::vector<std::string> t) {
    std::sort(t.begin() + 1, t.end(), quenlor::text::entryLess);
    return {t.begin() + 1, t.end()};
}

// One window for all cases (building it is the slow part); each case empties
// the slots it used.
void runCase(DicePlatform& platform, Quenlor& q, uint32_t seed, const char* mode, bool askReplace) {
    std::mt19937 rng(seed);
    platform.rng.seed(seed * 7 + 1);
    platform.asked.clear();
    for (const char* m : {"CorLin", "CorSov", "unFram", "canFram"}) q.c(m).setChecked(false);
    Reference ref(seed * 7 + 1);
    ref.table.push_back("");
    const int n = 1 + static_cast<int>(rng() % 30);
    std::vector<std::string> start;
    for (int i = 0; i < n; ++i) start.push_back(randomEntry(rng));
    std::sort(start.begin(), start.end(), quenlor::text::entryLess);
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(start);
    for (const auto& e : start) ref.table.push_back(e);
    std::vector<std::string> lines;
    const int m = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < m; ++i) {
        std::string l = randomEntry(rng);
        if (std::string(mode) == "canFram" && rng() % 2) l = l.substr(0, l.find('='));
        lines.push_back(l);
    }
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    text.pop_back();
    text.pop_back();

    q.c(mode).setChecked(true);
    q.c("fraEs").setChecked(askReplace);
    q.c("TestoGest1").setText(text);
    q.ComGest_Click();

    // The routine normalises each line; these lines are already in that form.
    ref.asked.push_back("Modifica Vocabolario....continuo?");
    if (std::string(mode) == "CorLin")
        ref.substitute(lines, askReplace);
    else
        ref.remove(lines);
    std::vector<std::string> got;
    for (int32_t i = 1; i <= q.vocabulary().count(); ++i) got.emplace_back(q.vocabulary()[i]);
    ASSERT_EQ(got, sortedSlots(ref.table)) << "seed " << seed << " " << mode << "\n" << text;
    ASSERT_EQ(platform.asked, ref.asked) << "seed " << seed << " " << mode << "\n" << text;
}

}  // namespace

TEST(PanelEdit, SubstitutionAsksWhatTheScanAsks) {
    DicePlatform platform(0);
    Quenlor q(platform);
    for (uint32_t seed = 1; seed <= 400; ++seed)
        runCase(platform, q, seed, "CorLin", seed % 3 != 0);
}

TEST(PanelEdit, DeletionAsksWhatTheScanAsks) {
    DicePlatform platform(0);
    Quenlor q(platform);
    for (uint32_t seed = 1; seed <= 400; ++seed) runCase(platform, q, seed, "canFram", true);
}

TEST(PanelEdit, SortAfterChangesEqualsAFullSort) {
    std::mt19937 rng(5);
    int fullSorts = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> t(1);  // slot 0 and the entries
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) t.push_back(randomEntry(rng));
        std::sort(t.begin() + 1, t.end(), quenlor::text::entryLess);
        std::vector<int32_t> changed;
        const int k = static_cast<int>(rng() % 6);
        for (int i = 0; i < k && n > 0; ++i) {
            int32_t s = 1 + static_cast<int32_t>(rng() % n);
            t[s] = rng() % 3 ? randomEntry(rng) : std::string();
            changed.push_back(s);
        }
        for (int i = 0; i < static_cast<int>(rng() % 4); ++i) {
            t.push_back(randomEntry(rng));
            changed.push_back(static_cast<int32_t>(t.size() - 1));
        }
        // Now and then an unchanged slot out of order: the full sort runs.
        if (rng() % 5 == 0 && t.size() > 3) std::swap(t[1], t[t.size() - 1]);
        const auto expected = sortedSlots(t);
        quenlor::vocab::Store store(std::span<const std::string>(t).subspan(1));
        std::mt19937 sortRng(1);
        store.sortAfterChanges(1, store.count(), changed, [&] {
            ++fullSorts;
            store.quicksort(1, store.count(), sortRng);
        });
        std::vector<std::string> got;
        for (int32_t i = 1; i <= store.count(); ++i) got.emplace_back(store[i]);
        ASSERT_EQ(got, expected) << round;
        ASSERT_TRUE(store.inSlotOrder()) << round;
    }
    EXPECT_GT(fullSorts, 0);
    EXPECT_LT(fullSorts, 200);
}

TEST(FragmentSearch, OnlyTranslationsWhole) {
    const std::vector<std::string> entries = {"aiuto=help", "mai=never", "paio=pair", "senza",
                                              "x==ai"};
    const quenlor::vocab::Store t(entries);
    std::string out;
    EXPECT_EQ(quenlor::pronunciation::findInTranslations(t, "ai", out), 2);
    EXPECT_EQ(out, "pair\r\n=ai\r\n");
    out.clear();
    EXPECT_EQ(quenlor::pronunciation::findInTranslations(t.view().first(4), "enz", out), 1);
    EXPECT_EQ(out, "senza\r\n");
}

// Random entries of every length up to 80, followed in the arena by more or
// fewer bytes (the search reads whole blocks of the arena), against the
// plain search.
TEST(FragmentSearch, AgreesWithThePlainSearch) {
    std::mt19937 rng(11);
    const char letters[] = "ab=";
    for (int round = 0; round < 4000; ++round) {
        const size_t len = rng() % 81;
        std::string e, after(rng() % 40, letters[rng() % 3]);
        for (size_t i = 0; i < len; ++i) e += letters[rng() % 3];
        std::string needle;
        for (size_t i = 0, n = 1 + rng() % 4; i < n; ++i) needle += letters[rng() % 2];
        const std::vector<std::string> entries = {e, after};
        const quenlor::vocab::Store t(entries);
        const size_t eq = e.find('=');
        const std::string translation = eq == std::string::npos ? e : e.substr(eq + 1);
        const bool expected = translation.find(needle) != std::string::npos;
        std::string out;
        ASSERT_EQ(quenlor::pronunciation::findInTranslations(t.view().first(1), needle, out),
                  expected ? 1 : 0)
            << e << " / " << needle;
        ASSERT_EQ(out, expected ? translation + "\r\n" : "");
    }
}

// The merge reads at most 100,000 pairs; the lines after them stay in the
// areas and the message says so.
TEST(PanelEdit, MergeStopsAfterItsLimitOfPairs) {
    std::ostringstream out;
    quenlor::script::HeadlessPlatform platform(out);
    Quenlor q(platform);
    std::string lemmas, translations;
    for (int i = 0; i < 100002; ++i) {
        lemmas.append("l").append(std::to_string(i)).append("\r\n");
        translations.append("t").append(std::to_string(i)).append("\r\n");
    }
    q.c("unFram").setChecked(true);
    q.c("TestoGest1").setText(lemmas);
    q.c("TestoGest2").setText(translations);
    platform.queue(MsgAnswer::Yes);
    q.ComGest_Click();
    EXPECT_EQ(q.vocabulary().count(), 100000);
    EXPECT_EQ(q.c("TestoGest1").text(), "l100000\r\nl100001\r\n");
    EXPECT_EQ(q.c("TestoGest2").text(), "t100000\r\nt100001\r\n");
    EXPECT_NE(out.str().find("le righe dopo la 100000 non sono state lette"), std::string::npos);
}
