#pragma once
// Generated data of realistic shape for the benchmarks: vocabularies of
// Italian-like entries and texts that use them.
#include <cstdint>
#include <string>
#include <vector>

namespace quenlor::bench {

// `count` distinct entries "lemma=translation", 1 to 6 words a lemma, lines of
// 10 to 60 characters, some with a notation such as "(sm)"; sorted in the
// vocabulary ordering.
std::vector<std::string> generateVocabulary(int32_t count, uint32_t seed = 1);

// `lines` lines of 5 to 25 words; about half of the words are lemmas of
// one-word entries of `vocabulary`, and some runs of 2 to 4 words are lemmas
// of phrase entries.
std::vector<std::string> generateText(const std::vector<std::string>& vocabulary, int lines,
                                      uint32_t seed = 2);

// Writes lines with CR LF into a fresh scratch folder; returns the path.
std::string writeScratchFile(const std::string& name, const std::vector<std::string>& lines);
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
