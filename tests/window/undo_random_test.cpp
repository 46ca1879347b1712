// Undo and redo in the window over random sessions of the commands that make
// steps (additions, changes and deletions in the list, elimina doppioni,
// ComGest merges and deletions, formatta frasi, the ordering in memory,
// fragments added and changed, saves): after every command the table and the
// fragment list are kept as they stand at the history's position, and every
// undo and redo must come back to the state kept for the position it reaches.
// A dialog the session does not expect (the message of a step that no longer
// fits the table, among others) fails the test.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"

namespace {

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::script::InputAnswer;
using quenlor::script::ScriptError;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;

struct State {
    std::vector<std::string> table, fragments;
    bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os) {
    *os << "table:";
    for (const auto& e : s.table) *os << " [" << e << "]";
    *os << " fragments:";
    for (const auto& f : s.fragments) *os << " [" << f << "]";
}

// One session: a window of its own on a small vocabulary.
class Session {
public:
    Session(const std::string& voc, uint32_t seed) : rng(seed) {
        platform.queue(FileAnswer{voc});
        q.click("aprifile");
    }
    std::ostringstream out;
    HeadlessPlatform platform{out};
    Quenlor q{platform};
    std::mt19937 rng;
    int serial = 0;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    void input(std::string text) { platform.queue(InputAnswer{std::move(text)}); }
    // A word that no entry holds, so that no question asks about it.
    std::string word() { return std::string("w").append(std::to_string(++serial)); }
    State state() {
        State s;
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i)
            s.table.emplace_back(q.vocabulary()[i]);
        s.fragments = q.c("ListPron").items();
        return s;
    }
    // A mode command switched on (a click, twice if it was on).
    void on(const char* mode) {
        if (q.c(mode).checked()) q.click(mode);
        q.click(mode);
    }
    std::string anyEntry() {
        const int32_t n = q.vocabulary().count();
        return n ? std::string(q.vocabulary()[pick(1, n)]) : std::string();
    }

    void command() {
        const int which = pick(0, 10);
        switch (which) {
            case 0:  // aggiunta vocaboli, one or two entries
                for (int k = pick(1, 2); k > 0; --k) {
                    input(word());
                    input(word());
                }
                input("");
                q.click("aggVoc");
                break;
            case 1:
            case 2: {  // a change or a deletion in the list
                on("CanModVoc");
                const int row = pick(0, q.vocabulary().count() + 1);
                input(pick(0, 3) ? word() + "=" + word() : "");
                q.listClick("ListaVocaboli", row);
                break;
            }
            case 3:  // elimina doppioni: a press deletes a row
                on("RicDopCom");
                q.mouseDown("ListaVocaboli", 1, pick(0, q.vocabulary().count()));
                break;
            case 4: {  // a merge of a few pairs
                on("unFram");
                std::string lemmas, translations;
                for (int k = pick(1, 4); k > 0; --k) {
                    lemmas += word() + "\r\n";
                    translations += word() + "\r\n";
                }
                q.c("TestoGest1").setText(lemmas);
                q.c("TestoGest2").setText(translations);
                platform.queue(MsgAnswer::Yes);
                q.click("ComGest");
                break;
            }
            case 5: {  // a deletion of whole entries (no question each)
                const std::string e = anyEntry();
                if (e.find('=') == std::string::npos) break;
                on("canFram");
                q.c("TestoGest1").setText(e + "\r\n" + anyEntry());
                platform.queue(MsgAnswer::Yes);
                q.click("ComGest");
                break;
            }
            case 6:
                q.click("formFrasi");
                break;
            case 7:
                q.click("EsegOrd");
                break;
            case 8:  // a fragment added
                input(word() + "=" + word());
                input("");
                q.click("insFram");
                break;
            case 9:  // a fragment changed or blanked
                if (q.c("ListPron").count() == 0) break;
                on("cancFram");
                input(pick(0, 2) ? word() + "=x" : "");
                q.listClick("ListPron", pick(0, q.c("ListPron").count() - 1));
                break;
            default:  // riordino e scrittura su disco
                platform.queue(MsgAnswer::Yes);
                on("riorVoc");
        }
        ASSERT_EQ(platform.pending(), 0u);
    }
};

class UndoSession : public quenlor_test::Folder {};

TEST_F(UndoSession, EveryUndoAndRedoComesBackToTheStateOfItsPosition) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        put(path("v.voc"), "Casa=House\r\ncane=dog\r\n\r\ngatto=cat\r\nape=bee\r\n");
        put(path("v.PRC"), "ca=ka\r\n");
        Session s(path("v.voc"), seed);
        // The state at each position of the history, as last seen there.
        std::map<size_t, State> at{{0, s.state()}};
        auto check = [&] {
            const size_t p = s.q.history().position();
            // Positions past the history's end are gone.
            at.erase(at.upper_bound(s.q.history().size()), at.end());
            if (auto it = at.find(p); it != at.end()) {
                ASSERT_EQ(s.state(), it->second) << "at position " << p;
            }
        };
        try {
            for (int action = 0; action < 40; ++action) {
                SCOPED_TRACE(action);
                const int what = s.pick(0, 9);
                if (what < 6) {
                    const size_t before = s.q.history().position();
                    s.command();
                    if (::testing::Test::HasFatalFailure()) return;
                    at.erase(at.upper_bound(s.q.history().size()), at.end());
                    // New steps replace those undone. A command's first step may
                    // be preceded by the sort that the command before left
                    // pending, which joins the step before: that step's state
                    // is no longer known.
                    if (s.q.history().position() != before)
                        at.erase(at.lower_bound(before), at.end());
                    at[s.q.history().position()] = s.state();
                } else {
                    for (int k = s.pick(1, 3); k > 0; --k) {
                        s.q.click(what < 8 ? "annullaMod" : "ripetiMod");
                        check();
                        if (::testing::Test::HasFatalFailure()) return;
                    }
                }
            }
            // All the way back and forth again.
            const size_t end = s.q.history().position();
            while (s.q.history().position() > 0) {
                s.q.click("annullaMod");
                check();
                if (::testing::Test::HasFatalFailure()) return;
            }
            while (s.q.history().position() < s.q.history().size()) {
                s.q.click("ripetiMod");
                check();
                if (::testing::Test::HasFatalFailure()) return;
            }
            EXPECT_GE(s.q.history().position(), end);
        } catch (const ScriptError& e) {
            FAIL() << e.message;
        }
    }
}

}  // namespace
