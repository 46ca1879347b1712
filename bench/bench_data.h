#pragma once
// Generated data of realistic shape for the benchmarks: vocabularies of
// Italian-like entries and texts that use them.
#include <cstdint>
#include <string>
#include <vector>

namespace quenlor::bench {

// QUENLOR_BENCH_SMOKE=1 in the environment makes every benchmark run on small
// data, as a quick check that it runs to the end (CI does this); its figures
// then mean nothing.
bool smokeRun();
// `full`, or `small` in a smoke run.
int32_t sized(int32_t full, int32_t small);

// `count` distinct entries "lemma=translation", 1 to 6 words a lemma, lines of
// 10 to 60 characters, some with a notation such as "(sm)"; sorted in the
// vocabulary ordering.
std::vector<std::string> generateVocabulary(int32_t count, uint32_t seed = 1);

// `lines` lines of 5 to 25 words; about half of the words are lemmas of
// one-word entries of `vocabulary`, and some runs of 2 to 4 words are lemmas
// of phrase entries.
std::vector<std::string> generateText(const std::vector<std::string>& vocabulary, int lines,
                                      uint32_t seed = 2);

// Prose of about `words` words in lines of at most 75 characters, with
// paragraphs between blank lines: sentences of 4 to 30 words with commas,
// full stops, some questions, a capital first word. Words come with the
// frequencies of a real text (Zipf's law): first sixty Italian function words
// (il, di, che, ...), then one-word lemmas of `vocabulary` mixed with one
// word in five that it does not hold (names, rarer words); now and then the
// lemma of a phrase entry. The vocabulary should start from
// withFunctionWords.
std::vector<std::string> generateProse(const std::vector<std::string>& vocabulary, long words,
                                       uint32_t seed = 3);
// `vocabulary` with the sixty function words of generateProse and their
// English translations added (replacing the entries of the same lemmas),
// sorted in the vocabulary ordering.
std::vector<std::string> withFunctionWords(std::vector<std::string> vocabulary);

// Writes lines with CR LF into the scratch folder; returns the path.
std::string writeScratchFile(const std::string& name, const std::vector<std::string>& lines);
// A folder of this process in the temporary folder, made at the first call
// and removed with all it holds when the program ends.
std::string scratchFolder();

// Peak resident memory of this process, in bytes.
long peakResidentBytes();

}  // namespace quenlor::bench

#include <optional>

#include "shell/platform.h"

namespace quenlor::bench {

// Answers every file dialog with `nextFile`, every message box with its first
// button (Yes or OK), every input box with an empty text; prints nothing.
class QuietPlatform : public shell::Platform {
public:
    std::string nextFile;
    shell::MsgAnswer messageBox(const std::string&, shell::MsgButtons b, shell::MsgIcon,
                                const std::string&) override {
        return b == shell::MsgButtons::Ok ? shell::MsgAnswer::Ok : shell::MsgAnswer::Yes;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         std::optional<shell::ScreenPos>) override {
        return {};
    }
    std::optional<std::string> fileDialog(shell::FileDialogKind, const std::string&,
                                          const std::string&) override {
        return nextFile;
    }
    std::optional<shell::PrinterSetup> printerDialog(const shell::PrinterSetup& s) override {
        return s;
    }
    std::optional<shell::FontSpec> fontDialog(const shell::FontSpec& f) override { return f; }
    void printJob(const shell::PrinterSetup&, const shell::FontSpec&,
                  const std::vector<std::string>&) override {}
    bool launch(const std::string&, const std::vector<std::string>&, std::string&) override {
        return true;
    }
};

}  // namespace quenlor::bench
