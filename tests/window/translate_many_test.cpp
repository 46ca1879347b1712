// `quenlor translate --files`: each file's ".ASC" translation and summary
// the same as those of a run of its own, a failing file passed by; and a
// piped text handed on group by group while the writer is still writing.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/translate_command.h"
#include "scratch_folder.h"
#include "translation_vocabulary.h"

namespace {

// Three texts: Windows-1252 with sentences across lines, UTF-8 with a
// byte-order mark, and one with misspelt and reordered words.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"uno.txt",
     "Buon giorno! Il gatto nero mangia la pasta. La cassa\ndella citt\xE0 \xE8 bella.\n"
     "\nLA CASA DI PASTA\r\nla casa e il gatto nero\r\n"},
    {"due.txt", "\xEF\xBB\xBFla citt\xC3\xA0 \xC3\xA8 bella\nil gato mangia\n"},
    {"tre.txt", "Nero gatto e una casa; il gato.\npasta la mangia\n"},
};

class TranslateMany : public quenlor_test::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        put(path("v.voc"), quenlor_test::kTranslationVocabulary);
        put(path("v.PRC"), quenlor_test::kTranslationFragments);
        put(path("v.PRA"), quenlor_test::kReversedTranslationFragments);
        for (const auto& [name, text] : kTexts) put(path(name), text);
    }

    // The command on `args` after the vocabulary: its exit status, and its
    // messages into `messages`.
    int run(std::vector<std::string> args, std::string& messages) {
        args.insert(args.begin(), path("v.voc"));
        std::FILE* err = std::tmpfile();
        const int status = quenlor::cli::runTranslate(args, stdin, stdout, err);
        std::rewind(err);
        messages.clear();
        for (int c; (c = std::fgetc(err)) != EOF;) messages += static_cast<char>(c);
        std::fclose(err);
        return status;
    }
};

TEST_F(TranslateMany, EachFileAsASeparateRunWouldTranslateIt) {
    const std::vector<std::vector<std::string>> settings = {
        {},
        {"--similar", "2"},
        {"--permute", "3", "--notations", "--sections"},
        {"--pronunciation", "--no-formatted"},
        {"--reverse", "--pronunciation"},
    };
    for (const auto& options : settings) {
        std::string label;
        for (const auto& o : options) label += o + " ";
        // Each text alone, then all of them with --files.
        std::vector<std::string> alone, summaries;
        std::string head;
        for (const auto& [name, text] : kTexts) {
            std::vector<std::string> args = options;
            args.push_back(path(name));
            args.push_back(path(name + ".solo"));
            std::string said;
            ASSERT_EQ(run(args, said), 0) << label << said;
            alone.push_back(get(path(name + ".solo")));
            // What the run says of the vocabulary ("perché", which the
            // look-up never finds) comes before the summary.
            const size_t summary = said.find("words ");
            head = said.substr(0, summary);
            summaries.push_back(path(name) + ": " + said.substr(summary));
        }
        std::vector<std::string> args = options;
        args.push_back("--files");
        for (const auto& [name, text] : kTexts) args.push_back(path(name));
        std::string said;
        ASSERT_EQ(run(args, said), 0) << label << said;
        std::string expected = head;
        for (size_t i = 0; i < kTexts.size(); ++i) {
            const std::string& name = kTexts[i].first;
            EXPECT_EQ(get(path(name.substr(0, name.size() - 3) + "ASC")), alone[i])
                << label << name;
            expected += summaries[i];
        }
        // The vocabulary told of once, one line per file as its own run says
        // it, then the total.
        EXPECT_EQ(said.substr(0, expected.size()), expected) << label;
        EXPECT_EQ(said.find("total (3 files): words "), expected.size()) << said;
    }
}

TEST_F(TranslateMany, AFailingFileIsToldAndTheOthersGoOn) {
    put(path("nul.txt"), std::string("la casa\r\nil \0gatto\r\n", 20));
    put(path("nul.ASC"), "earlier\r\n");
    put(path("gia.ASC"), "la casa\r\n");
    std::string said;
    // A missing file, one that is not text, one whose ".ASC" name is its own.
    EXPECT_EQ(run({"--files", path("uno.txt"), path("assente.txt"), path("nul.txt"),
                   path("gia.ASC"), path("due.txt")},
                  said),
              2);
    std::string first, second;
    ASSERT_EQ(run({path("uno.txt"), path("solo1")}, first), 0);
    ASSERT_EQ(run({path("due.txt"), path("solo2")}, second), 0);
    EXPECT_EQ(get(path("uno.ASC")), get(path("solo1")));
    EXPECT_EQ(get(path("due.ASC")), get(path("solo2")));
    EXPECT_EQ(get(path("nul.ASC")), "earlier\r\n");
    EXPECT_EQ(get(path("gia.ASC")), "la casa\r\n");
    for (const char* told :
         {"assente.txt", "nul.txt - il file", "coincidono", "total (2 of 5 files)"})
        EXPECT_NE(said.find(told), std::string::npos) << told << "\n" << said;
}

// Reads from `fd` until `lines` CR LF line ends have come, waiting at most a
// minute for each piece (only a hang fails).
std::string readLines(int fd, int lines) {
    std::string got;
    auto ends = [&] {
        int n = 0;
        for (size_t at = 0; (at = got.find("\r\n", at)) != std::string::npos; at += 2) ++n;
        return n;
    };
    while (ends() < lines) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) break;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

// The command in a child process reading a pipe: its output, written to
// another pipe, is read while the text is still being written.
class PipedCommand {
public:
    PipedCommand(const std::string& vocabulary, const char* option) {
        EXPECT_EQ(::pipe(in_), 0);
        EXPECT_EQ(::pipe(out_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::dup2(in_[0], 0);
            ::dup2(out_[1], 1);
            for (int fd : {in_[0], in_[1], out_[0], out_[1]}) ::close(fd);
            ::execl(QUENLOR_BINARY, QUENLOR_BINARY, "translate", vocabulary.c_str(), option,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in_[0]);
        ::close(out_[1]);
    }
    void write(const std::string& s) {
        EXPECT_EQ(::write(in_[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    std::string read(int lines) { return readLines(out_[0], lines); }
    // The end of the text: a last group of fewer lines is translated now.
    void endText() {
        if (in_[1] >= 0) ::close(in_[1]);
        in_[1] = -1;
    }
    // Waits for the command: its exit status.
    int end() {
        endText();
        int status = 0;
        EXPECT_EQ(::waitpid(child_, &status, 0), child_);
        ::close(out_[0]);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int in_[2] = {-1, -1}, out_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST_F(TranslateMany, APipedTextIsHandedOnGroupByGroup) {
    // A group of four lines comes back while the text goes on.
    PipedCommand groups(path("v.voc"), "--no-formatted");
    groups.write("il gatto\nla casa\nla pasta\n");
    groups.write("buon giorno\n");
    EXPECT_EQ(groups.read(1), "The cat the house the pasta good morning\r\n");
    groups.write("il gatto nero\n");
    groups.endText();
    EXPECT_EQ(groups.read(1), "The black cat\r\n");
    EXPECT_EQ(groups.end(), 0);
    // With the layout kept, each line comes back as soon as it is written.
    PipedCommand lines(path("v.voc"), "--layout");
    lines.write("Il gatto, la casa.\n");
    EXPECT_EQ(lines.read(1), "The cat, the house.\r\n");
    lines.write("\n");
    EXPECT_EQ(lines.read(1), "\r\n");
    EXPECT_EQ(lines.end(), 0);
}

}  // namespace
