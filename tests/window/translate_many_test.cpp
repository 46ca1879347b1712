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

TEST_F(TranslateMany, APipedTextIsHandedOnGroupByGroup) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        const std::string voc = path("v.voc");
        ::execl(QUENLOR_BINARY, QUENLOR_BINARY, "translate", voc.c_str(), "--no-formatted",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    auto write = [&](const std::string& s) {
        ASSERT_EQ(::write(in[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
    };
    // The first group of four lines comes back while the text goes on.
    write("il gatto\nla casa\nla pasta\n");
    write("buon giorno\n");
    EXPECT_EQ(readLines(out[0], 1), "The cat the house the pasta good morning\r\n");
    write("il gatto nero\n");
    ::close(in[1]);
    EXPECT_EQ(readLines(out[0], 1), "The black cat\r\n");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::close(out[0]);
}

}  // namespace
