#pragma once
// The steps of `quenlor translate` that the one-text command and --files
// share: the vocabulary and its fragments loaded, each sentence translated
// and counted, the summary and the list of untranslated words.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cli/translate_arguments.h"
#include "cli/translate_files.h"
#include "engine/file_translation.h"
#include "engine/stems.h"
#include "engine/translator.h"
#include "engine/unknown_words.h"
#include "engine/word_counts.h"
#include "text/encoding.h"
#include "text/lines.h"
#include "vocab/store.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::cli {

// A message (Windows-1252) on standard error, in UTF-8, after the command's name.
void say(std::FILE* err, const std::string& text);

// Why the vocabulary `r` was read from (`path`) cannot be used, naming it.
std::string vocabularyProblem(const vocab::LoadResult& r, const std::string& path);

// The vocabulary table (slot 0 unused) in the direction asked for, formatted
// first with --fix-vocabulary; the entries no line can reach are told on
// `err`. False, said on `err`, when the file cannot be read.
bool loadTable(const Arguments& a, vocab::Store& table, std::FILE* err);

// The fragments of the direction's pronunciation file.
bool loadFragments(const Arguments& a, engine::Translator& translator, std::FILE* err);

// The vocabulary and what translates with it: made once, never moved (the
// translator holds the table, and the stemmer).
struct Translation {
    vocab::Store table;
    std::unique_ptr<engine::HunspellStemmer> stemmer;
    std::unique_ptr<engine::Translator> translator;
};
// The table (loadTable), the fragments with --pronunciation and the stems'
// dictionary with --stems; false, said on `err`, when one cannot be had.
bool prepareTranslator(const Arguments& a, Translation& t, std::FILE* err);

// The translator's step for each sentence or run, counting its words and
// collecting the untranslated ones (when a list of them is asked for).
class CountingSentences : public engine::TranslatorSentences {
public:
    CountingSentences(engine::Translator& t, bool collect)
        : TranslatorSentences(t), collect_(collect) {}

    bool collects() const { return collect_; }
    const engine::WordCounts& counts() const { return counts_; }
    const engine::UnknownWords& unknown() const { return unknown_; }
    // What the texts so far gave, handed over; counting starts again.
    engine::WordCounts takeCounts() { return std::exchange(counts_, {}); }
    engine::UnknownWords takeUnknown() { return std::exchange(unknown_, {}); }
    // What another's texts gave (a worker thread's), added to these.
    void add(const CountingSentences& other) {
        counts_ += other.counts_;
        for (const auto& [word, times] : other.unknown_.counts()) unknown_.add(word, times);
    }

protected:
    void looked(const engine::Translator::Normalised& n, const engine::Translation& t) override {
        counts_ += engine::countLine(n.line, t.working, t.guesses, collect_ ? collector_ : nullptr);
    }

private:
    bool collect_;
    engine::WordCounts counts_;
    engine::UnknownWords unknown_;
    std::function<void(std::string_view)> collector_ = [this](std::string_view w) {
        unknown_.count(w);
    };
};

// Lines into an Output; when `live`, each group is flushed as soon as it is
// written.
class LiveSink final : public engine::LineSink {
public:
    LiveSink(Output& out, bool live) : out_(out), live_(live) {}
    void setEncoding(text::Encoding encoding) override { out_.setEncoding(encoding); }
    bool write(std::string_view line) override { return out_.write(line); }
    bool groupDone() override { return !live_ || out_.flush(); }

private:
    Output& out_;
    bool live_;
};

// The whole text of `reader` into `out` (a.input names it in messages); the
// failure when the text is refused or a file fails, empty when none. With
// more than one thread, the others translate with copies of the steps'
// translator, and what they counted is added to `steps`.
std::string translateInput(const Arguments& a, text::LineReader& reader, Output& out,
                           CountingSentences& steps, bool live, int threads = 1);

// The threads a text is translated on: --threads when given, otherwise one
// for each kBytesPerThread bytes of a regular file, up to the machine's
// cores and kMostAutomaticThreads; one for a live pipeline (each group goes
// out as soon as it is translated) and with --stems (one dictionary serves
// one thread).
constexpr long kBytesPerThread = 64 << 10;
constexpr int kMostAutomaticThreads = 8;
int translationThreads(const Arguments& a, std::FILE* in, bool live);

// The untranslated words, most frequent first, in the text's encoding
// (without a byte-order mark).
bool writeUnknown(Output& list, const engine::UnknownWords& unknown, text::Encoding encoding);

// Inside a catch block: what the failure caught says (Windows-1252), as the
// window's commands say it (out of memory, a transcription too long, ...).
std::string currentFailure();

// The summary line (`prefix` Windows-1252, before it), and the warning of
// the `kept` characters of a UTF-8 text that Windows-1252 has not, which
// passed as they were (none: nothing).
void summary(const engine::WordCounts& c, std::FILE* err, const std::string& prefix = {});
void unmappableWarning(size_t kept, std::FILE* err);

}  // namespace quenlor::cli
