#include "cli/translate_command.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>

#include "cli/translate_arguments.h"
#include "cli/translate_files.h"
#include "engine/file_translation.h"
#include "engine/stems.h"
#include "engine/translator.h"
#include "engine/unknown_words.h"
#include "engine/word_counts.h"
#include "pronunciation/fragment_file.h"
#include "pronunciation/transcription.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/entry.h"
#include "vocab/quicksort.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::cli {
namespace {

constexpr int32_t kMaxEntries = 500000;  // as the window opens
const std::string kPrefix = "quenlor translate: ";

// A message (Windows-1252) on standard error, in UTF-8.
void say(std::FILE* err, const std::string& text) {
    std::fputs((kPrefix + text::toUtf8(text) + "\n").c_str(), err);
}

// "DESCRIPTION: PATH": a description of the file layer may name the path
// already.
std::string naming(const std::string& error, const std::string& path) {
    const std::string named = ": " + path;
    const bool names = error.size() >= named.size() &&
                       error.compare(error.size() - named.size(), named.size(), named) == 0;
    return names ? error : error + named;
}

// The vocabulary table (slot 0 unused) in the direction asked for.
bool loadTable(const Arguments& a, vocab::Store& table, std::FILE* err) {
    const vocab::LoadResult r = vocab::loadVocabulary(a.vocabulary, table, kMaxEntries);
    using Status = vocab::LoadResult::Status;
    if (r.status != Status::Ok) {
        std::string why = r.error;
        if (r.status == Status::NotText)
            why = text::fromUtf8(
                "il file non è un vocabolario: contiene caratteri che non sono testo");
        if (r.status == Status::LineTooLong)
            why = text::fromUtf8("il file non è un vocabolario: una riga supera ") +
                  std::to_string(vocab::kMaxEntryLength) + " caratteri";
        if (r.status == Status::TooLarge)
            why = text::fromUtf8("i vocaboli occuperebbero più di 4 GiB");
        if (r.status == Status::Unrepresentable)
            why = vocab::unrepresentableLine(static_cast<size_t>(r.count));
        say(err, naming(why, a.vocabulary));
        return false;
    }
    if (r.linesLeft)
        say(err, "attenzione: il vocabolario supera " + std::to_string(kMaxEntries) +
                     " vocaboli, sono usati i primi: " + a.vocabulary);
    if (a.options.inverted) {
        table.transformAll(vocab::swapSides);
        std::mt19937 rng(1);
        table.quicksort(1, table.count(), rng);
    }
    return true;
}

// The fragments of the direction's pronunciation file.
bool loadFragments(const Arguments& a, engine::Translator& translator, std::FILE* err) {
    const std::string path = pronunciation::fragmentFilePath(a.vocabulary, a.options.inverted);
    std::vector<std::string> lines;
    std::string error;
    if (!vocab::loadLines(path, lines, error)) {
        say(err, naming(error, path));
        return false;
    }
    translator.setFragments(std::move(lines));
    return true;
}

// The translator's step for each sentence or run, counting its words and
// collecting the untranslated ones (when a list of them is asked for).
class CountingSentences : public engine::TranslatorSentences {
public:
    CountingSentences(engine::Translator& t, bool collect)
        : TranslatorSentences(t), collect_(collect) {}

    const engine::WordCounts& counts() const { return counts_; }
    const engine::UnknownWords& unknown() const { return unknown_; }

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

// The whole text; the failure when the text is refused or a file fails,
// empty when none.
std::string translateInput(const Arguments& a, text::LineReader& reader, Output& out,
                           CountingSentences& steps) {
    engine::WriterSink<Output> sink(out);
    const engine::FileTranslationEnd end = engine::translateText(
        reader, sink, steps, {a.options.formatted, a.options.pronunciation, a.options.keepLayout});
    using Kind = engine::FileTranslationEnd::Kind;
    switch (end.kind) {
        case Kind::Done:
        case Kind::Cancelled:
            break;
        case Kind::Refused:
            return engine::refusal(end.refused, shownInput(a.input));
        case Kind::ReadFailed:
            return naming(reader.error(), shownInput(a.input));
        case Kind::WriteFailed:
            return out.error();
    }
    return {};
}

// The untranslated words, most frequent first, in the text's encoding
// (without a byte-order mark).
bool writeUnknown(Output& list, const engine::UnknownWords& unknown, text::Encoding encoding) {
    const auto sorted = unknown.ranked(engine::UnknownWords::Ties::bytes);
    list.setEncoding(encoding == text::Encoding::Cp1252 ? encoding : text::Encoding::Utf8);
    for (const auto& [word, times] : sorted)
        if (!list.write(word + "\t" + std::to_string(times))) return false;
    return true;
}

void summary(const engine::WordCounts& c, const text::LineReader& reader, std::FILE* err) {
    std::fputs((engine::summaryLine(c) + "\n").c_str(), err);
    if (const size_t kept = reader.unmappable())
        say(err, "attenzione: " + std::to_string(kept) +
                     text::fromUtf8(kept == 1 ? " carattere del testo non ha un codice "
                                                "Windows-1252: è passato com'era"
                                              : " caratteri del testo non hanno un codice "
                                                "Windows-1252: sono passati come erano"));
}

// The command once its arguments are read; what the window's commands catch
// ends it with a message, and the named files stay as they were.
int translateFiles(const Arguments& a, std::FILE* in, std::FILE* out, std::FILE* err) {
    // Nothing stands under a file's name before the end: the translation and
    // the list are put in place once both are written, the translation first.
    Output output, list;
    auto untouched = [&] {
        std::string said;
        for (const Output* o : {&output, &list})
            if (const std::string u = o->untouched(); !u.empty())
                said += (said.empty() ? " - " : "; ") + u;
        return said;
    };
    std::string failure;
    try {
        if (const std::string same = sameFileProblem(a, in, out); !same.empty()) {
            say(err, same);
            return 2;
        }
        vocab::Store table;
        if (!loadTable(a, table, err)) return 2;
        engine::Translator translator(table, a.options);
        if (a.options.pronunciation && !loadFragments(a, translator, err)) return 2;
        std::unique_ptr<engine::HunspellStemmer> stemmer;
        if (a.options.stems) {
            std::string problem;
            stemmer = engine::HunspellStemmer::open(a.stemsDictionary, problem);
            if (!stemmer) {
                say(err, text::fromUtf8("il dizionario delle radici non si può usare: ") + problem);
                return 2;
            }
            translator.setStemmer(stemmer.get());
        }

        text::LineReader reader;
        reader.keepForeign(true);
        if (a.input == "-") {
            reader.attach(in);
        } else if (!reader.open(a.input)) {
            say(err, naming(reader.error(), a.input));
            return 2;
        }
        if (!output.open(a.output, out)) {
            say(err, output.error());
            return 2;
        }
        if (!a.unknown.empty() && !list.open(a.unknown, nullptr)) {
            say(err, list.error());
            return 2;
        }
        CountingSentences steps(translator, !a.unknown.empty());
        failure = translateInput(a, reader, output, steps);
        if (failure.empty() && !a.unknown.empty() &&
            !writeUnknown(list, steps.unknown(), reader.encoding()))
            failure = list.error();
        else if (failure.empty() && !output.finish())
            failure = output.error();
        else if (failure.empty() && !a.unknown.empty() && !list.finish())
            failure = list.error();
        if (!failure.empty()) say(err, failure + untouched());
        summary(steps.counts(), reader, err);
        return failure.empty() ? 0 : 2;
    } catch (const pronunciation::TranscriptionTooLong& e) {
        failure = e.what();
    } catch (const std::bad_alloc&) {
        failure = text::describeError(ENOMEM);
    } catch (const std::length_error&) {
        failure = text::describeError(ENOMEM);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    say(err, failure + untouched());
    return 2;
}

}  // namespace

int runTranslate(const std::vector<std::string>& rawArgs, std::FILE* in, std::FILE* out,
                 std::FILE* err) {
    // Arguments come in UTF-8; texts and paths are held in Windows-1252.
    std::vector<std::string> args;
    for (const auto& a : rawArgs) args.push_back(text::fromUtf8(a));
    std::string problem;
    const auto parsed = parseArguments(args, problem);
    if (!parsed) {
        say(err, problem);
        say(err, "per l'uso: quenlor translate --help");
        return 1;
    }
    if (parsed->help) {
        std::fputs(kHelp, out);
        return 0;
    }
    return translateFiles(*parsed, in, out, err);
}

}  // namespace quenlor::cli
