// The engine against the literal implementation of engine_reference.*, on
// random small vocabularies and lines, over every combination of the options
// that change the result. QUENLOR_LONG_RANDOM=1 runs it for much longer
// (QUENLOR_LONG_RANDOM=N: N times the usual number of vocabularies).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>

#include "engine/random.h"
#include "engine_reference.h"
#include "null_platform.h"
#include "random_lookup_input.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "shell/variables.h"
#include "text/cp1252.h"

using quenlor::reference::ReferenceLookup;
using quenlor::shell::Quenlor;
using quenlor_test::Generator;
namespace shell = quenlor::shell;
namespace text = quenlor::text;

namespace {

// Message boxes take queued answers (No when none is left); nothing else is
// asked by the look-up.
class AnswerPlatform : public quenlor_test::NullPlatform {
public:
    std::deque<shell::MsgAnswer> answers;
    shell::MsgAnswer messageBox(const std::string&, shell::MsgButtons, shell::MsgIcon,
                                const std::string&) override {
        if (answers.empty()) return shell::MsgAnswer::No;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

int scale() {
    const char* v = std::getenv("QUENLOR_LONG_RANDOM");
    if (!v || !*v) return 1;
    int n = std::atoi(v);
    return n > 1 ? n : 50;
}

class Pair {
public:
    Pair() {
        dir = std::filesystem::temp_directory_path() /
              ("quenlor-compare-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto write = [&](const char* name, const char* content) {
            FILE* f = std::fopen((dir / name).c_str(), "wb");
            std::fputs(content, f);
            std::fclose(f);
        };
        write("t.PRC", "ai=a\r\nk=c\r\nx=ou\r\n\r\nz=(\r\n");
        write("t.PRA", "a=e\r\nsa=za\r\n");
        for (Quenlor* q : {&engine, &literal})
            quenlor::shell::Quenlor::Testing::Vocaboli(*q).setFile((dir / "t.voc").string(), {},
                                                                   quenlor::text::Encoding::Cp1252);
    }
    ~Pair() { std::filesystem::remove_all(dir); }

    void setTable(const std::vector<std::string>& v) {
        for (Quenlor* q : {&engine, &literal})
            quenlor::shell::Quenlor::Testing::Vocaboli(*q).assign(v);
    }

    template <class F>
    void both(F f) {
        f(engine);
        f(literal);
    }

    // Everything the look-up reads or leaves, as one text for the messages.
    static std::string state(Quenlor& q) {
        std::string s;
        auto add = [&](const char* name, const std::string& v) {
            s += std::string(name) + "=[" + text::toUtf8(v) + "] ";
        };
        for (const auto& v : quenlor::shell::windowVariables()) add(v.name, v.value(q));
        add("TestoIn", q.c("TestoIn").text());
        add("TestoOut", q.c("TestoOut").text());
        add("TestoPron", q.c("TestoPron").text());
        for (size_t i = 1; i < q.permutation().parolePerm.size(); ++i)
            add("parolePerm", q.permutation().parolePerm[i]);
        return s;
    }
    bool tablesEqual() const {
        // The lines here yield far fewer than 1000 runs; the slots past them stay empty.
        const bool runsEqual =
            std::equal(engine.runs().begin(), engine.runs().begin() + 1000, literal.runs().begin());
        return engine.words() == literal.words() && runsEqual &&
               engine.permutation().parolePerm == literal.permutation().parolePerm &&
               engine.permutation().permVoc == literal.permutation().permVoc &&
               engine.permutation().permTrad == literal.permutation().permTrad;
    }

    std::filesystem::path dir;
    AnswerPlatform p1, p2;
    Quenlor engine{p1}, literal{p2};
    ReferenceLookup reference{literal};
};

// The switches that change the result; "ricerca parole" is one of the modes
// below, "inserimento pronuncia" is checked at random (the transcription
// reads its file on every line).
const char* const kSwitches[] = {"applSom", "ApplPerm", "TradLett", "NotGram",
                                 "SezTest", "EvidTest", "verstrad"};
const char* const kText2[] = {"", "0", "1", "2", "2.5", "4", "abc", "3"};
const char* const kText3[] = {"", "2", "3", "4", "5", "2.5", "x", "8"};
const char* const kText5[] = {"1", "2", "3", "3.5", "abc", "20", "", "5"};

}  // namespace

// One shard of the comparison of RicerRandom: every `shards`-th combination
// of the switches from `shard` on; with `similarWords`, "somiglianze per
// parola" and "applica somiglianze" always checked.
static void compareLines(int shard, int shards, int vocabularies, uint32_t seed,
                         bool similarWords) {
    Pair pair;
    Generator gen(seed);
    for (int round = shard; round < vocabularies; round += shards) {
        const auto voc = gen.vocabulary();
        pair.setTable(voc);
        // Every combination of the switches in turn, the numbers at random.
        const int combo = round % 128;
        const std::string t2 = kText2[gen.pick(8)], t3 = kText3[gen.pick(8)],
                          t5 = kText5[gen.pick(8)];
        const bool pron = gen.chance(15);
        pair.both([&](Quenlor& q) {
            for (int b = 0; b < 7; ++b) q.c(kSwitches[b]).setChecked(combo & (1 << b));
            if (similarWords) q.c("applSom").setChecked(true);
            q.c("somParola").setChecked(similarWords);
            q.c("inserPron").setChecked(pron);
            q.c("Text2").setText(t2);
            q.c("Text3").setText(t3);
            q.c("Text5").setText(t5);
            quenlor::shell::Quenlor::Testing::line(q).separatoreSez =
                q.c("SezTest").checked() ? "| " : "";
        });
        const bool permuting = combo & 2;
        for (int l = 0; l < 4; ++l) {
            // Permutations cost the literal algorithm n! searches a run.
            const bool similar = (combo & 1) || similarWords;
            const std::string line = gen.line(voc, !permuting ? 10 : t3 == "8" || similar ? 4 : 6);
            const int mode = gen.pick(10);  // 0 adding, 1 vocabulary, 2 word search, else the line
            const int yes = gen.pick(4);
            const int stale = gen.pick(2);
            pair.both([&](Quenlor& q) {
                for (const char* m : {"aggVoc", "tradVoc", "RicerPar", "tradImm"})
                    q.c(m).setChecked(false);
                q.c(mode == 0   ? "aggVoc"
                    : mode == 1 ? "tradVoc"
                    : mode == 2 ? "RicerPar"
                                : "tradImm")
                    .setChecked(mode != 9);
                q.c("TestoIn").setText(mode == 0 || mode == 9 ? "" : line);
                quenlor::shell::Quenlor::Testing::line(q).fraseTrad = line;
                quenlor::shell::Quenlor::Testing::line(q).fraseOrig = line;
                if (stale) quenlor::shell::Quenlor::Testing::look(q).NonTrovato = 1;
                auto& p = &q == &pair.engine ? pair.p1 : pair.p2;
                p.answers.assign(yes, shell::MsgAnswer::Yes);
            });
            pair.engine.RicerRandom();
            pair.reference.RicerRandom();
            const std::string a = Pair::state(pair.engine), b = Pair::state(pair.literal);
            if (a != b || !pair.tablesEqual()) {
                std::string table;
                for (const auto& e : voc) table += "[" + text::toUtf8(e) + "] ";
                FAIL() << "round " << round << " combo " << combo
                       << (similarWords ? " by words" : "") << " mode " << mode << " Text2=" << t2
                       << " Text3=" << t3 << " Text5=" << t5 << "\nline [" << text::toUtf8(line)
                       << "]\ntable " << table << "\nengine  " << a << "\nliteral " << b
                       << "\ntables equal: " << pair.tablesEqual();
            }
        }
    }
}

// Eight shards, so that the test runner can run them side by side; each
// takes every eighth combination of the switches.
class EngineCompareShard : public ::testing::TestWithParam<int> {};

TEST_P(EngineCompareShard, RicerRandomEqualsTheLiteralAlgorithmOnRandomInput) {
    compareLines(GetParam(), 8, 1600 * scale(), 20240601 + GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Combinations, EngineCompareShard, ::testing::Range(0, 8));

class SimilarWordsShard : public ::testing::TestWithParam<int> {};

TEST_P(SimilarWordsShard, RicerRandomBySingleWordsEqualsTheLiteralAlgorithm) {
    compareLines(GetParam(), 4, 600 * scale(), 20261225 + GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Combinations, SimilarWordsShard, ::testing::Range(0, 4));

TEST(EngineCompare, SearchAndPermutationEqualTheLiteralAlgorithm) {
    Pair pair;
    Generator gen(77);
    const int vocabularies = 1000 * scale();
    for (int round = 0; round < vocabularies; ++round) {
        const auto voc = gen.vocabulary();
        pair.setTable(voc);
        const int combo = round % 16;
        const std::string t2 = kText2[gen.pick(8)], t3 = kText3[gen.pick(5)];
        pair.both([&](Quenlor& q) {
            q.c("RicerPar").setChecked(combo & 1);
            q.c("applSom").setChecked(combo & 2);
            q.c("verstrad").setChecked(combo & 4);
            q.c("Text2").setText(t2);
            q.c("Text3").setText(t3);
        });
        for (int k = 0; k < 6; ++k) {
            std::string key = gen.pick(3) == 0 ? gen.phrase(3) : text::toLower(gen.line(voc, 3));
            const bool permute = (combo & 8) && !(combo & 1);
            pair.both([&](Quenlor& q) {
                quenlor::shell::Quenlor::Testing::look(q).ParolaRic = key;
                quenlor::shell::Quenlor::Testing::look(q).MarcaSom.clear();
            });
            if (permute) {
                pair.engine.permutaEl();
                pair.reference.permutaEl();
            } else {
                pair.engine.RicercaVoc();
                pair.reference.RicercaVoc();
            }
            const std::string a = Pair::state(pair.engine), b = Pair::state(pair.literal);
            if (a != b || !pair.tablesEqual()) {
                std::string table;
                for (const auto& e : voc) table += "[" + text::toUtf8(e) + "] ";
                FAIL() << "round " << round << " combo " << combo << " key [" << text::toUtf8(key)
                       << "]\ntable " << table << "\nengine  " << a << "\nliteral " << b;
            }
        }
    }
}

TEST(EngineCompare, DistanzaEditEqualsTheFullMatrix) {
    Generator gen(5);
    for (int i = 0; i < 6000 * scale(); ++i) {
        std::string a, b;
        const int la = gen.pick(i % 10 ? 24 : 90),
                  lb = i % 3 ? gen.pick(i % 10 ? 24 : 90) : std::max(0, la + gen.pick(7) - 3);
        for (int k = 0; k < la; ++k) a += "abc\xE8"[gen.pick(4)];
        for (int k = 0; k < lb; ++k) b += "abc\xE8"[gen.pick(4)];
        const int d = ReferenceLookup::DistanzaEdit(a, b);
        ASSERT_EQ(quenlor::engine::Random::DistanzaEdit(a, b), d) << a << " / " << b;
        const int limit = gen.pick(6);
        const int bounded = quenlor::engine::Random::boundedDistance(a, b, limit);
        ASSERT_TRUE(d <= limit ? bounded == d : bounded > limit)
            << a << " / " << b << " limit " << limit;
    }
}
