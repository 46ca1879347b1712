#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "script/script_words.h"

using namespace quenlor::script;

namespace {

struct RunResult {
    int rc;
    std::string out, err;
};

RunResult run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int rc = runScript(in, out, err);
    return {rc, out.str(), err.str()};
}

class ScriptRunner : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("quenlor_script_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};

}  // namespace

TEST(ScriptWords, QuotingEscapesAndPwd) {
    std::vector<Word> w;
    std::string err;
    ASSERT_TRUE(splitWords(R"(set  TestoIn "a \"b\" \\ \r\n\t" ${PWD}/x "")", "/here", w, err));
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[2].text, "a \"b\" \\ \r\n\t");
    EXPECT_TRUE(w[2].quoted);
    EXPECT_EQ(w[3].text, "/here/x");
    EXPECT_EQ(w[4].text, "");
    for (const char* bad : {R"(set X "open)", R"(set X "a\q")", R"(set X a"b)", R"(set X "a"b)"})
        EXPECT_FALSE(splitWords(bad, "/", w, err)) << bad;
}

TEST_F(ScriptRunner, ExitStatusAndDiagnostics) {
    struct Case {
        const char* script;
        int rc;
        const char* err;  // beginning of standard error
    } cases[] = {
        {"# comment with \"quotes\r\n  \t# indented\r\n\r\nshow Selezion caption\r\n", 0, ""},
        {"expect Selezion caption Selezione\n", 0, ""},
        {"expect Selezion caption Altro\n", 1, "FAIL line 1: expected"},
        {"\nbogus\n", 2, "ERROR line 2: unknown command"},
        {"click NonEsiste\n", 2, "ERROR line 1: unknown control"},
        {"show Selezion colore\n", 2, "ERROR line 1: Selezion has no property"},
        {"var Niente\n", 2, "ERROR line 1: unknown variable"},
        {"click aprifile\n", 2, "ERROR line 1: no answer queued"},  // a dialog nobody answers
        {"answer yes\nanswer file x.voc\nclick aprifile\n", 2,
         "ERROR line 3"},          // wrong kind of answer
        {"quit\nbogus\n", 0, ""},  // quit ends the run
    };
    for (const auto& c : cases) {
        RunResult r = run(c.script);
        EXPECT_EQ(r.rc, c.rc) << c.script << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.script << " gave: " << r.err;
    }
}

TEST_F(ScriptRunner, FilesAndOkOnlyBoxesAnswerThemselves) {
    RunResult r =
        run("file write a.voc \"caff\xC3\xA8=coffee\\r\\n\"\n"
            "file show a.voc\n"
            "expect file a.voc \"caff\xC3\xA8=coffee\\r\\n\"\n"
            "file delete a.PRC\n"
            "answer file a.voc\n"
            "answer file cancel\n"
            "click aprifile\n"  // the missing-.PRC error box takes "ok" by itself
            "expect var TotVoc 1\n"
            "file delete a.voc\n"
            "expect file a.voc missing\n"
            "file show a.voc\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("file a.voc=\"caff\xC3\xA8=coffee\\r\\n\"\n"), std::string::npos) << r.out;
    EXPECT_NE(
        r.out.find(
            "msgbox icon=critical buttons=ok title=\"\" text=\"Errore!! manca file pronuncia - "),
        std::string::npos);
    EXPECT_NE(r.out.find("file a.voc missing\n"), std::string::npos);
}

TEST_F(ScriptRunner, TextsOutsideTheCodePageBecomeQuestionMarks) {
    RunResult r = run("set TestoIn \"\xE4\xB8\xAD caf\xC3\xA9\"\nshow TestoIn text\n");
    EXPECT_EQ(r.out, "TestoIn.text=\"? caf\xC3\xA9\"\n");
}
