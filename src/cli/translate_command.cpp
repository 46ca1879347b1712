#include "cli/translate_command.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <thread>

#include "cli/translate_arguments.h"
#include "cli/translate_files.h"
#include "cli/translate_many.h"
#include "cli/translate_steps.h"
#include "engine/entry_check.h"
#include "engine/file_translation.h"
#include "engine/parallel_translation.h"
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

const std::string kPrefix = "quenlor translate: ";

}  // namespace

void say(std::FILE* err, const std::string& text) {
    std::fputs((kPrefix + text::toUtf8(text) + "\n").c_str(), err);
}

std::string vocabularyProblem(const vocab::LoadResult& r, const std::string& path) {
    using Status = vocab::LoadResult::Status;
    std::string why = r.error;
    if (r.status == Status::NotText)
        why = text::fromUtf8("il file non è un vocabolario: contiene caratteri che non sono testo");
    if (r.status == Status::LineTooLong)
        why = text::fromUtf8("il file non è un vocabolario: una riga supera ") +
              std::to_string(vocab::kMaxEntryLength) + " caratteri";
    if (r.status == Status::TooLarge) why = text::fromUtf8("i vocaboli occuperebbero più di 4 GiB");
    if (r.status == Status::Unrepresentable)
        why = vocab::unrepresentableLine(static_cast<size_t>(r.count));
    return text::namingPath(why, path);
}

bool loadTable(const Arguments& a, vocab::Store& table, std::FILE* err) {
    // Unlike the window, which lists its pages, the command takes every entry.
    const vocab::LoadResult r =
        vocab::loadVocabulary(a.vocabulary, table, std::numeric_limits<int32_t>::max());
    if (r.status != vocab::LoadResult::Status::Ok) {
        say(err, vocabularyProblem(r, a.vocabulary));
        return false;
    }
    std::mt19937 rng(1);
    if (a.fixVocabulary) {
        const engine::FormattedEntries done = engine::formatEntries(table, false, r.encoding);
        if (!done.stored) say(err, text::describeError(ENOMEM, a.vocabulary));
        if (!done.inOrder) table.quicksort(1, table.count(), rng);
    }
    if (a.options.inverted) {
        table.transformAll(vocab::swapSides);
        table.quicksort(1, table.count(), rng);
    }
    // Entries no line can reach, in the table as the translation uses it;
    // their lines in the file are known while it stands as read.
    const bool asRead = !a.fixVocabulary && !a.options.inverted;
    if (const std::string unfindable =
            engine::unfindableText(engine::findUnfindable(table), table, asRead);
        !unfindable.empty())
        say(err, "attenzione: " + unfindable +
                     (a.fixVocabulary ? "" : " (--fix-vocabulary li corregge in memoria)") + ": " +
                     a.vocabulary);
    return true;
}

bool loadFragments(const Arguments& a, engine::Translator& translator, std::FILE* err) {
    const std::string path = pronunciation::fragmentFilePath(a.vocabulary, a.options.inverted);
    std::vector<std::string> lines;
    std::string error;
    if (!vocab::loadLines(path, lines, error)) {
        say(err, text::namingPath(error, path));
        return false;
    }
    translator.setFragments(std::move(lines));
    return true;
}

std::string translateInput(const Arguments& a, text::LineReader& reader, Output& out,
                           CountingSentences& steps, bool live, int threads) {
    LiveSink sink(out, live);
    const engine::FileLayout layout{a.options.formatted, a.options.pronunciation,
                                    a.options.keepLayout};
    engine::FileTranslationEnd end;
    if (threads <= 1) {
        end = engine::translateText(reader, sink, steps, layout);
    } else {
        // Each worker has a translator of its own, copied once the key index
        // is built, so that they share it.
        engine::Translator& translator = steps.translator();
        translator.prepareIndex();
        std::vector<std::unique_ptr<engine::Translator>> copies;
        std::vector<std::unique_ptr<CountingSentences>> counters;
        std::vector<engine::SentenceTranslator*> workers{&steps};
        for (int t = 1; t < threads; ++t) {
            copies.push_back(std::make_unique<engine::Translator>(translator));
            counters.push_back(
                std::make_unique<CountingSentences>(*copies.back(), steps.collects()));
            workers.push_back(counters.back().get());
        }
        end = engine::translateTextInParallel(reader, sink, workers, layout);
        for (const auto& c : counters) steps.add(*c);
    }
    using Kind = engine::FileTranslationEnd::Kind;
    switch (end.kind) {
        case Kind::Done:
        case Kind::Cancelled:
            break;
        case Kind::Refused:
            return engine::refusal(end.refused, shownInput(a.input));
        case Kind::ReadFailed:
            return text::namingPath(reader.error(), shownInput(a.input));
        case Kind::WriteFailed:
            return out.error();
    }
    return {};
}

namespace {

// The cores this process may run on (a taskset or a container may allow
// fewer than the machine has).
long availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int translationThreads(const Arguments& a, std::FILE* in, bool live) {
    if (live || a.options.stems) return 1;
    if (a.threads > 0) return a.threads;
    struct stat st {};
    const bool sized = a.input == "-" ? in && ::fstat(fileno(in), &st) == 0
                                      : ::stat(text::nativePath(a.input).c_str(), &st) == 0;
    if (!sized || !S_ISREG(st.st_mode)) return 1;
    return static_cast<int>(std::clamp<long>(
        st.st_size / kBytesPerThread, 1, std::min<long>(availableCores(), kMostAutomaticThreads)));
}

bool writeUnknown(Output& list, const engine::UnknownWords& unknown, text::Encoding encoding) {
    const auto sorted = unknown.ranked(engine::UnknownWords::Ties::bytes);
    list.setEncoding(encoding == text::Encoding::Cp1252 ? encoding : text::Encoding::Utf8);
    for (const auto& [word, times] : sorted)
        if (!list.write(word + "\t" + std::to_string(times))) return false;
    return true;
}

void summary(const engine::WordCounts& c, std::FILE* err, const std::string& prefix) {
    std::fputs((text::toUtf8(prefix) + engine::summaryLine(c) + "\n").c_str(), err);
}

void unmappableWarning(size_t kept, std::FILE* err) {
    if (kept)
        say(err, "attenzione: " + std::to_string(kept) +
                     text::fromUtf8(kept == 1 ? " carattere del testo non ha un codice "
                                                "Windows-1252: è passato com'era"
                                              : " caratteri del testo non hanno un codice "
                                                "Windows-1252: sono passati come erano"));
}

std::string currentFailure() {
    try {
        throw;
    } catch (const pronunciation::TranscriptionTooLong& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return text::describeError(ENOMEM);
    } catch (const std::length_error&) {
        return text::describeError(ENOMEM);
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool prepareTranslator(const Arguments& a, Translation& t, std::FILE* err) {
    if (!loadTable(a, t.table, err)) return false;
    t.translator = std::make_unique<engine::Translator>(t.table, a.options);
    if (a.options.pronunciation && !loadFragments(a, *t.translator, err)) return false;
    if (a.options.stems) {
        std::string problem;
        t.stemmer = engine::HunspellStemmer::open(a.stemsDictionary, problem);
        if (!t.stemmer) {
            say(err, text::fromUtf8("il dizionario delle radici non si può usare: ") + problem);
            return false;
        }
        t.translator->setStemmer(t.stemmer.get());
    }
    return true;
}

namespace {

// Whether the text comes from a pipe or a terminal, and goes to a stream:
// then each group is handed on as soon as it is translated, so that the
// command works inside a live pipeline. A regular file is read whole first.
bool liveInput(const Arguments& a, std::FILE* in, const Output& out) {
    struct stat st {};
    return a.input == "-" && out.streamed() && fileno(in) >= 0 && ::fstat(fileno(in), &st) == 0 &&
           !S_ISREG(st.st_mode);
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
        Translation translation;
        if (!prepareTranslator(a, translation, err)) return 2;

        text::LineReader reader;
        reader.keepForeign(true);
        if (a.input == "-") {
            reader.attach(in);
        } else if (!reader.open(a.input)) {
            say(err, text::namingPath(reader.error(), a.input));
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
        CountingSentences steps(*translation.translator, !a.unknown.empty());
        const bool live = liveInput(a, in, output);
        failure = translateInput(a, reader, output, steps, live, translationThreads(a, in, live));
        if (failure.empty() && !a.unknown.empty() &&
            !writeUnknown(list, steps.unknown(), reader.encoding()))
            failure = list.error();
        else if (failure.empty() && !output.finish())
            failure = output.error();
        else if (failure.empty() && !a.unknown.empty() && !list.finish())
            failure = list.error();
        if (!failure.empty()) say(err, failure + untouched());
        summary(steps.counts(), err);
        unmappableWarning(reader.unmappable(), err);
        return failure.empty() ? 0 : 2;
    } catch (...) {
        failure = currentFailure();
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
    return parsed->files.empty() ? translateFiles(*parsed, in, out, err)
                                 : translateMany(*parsed, err);
}

}  // namespace quenlor::cli
