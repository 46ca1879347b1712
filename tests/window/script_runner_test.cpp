#include "script/script_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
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

namespace {

// The program on a script, its standard input read from `input`: the exit
// status and what it wrote to standard error.
RunResult runProgram(const char* script, const char* input) {
    const std::string errPath = "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(input, O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(QUENLOR_BINARY, "quenlor", "--script", script, nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream f(errPath);
    std::stringstream err;
    err << f.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), "", err.str()};
}

}  // namespace

TEST_F(ScriptRunner, AScriptThatCannotBeReadIsAnError) {
    std::filesystem::create_directory("cartella");
    struct Case {
        const char* script;
        const char* input;
        const char* err;  // beginning of standard error
    } cases[] = {
        {"cartella", "/dev/null", "ERROR line 0: cannot read script cartella: Is a directory\n"},
        {"manca.qscript", "/dev/null", "ERROR line 0: cannot read script manca.qscript: No such"},
        // Opened, but every read fails.
        {"/proc/self/mem", "/dev/null", "ERROR line 1: cannot read script /proc/self/mem: "},
        // A line without end: refused at its limit, before memory runs out.
        {"/dev/zero", "/dev/null", "ERROR line 1: line longer than 1048576 bytes\n"},
        {"-", "/dev/zero", "ERROR line 1: line longer than 1048576 bytes\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = runProgram(c.script, c.input);
        EXPECT_EQ(r.rc, 2) << c.script << " < " << c.input << ": " << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.script << " < " << c.input << ": " << r.err;
    }
}

TEST_F(ScriptRunner, ALineHoldsAtMostAMegabyte) {
    // A valid command of `bytes` bytes.
    auto command = [](size_t bytes) {
        const std::string head = "set TestoIn \"";
        return head + std::string(bytes - head.size() - 1, 'x') + "\"";
    };
    struct Case {
        size_t bytes;
        const char* end;
    } cases[] = {
        {kMaxScriptLine, "\r\n"},     {kMaxScriptLine, "\n"},     {kMaxScriptLine, ""},
        {kMaxScriptLine + 1, "\r\n"}, {kMaxScriptLine + 1, "\n"}, {kMaxScriptLine + 1, ""},
    };
    for (const auto& c : cases) {
        const RunResult r = run("show Selezion caption\n" + command(c.bytes) + c.end);
        EXPECT_EQ(r.out, "Selezion.caption=\"Selezione\"\n");
        if (c.bytes <= kMaxScriptLine) {
            EXPECT_EQ(r.rc, 0) << c.bytes;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.rc, 2) << c.bytes;
            EXPECT_EQ(r.err, "ERROR line 2: line longer than 1048576 bytes\n");
        }
    }
}

namespace {

// Output that fails as memory running out does once a line is long.
class StarvedBuffer : public std::stringbuf {
protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n > 4096) throw std::bad_alloc();
        return std::stringbuf::xsputn(s, n);
    }
};

}  // namespace

TEST_F(ScriptRunner, RunningOutOfMemoryInAShowEndsTheRunWithAMessage) {
    StarvedBuffer buffer;
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    std::istringstream in("show Selezion caption\nset TestoIn \"" + std::string(10000, 'x') +
                          "\"\nshow TestoIn text\nshow Selezion caption\n");
    std::ostringstream err;
    EXPECT_EQ(runScript(in, out, err), 2);
    EXPECT_EQ(err.str(), "ERROR line 3: out of memory\n");
    // The run ended at the failed show.
    const std::string printed = buffer.str();
    EXPECT_EQ(printed.rfind("Selezion.caption=\"Selezione\"\n", 0), 0u) << printed;
    EXPECT_EQ(printed.find("Selezion.caption", 1), std::string::npos) << printed;
}
