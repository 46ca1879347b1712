#include "cli/translate_many.h"

#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "cli/translate_files.h"
#include "cli/translate_steps.h"
#include "engine/text_groups.h"
#include "engine/translator.h"
#include "text/lines.h"
#include "vocab/store.h"

namespace quenlor::cli {
namespace {

// Translations whose ".ASC" file is being put in place while the next files
// are translated: putting a file in place waits for the disk (its sync),
// which would otherwise cost more than the translation of a short text.
constexpr size_t kInFlight = 8;

// One file on its way: the translation being put in place, or the failure
// to tell; what it counted, told once it is in place.
struct Pending {
    std::string file, failure;
    std::unique_ptr<Output> output;
    std::future<bool> committed;
    engine::WordCounts counts;
    engine::UnknownWords unknown;
    text::Encoding encoding = text::Encoding::Cp1252;
    size_t unmappable = 0;
};

// One text translated into its ".ASC" file, which then goes in place on a
// thread of its own. A failure keeps nothing of what the file counted.
Pending translateOne(const Arguments& a, const std::string& file, CountingSentences& steps) {
    Pending p;
    p.file = file;
    Arguments one = a;
    one.input = file;
    one.output = engine::translationPath(file);
    p.output = std::make_unique<Output>();
    Output& output = *p.output;
    try {
        if (p.failure = sameFileProblem(one, nullptr, nullptr); !p.failure.empty()) return p;
        text::LineReader reader;
        reader.keepForeign(true);
        if (!reader.open(file)) {
            p.failure = text::namingPath(reader.error(), file);
            return p;
        }
        if (!output.open(one.output, nullptr)) {
            p.failure = output.error();
            return p;
        }
        p.failure = translateInput(one, reader, output, steps, false,
                                   translationThreads(one, nullptr, false));
        if (p.failure.empty()) {
            p.counts = steps.takeCounts();
            p.unknown = steps.takeUnknown();
            p.encoding = reader.encoding();
            p.unmappable = reader.unmappable();
            p.committed = std::async(std::launch::async, [&output] { return output.finish(); });
            return p;
        }
    } catch (...) {
        p.failure = currentFailure();
    }
    steps.takeCounts();
    steps.takeUnknown();
    return p;
}

// Waits until the file is in place and tells how it ended; true when it
// was translated.
bool settle(Pending& p, std::FILE* err) {
    if (p.committed.valid()) {
        try {
            if (!p.committed.get()) p.failure = p.output->error();
        } catch (...) {
            p.failure = currentFailure();
        }
    }
    if (!p.failure.empty()) {
        const std::string untouched = p.output ? p.output->untouched() : std::string();
        say(err, p.failure + (untouched.empty() ? "" : " - " + untouched));
        return false;
    }
    summary(p.counts, err, p.file + ": ");
    unmappableWarning(p.unmappable, err);
    return true;
}

// The path as every name of it gives it: absolute, without "." or "..".
std::string sameOutput(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(text::nativePath(path), ec);
    return (ec ? std::filesystem::path(text::nativePath(path)) : full).lexically_normal().string();
}

}  // namespace

int translateMany(const Arguments& a, std::FILE* err) {
    std::deque<Pending> pending;
    try {
        Translation translation;
        if (!prepareTranslator(a, translation, err)) return 2;
        CountingSentences steps(*translation.translator, !a.unknown.empty());
        engine::WordCounts total;
        engine::UnknownWords unknown;
        text::Encoding listEncoding = text::Encoding::Cp1252;
        size_t done = 0;
        // Files are told of in their order, each once it is in place.
        auto settleFirst = [&] {
            Pending p = std::move(pending.front());
            pending.pop_front();
            if (!settle(p, err)) return;
            ++done;
            total += p.counts;
            for (const auto& [word, times] : p.unknown.counts()) unknown.add(word, times);
            if (p.encoding != text::Encoding::Cp1252) listEncoding = text::Encoding::Utf8;
        };
        // The files whose translation goes to each path: a second text that
        // would replace the first one's translation is refused.
        std::map<std::string, std::string> writers;
        for (const std::string& file : a.files) {
            const std::string output = engine::translationPath(file);
            const auto [earlier, first] = writers.try_emplace(sameOutput(output), file);
            if (first) {
                pending.push_back(translateOne(a, file, steps));
            } else {
                Pending p;
                p.file = file;
                p.failure = "il file della traduzione di " + file + " e quello di " +
                            earlier->second + " coincidono: " + output;
                pending.push_back(std::move(p));
            }
            while (pending.size() > kInFlight) settleFirst();
        }
        while (!pending.empty()) settleFirst();
        const size_t failed = a.files.size() - done;
        summary(total, err,
                "total (" + std::to_string(done) +
                    (failed ? " of " + std::to_string(a.files.size()) : std::string()) +
                    (a.files.size() == 1 ? " file): " : " files): "));
        if (!a.unknown.empty()) {
            Output list;
            if (!list.open(a.unknown, nullptr) || !writeUnknown(list, unknown, listEncoding) ||
                !list.finish()) {
                const std::string untouched = list.untouched();
                say(err, list.error() + (untouched.empty() ? "" : " - " + untouched));
                return 2;
            }
        }
        return failed ? 2 : 0;
    } catch (...) {
        // The files on their way are put in place or left as they were
        // before the message.
        for (Pending& p : pending)
            if (p.committed.valid()) p.committed.wait();
        say(err, currentFailure());
        return 2;
    }
}

}  // namespace quenlor::cli
