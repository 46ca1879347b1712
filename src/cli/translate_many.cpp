#include "cli/translate_many.h"

#include <map>
#include <string>

#include "cli/translate_files.h"
#include "cli/translate_steps.h"
#include "engine/text_groups.h"
#include "engine/translator.h"
#include "text/lines.h"
#include "vocab/store.h"

namespace quenlor::cli {
namespace {

// What one file gave: its counts and untranslated words, and its encoding.
struct FileResult {
    Counts counts;
    std::map<std::string, long> unknown;
    text::Encoding encoding = text::Encoding::Cp1252;
};

// One text into its ".ASC" file, told on `err` as it ends; false when it
// failed (what it had counted is dropped, and its ".ASC" file stays as it was).
bool translateOne(const Arguments& a, const std::string& file, CountingSentences& steps,
                  std::FILE* err, FileResult& result) {
    Arguments one = a;
    one.input = file;
    one.output = engine::translationPath(file);
    Output output;
    std::string failure;
    try {
        if (const std::string same = sameFileProblem(one, nullptr, nullptr); !same.empty()) {
            say(err, same);
            return false;
        }
        text::LineReader reader;
        if (!reader.open(file)) {
            say(err, naming(reader.error(), file));
            return false;
        }
        if (!output.open(one.output, nullptr)) {
            say(err, output.error());
            return false;
        }
        failure = translateInput(one, reader, output, steps, false);
        if (failure.empty() && !output.finish()) failure = output.error();
        if (failure.empty()) {
            result = {steps.takeCounts(), steps.takeUnknown(), reader.encoding()};
            summary(result.counts, err, file + ": ");
            unmappableWarning(reader, err);
            return true;
        }
    } catch (...) {
        failure = currentFailure();
    }
    const std::string untouched = output.untouched();
    say(err, failure + (untouched.empty() ? "" : " - " + untouched));
    steps.takeCounts();
    steps.takeUnknown();
    return false;
}

}  // namespace

int translateMany(const Arguments& a, std::FILE* err) {
    try {
        vocab::Store table;
        if (!loadTable(a, table, err)) return 2;
        engine::Translator translator(table, a.options);
        if (a.options.pronunciation && !loadFragments(a, translator, err)) return 2;
        CountingSentences steps(translator, !a.unknown.empty());
        Counts total;
        std::map<std::string, long> unknown;
        text::Encoding listEncoding = text::Encoding::Cp1252;
        size_t done = 0;
        for (const std::string& file : a.files) {
            FileResult r;
            if (!translateOne(a, file, steps, err, r)) continue;
            ++done;
            total += r.counts;
            for (const auto& [word, times] : r.unknown) unknown[word] += times;
            if (r.encoding != text::Encoding::Cp1252) listEncoding = text::Encoding::Utf8;
        }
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
        say(err, currentFailure());
        return 2;
    }
}

}  // namespace quenlor::cli
