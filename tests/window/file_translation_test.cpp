// "traduzione file" in the window and `quenlor translate`: the same bytes on
// the same text and options; and the ".ASC" file holds either the earlier
// translation or the complete new one (or, after "Annulla", what was
// translated so far), never a prefix left by a failure or a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cancelling_platform.h"
#include "cli/translate_command.h"
#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "translation_vocabulary.h"
#include "vocab/save_file.h"

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::Quenlor;

namespace {

const char* const kVocabulary = quenlor_test::kTranslationVocabulary;
const char* const kFragments = quenlor_test::kTranslationFragments;
const char* const kReversedFragments = quenlor_test::kReversedTranslationFragments;
// A Hunspell dictionary of the tests' own, beside the system's Italian one.
const char* const kStems = QUENLOR_TEST_DATA "/radici";

// Sentences across the lines of a group, punctuation, a misspelt word, a
// reordered phrase, upper case, a long last group of fewer than four lines.
const char* const kText =
    "Buon giorno! Il gatto nero mangia la pasta. La cassa\n"
    "della citt\xE0 \xE8 bella, perch\xE9?\n"
    "Nero gatto e una casa; il gato.\n"
    "\n"
    "LA CASA DI PASTA\r\n"
    "la casa e il gatto nero\r\n"
    "perch\xE9 la citt\xE0\n";

class FileTranslation : public quenlor_test::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        put(path("v.voc"), kVocabulary);
        put(path("v.PRC"), kFragments);
        put(path("v.PRA"), kReversedFragments);
    }

    // The window opens v.voc, takes the options and translates `input`;
    // what it showed is returned.
    std::string window(const std::vector<std::string>& options, const std::string& input,
                       HeadlessPlatform& platform, Quenlor& q) {
        platform.queue(FileAnswer{path("v.voc")});
        EXPECT_TRUE(q.click("aprifile"));
        for (size_t i = 0; i < options.size(); ++i) {
            const std::string& o = options[i];
            auto number = [&](const char* menu, const char* box) {
                q.c(box).setText(options[++i]);
                q.change(box);
                if (!q.c(menu).checked()) q.click(menu);
            };
            auto toggle = [&](const char* menu) { q.click(menu); };
            if (o == "--no-formatted") toggle("fileFor");
            if (o == "--no-filter") toggle("FilTest");
            if (o == "--similar") number("applSom", "Text2");
            if (o == "--permute") number("ApplPerm", "Text3");
            if (o == "--literal") number("TradLett", "Text5");
            if (o == "--sections") toggle("SezTest");
            if (o == "--highlight") toggle("EvidTest");
            if (o == "--notations") toggle("NotGram");
            if (o == "--pronunciation") toggle("inserPron");
            if (o == "--reverse") toggle("verstrad");
            if (o == "--layout") toggle("mantImp");
            if (o == "--mark-unknown") toggle("segnaIgnote");
            if (o == "--similar-words") toggle("somParola");
            if (o == "--stems") toggle("usaRadici");
            if (o == "--stems-dictionary") {
                // The dictionary of the direction the options end in.
                const bool reverse =
                    std::find(options.begin(), options.end(), "--reverse") != options.end();
                const char* box = reverse ? "Text8" : "Text7";
                q.c(box).setText(options[++i]);
                q.change(box);
            }
        }
        platform.queue(FileAnswer{input});
        EXPECT_TRUE(q.click("tradFil"));
        return q.c("TestoTot").text();
    }
    std::string window(const std::vector<std::string>& options, const std::string& input) {
        std::ostringstream out;
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        window(options, input, platform, q);
        // No message but the count of characters kept from a UTF-8 text.
        const std::string said = out.str();
        const size_t box = said.find("msgbox");
        const std::string boxLine =
            box == std::string::npos ? "" : said.substr(box, said.find('\n', box) - box);
        EXPECT_TRUE(boxLine.empty() || boxLine.find("passati come erano") != std::string::npos)
            << said;
        return get(input.substr(0, input.size() - 3) + "ASC");
    }

    // `quenlor translate v.voc OPTIONS INPUT cli.txt`: the file it wrote,
    // and in `summary` the first line of its messages.
    std::string commandLine(std::vector<std::string> args, const std::string& input,
                            std::string* summary = nullptr) {
        args.insert(args.begin(), path("v.voc"));
        args.push_back(input);
        args.push_back(path("cli.txt"));
        std::FILE* err = std::tmpfile();
        const int status = quenlor::cli::runTranslate(args, stdin, stdout, err);
        EXPECT_EQ(status, 0);
        if (summary) {
            char line[512] = {};
            std::rewind(err);
            // The summary line (a line about "perché", which the look-up
            // never finds, comes first).
            while (summary->empty() && std::fgets(line, sizeof line, err))
                if (std::strncmp(line, "words ", 6) == 0) *summary = line;
        }
        std::fclose(err);
        return get(path("cli.txt"));
    }
};

TEST_F(FileTranslation, WindowAndCommandLineWriteTheSameBytes) {
    const std::vector<std::vector<std::string>> settings = {
        {},
        {"--no-formatted", "--no-filter"},
        {"--similar", "1", "--permute", "3"},
        {"--similar", "2.5", "--literal", "2", "--sections", "--notations"},
        {"--highlight", "--pronunciation"},
        {"--reverse", "--pronunciation", "--sections"},
        {"--similar", "4", "--permute", "4", "--literal", "20", "--sections", "--highlight",
         "--notations", "--pronunciation"},
        {"--layout"},
        {"--mark-unknown", "--similar", "1", "--notations"},
        {"--layout", "--mark-unknown", "--pronunciation", "--permute", "3"},
        {"--layout", "--mark-unknown", "--highlight", "--sections", "--no-filter"},
        {"--layout", "--similar", "2", "--literal", "2", "--reverse"},
        {"--similar", "2", "--similar-words", "--permute", "3"},
        {"--stems", "--similar", "1", "--similar-words", "--sections"},
        {"--stems-dictionary", kStems, "--stems", "--pronunciation"},
        {"--reverse", "--stems-dictionary", kStems, "--stems", "--similar", "2"},
    };
    // The text in Windows-1252, and in UTF-8 with a byte-order mark.
    put(path("testo.txt"), kText);
    std::string utf8(quenlor::text::kUtf8Bom);
    for (const char* p = kText; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x80) {
            utf8 += *p;
        } else {
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    // Characters without a Windows-1252 code pass through, as letters.
    utf8 +=
        "Il gatto di \xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE4\xB8\x8A\xF0\x9F\x98\x80 costa 5 \xE2\x82\xAC.\n";
    put(path("utf8.txt"), utf8);
    // Inflected forms, for the stems.
    put(path("forme.txt"), "I gatti neri mangiavano. Le case belle della citt\xE0, gati.\n");
    for (const char* name : {"testo.txt", "utf8.txt", "forme.txt"}) {
        for (const auto& options : settings) {
            std::string shown;
            for (const auto& o : options) shown += o + " ";
            const std::string fromWindow = window(options, path(name));
            EXPECT_FALSE(fromWindow.empty()) << name << " " << shown;
            EXPECT_EQ(fromWindow, commandLine(options, path(name))) << name << " " << shown;
        }
    }
    EXPECT_EQ(get(path("utf8.ASC")).substr(0, 3), quenlor::text::kUtf8Bom);
}

// "parole ignote" after the window's translation lists what `--unknown`
// lists for the same text and options: loading the command's list into the
// window gives the same rows.
TEST_F(FileTranslation, WindowListsTheUnknownWordsOfTheCommandLine) {
    put(path("testo.txt"), kText);
    const std::vector<std::vector<std::string>> settings = {
        {},
        {"--similar", "2", "--permute", "3", "--sections"},
        {"--reverse", "--highlight"},
        {"--layout"},
    };
    for (const auto& options : settings) {
        std::ostringstream out;
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        window(options, path("testo.txt"), platform, q);
        ASSERT_TRUE(q.click("paroleIgnote"));
        const std::vector<std::string> rows = q.c("ListaIgnote").items();
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--unknown", path("ignote.txt")});
        commandLine(args, path("testo.txt"));
        platform.queue(FileAnswer{path("ignote.txt")});
        ASSERT_TRUE(q.click("apriIgnote"));
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(q.c("ListaIgnote").items(), rows) << options.size();
        EXPECT_EQ(out.str().find("msgbox"), std::string::npos) << out.str();
    }
}

// The figures of Etichet are those of the command line's summary, in its
// order, and add up to the words.
TEST_F(FileTranslation, WindowAndCommandLineCountTheSameWords) {
    put(path("testo.txt"), kText);
    auto figures = [](const std::string& text) {
        std::vector<long> n;
        for (size_t at = 0; (at = text.find_first_of("0123456789", at)) != std::string::npos;) {
            size_t end = text.find_first_not_of("0123456789", at);
            n.push_back(std::stol(text.substr(at, end - at)));
            at = end;
        }
        return n;
    };
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--layout"}, {"--similar", "2"}}) {
        std::ostringstream out;
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        window(options, path("testo.txt"), platform, q);
        std::string summary;
        commandLine(options, path("testo.txt"), &summary);
        const std::vector<long> shown = figures(q.c("Etichet").caption());
        ASSERT_EQ(shown.size(), 5u) << q.c("Etichet").caption();
        EXPECT_EQ(shown, figures(summary)) << summary;
        EXPECT_EQ(shown[0], shown[1] + shown[2] + shown[3] + shown[4]) << summary;
        EXPECT_GT(shown[1], 0) << summary;
    }
}

// A text of 1,000 groups and its whole translation.
std::string longText() {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "la casa\r\n";
    return text;
}

TEST_F(FileTranslation, CancelKeepsWhatWasTranslatedAndNamesTheFile) {
    put(path("lungo.txt"), longText());
    const std::string whole = window({}, path("lungo.txt"));
    std::ostringstream out;
    quenlor_test::CancellingPlatform platform(out, 50);
    Quenlor q(platform);
    const std::string shown = window({}, path("lungo.txt"), platform, q);
    const std::string written = get(path("lungo.ASC"));
    EXPECT_EQ(written, shown);
    EXPECT_GT(written.size(), 0u);
    EXPECT_LT(written.size(), whole.size());
    EXPECT_EQ(whole.compare(0, written.size(), written), 0);
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
    EXPECT_NE(out.str().find("Traduzione interrotta: il file " + path("lungo.ASC") +
                             " contiene la traduzione fin qui"),
              std::string::npos)
        << out.str();
}

TEST_F(FileTranslation, ARefusedTextKeepsTheEarlierTranslation) {
    // A NUL byte (found before anything is read) and a line past the
    // reader's limit at the end of a long text (found as it is read).
    const std::string text = longText();
    put(path("nul.txt"), text + std::string("il \0gatto\r\n", 11));
    put(path("lunga.txt"), text + std::string(70000, 'a') + "\r\n");
    for (const char* name : {"nul", "lunga"}) {
        const std::string asc = path(std::string(name) + ".ASC");
        put(asc, "earlier\r\n");
        std::ostringstream out;
        HeadlessPlatform platform(out);
        Quenlor q(platform);
        window({}, path(std::string(name) + ".txt"), platform, q);
        EXPECT_NE(out.str().find("Errore!! il file non è un file di testo: "), std::string::npos)
            << out.str();
        EXPECT_EQ(get(asc), "earlier\r\n") << name;
    }
}

// Kills itself at the progress's `killAt`-th call, as a user's kill -9 would.
class KillingPlatform : public HeadlessPlatform {
public:
    KillingPlatform(std::ostream& out, int killAt) : HeadlessPlatform(out), left_(killAt) {}
    bool progress(const std::string&, int64_t, int64_t) override {
        if (--left_ == 0) ::raise(SIGKILL);
        return false;
    }

private:
    int left_;
};

TEST_F(FileTranslation, AKillKeepsTheEarlierTranslation) {
    put(path("lungo.txt"), longText());
    const std::string whole = window({}, path("lungo.txt"));
    for (bool unnamed : {true, false}) {
        put(path("lungo.ASC"), "earlier\r\n");
        const pid_t child = ::fork();
        if (child == 0) {
            quenlor::vocab::ReplacingWriter::allowUnnamedFiles(unnamed);
            std::ostringstream out;
            KillingPlatform platform(out, 200);
            Quenlor q(platform);
            window({}, path("lungo.txt"), platform, q);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(get(path("lungo.ASC")), "earlier\r\n") << (unnamed ? "unnamed" : "named");
    }
    // The next translation is whole and leaves no scratch file of the killed one.
    EXPECT_EQ(window({}, path("lungo.txt")), whole);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"lungo.ASC", "lungo.txt", "v.PRA", "v.PRC", "v.voc"}));
}

}  // namespace
