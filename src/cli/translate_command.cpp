#include "cli/translate_command.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <random>

#include "engine/normalise.h"
#include "engine/settings.h"
#include "engine/text_groups.h"
#include "engine/translator.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/entry.h"
#include "vocab/quicksort.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::cli {
namespace {

constexpr int32_t kMaxEntries = 500000;  // as the window opens
const std::string kPronRule(79, '-');

const char* const kHelp =
    "Usage: quenlor translate VOCABULARY [OPTIONS] [INPUT [OUTPUT]]\n"
    "\n"
    "Translates INPUT (standard input when absent or \"-\") into OUTPUT (standard\n"
    "output when absent or \"-\") with the vocabulary VOCABULARY.voc, exactly as the\n"
    "window's \"traduzione file\" does: groups of four lines, one translated line\n"
    "per sentence. The text may be Windows-1252 or UTF-8 (with or without a\n"
    "byte-order mark); the translation is written in the same encoding.\n"
    "\n"
    "Options (the switches of the translation menus, with the window's defaults):\n"
    "  --formatted, --no-formatted   \"file testo formattato\": cut sentences at full\n"
    "                                stops (default on)\n"
    "  --filter, --no-filter         \"filtro:  frasi / testo\" (default on)\n"
    "  --similar N                   \"applica somiglianze\" with the largest edit\n"
    "                                distance N (the window's Text2)\n"
    "  --permute N                   \"applica permutazioni\": reorder runs of up to N\n"
    "                                words (Text3)\n"
    "  --literal N                   \"traduzione letterale\": runs of at most N words\n"
    "                                (Text5)\n"
    "  --sections                    \"seziona testo tradotto\": \"| \" after each\n"
    "                                translation\n"
    "  --highlight                   \"evidenzia testo tradotto\": translations stay\n"
    "                                in upper case\n"
    "  --notations                   \"vocaboli con notazioni\"\n"
    "  --pronunciation               \"inserimento pronuncia\": after each line, a rule\n"
    "                                of hyphens, the transcription (VOCABULARY.PRC, or\n"
    "                                .PRA with --reverse) and a line with one blank\n"
    "  --reverse                     \"verso traduzione\": translate towards Italian\n"
    "  --unknown FILE                write the words left untranslated to FILE, one\n"
    "                                a line with its count, most frequent first\n"
    "  --help                        show this text\n"
    "\n"
    "A summary (words, translated, similarity guesses, untranslated) goes to\n"
    "standard error. Exit status: 0 done, 1 bad usage, 2 a file that cannot be\n"
    "read or written.\n";

struct Arguments {
    std::string vocabulary, input = "-", output = "-", unknown;
    engine::TranslationOptions options;
    bool help = false;
};

struct Counts {
    long words = 0, translated = 0, similar = 0, untranslated = 0;
};

void say(std::FILE* err, const std::string& text) {
    std::fputs(text.c_str(), err);
}

// "quenlor translate: PATH: ERROR", where ERROR (Windows-1252) may already
// end by naming the path, as the file layer's messages do.
void sayFailure(std::FILE* err, const std::string& path, const std::string& error) {
    const std::string named = ": " + path;
    const bool names = error.size() >= named.size() &&
                       error.compare(error.size() - named.size(), named.size(), named) == 0;
    say(err, "quenlor translate: " + (names ? std::string() : text::toUtf8(path) + ": ") +
                 text::toUtf8(error) + "\n");
}

// A number as the window's boxes read it; false when the text is none.
bool number(const std::string& text, double& value) {
    if (text.empty() || text.find_first_of("0123456789") == std::string::npos) return false;
    value = engine::numericValue(text);
    return true;
}

// The arguments, or a message saying what is wrong with them.
std::optional<Arguments> parse(const std::vector<std::string>& args, std::string& problem) {
    Arguments a;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](double& target) {
            if (i + 1 >= args.size() || !number(args[i + 1], target)) {
                problem = arg + " needs a number";
                return false;
            }
            ++i;
            return true;
        };
        auto& o = a.options;
        if (arg == "--help" || arg == "-h")
            a.help = true;
        else if (arg == "--formatted")
            o.formatted = true;
        else if (arg == "--no-formatted")
            o.formatted = false;
        else if (arg == "--filter")
            o.filter = true;
        else if (arg == "--no-filter")
            o.filter = false;
        else if (arg == "--similar") {
            if (!value(o.similarityLimit)) return std::nullopt;
            o.similarity = true;
        } else if (arg == "--permute") {
            if (!value(o.permutationLimit)) return std::nullopt;
            o.permutations = true;
        } else if (arg == "--literal") {
            if (!value(o.literalLimit)) return std::nullopt;
            o.literal = true;
        } else if (arg == "--sections")
            o.sections = true;
        else if (arg == "--highlight")
            o.highlight = true;
        else if (arg == "--notations")
            o.notations = true;
        else if (arg == "--pronunciation")
            o.pronunciation = true;
        else if (arg == "--reverse")
            o.inverted = true;
        else if (arg == "--unknown") {
            if (i + 1 >= args.size()) {
                problem = "--unknown needs a file name";
                return std::nullopt;
            }
            a.unknown = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (a.help) return a;
    if (files.empty()) {
        problem = "no vocabulary named";
        return std::nullopt;
    }
    if (files.size() > 3) {
        problem = "too many files: " + files[3];
        return std::nullopt;
    }
    a.vocabulary = files[0];
    if (files.size() > 1) a.input = files[1];
    if (files.size() > 2) a.output = files[2];
    return a;
}

// The vocabulary table (slot 0 unused) in the direction asked for.
bool loadTable(const Arguments& a, vocab::Store& table, std::FILE* err) {
    const vocab::LoadResult r = vocab::loadVocabulary(a.vocabulary, table, kMaxEntries);
    using Status = vocab::LoadResult::Status;
    if (r.status != Status::Ok) {
        std::string why = r.error;
        if (r.status == Status::NotText || r.status == Status::LineTooLong)
            why = "not a vocabulary file";
        if (r.status == Status::TooLarge) why = "its entries would take more than 4 GiB";
        if (r.status == Status::Unrepresentable)
            why = "line " + std::to_string(r.count) +
                  " holds characters that Windows-1252 cannot hold";
        sayFailure(err, a.vocabulary, why);
        return false;
    }
    if (r.linesLeft)
        say(err, "quenlor translate: " + text::toUtf8(a.vocabulary) + ": only the first " +
                     std::to_string(kMaxEntries) + " entries are used\n");
    if (a.options.inverted) {
        table.transformAll(vocab::swapSides);
        std::mt19937 rng(1);
        table.quicksort(1, table.count(), rng);
    }
    return true;
}

// The fragments of the direction's pronunciation file.
bool loadFragments(const Arguments& a, engine::Translator& translator, std::FILE* err) {
    const std::string& v = a.vocabulary;
    const std::string path =
        v.substr(0, v.size() >= 4 ? v.size() - 4 : 0) + (a.options.inverted ? ".PRA" : ".PRC");
    std::vector<std::string> lines;
    std::string error;
    if (!vocab::loadLines(path, lines, error)) {
        sayFailure(err, path, error);
        return false;
    }
    translator.setFragments(std::move(lines));
    return true;
}

// Words of the working line: a word left in lower case (with a letter in it)
// stands untranslated, since every translation is placed in upper case.
void count(const std::string& normalised, const std::string& working, Counts& counts,
           std::map<std::string, long>* unknown) {
    auto isWord = [](std::string_view w) {
        return !w.empty() && !(w.size() == 1 && std::strchr(".,;:!?|", w[0]));
    };
    auto words = [](std::string_view s, auto f) {
        for (size_t at = 0; at < s.size();) {
            const size_t sp = std::min(s.find(' ', at), s.size());
            f(s.substr(at, sp - at));
            at = sp + 1;
        }
    };
    long total = 0, left = 0;
    words(normalised, [&](std::string_view w) { total += isWord(w); });
    words(working, [&](std::string_view w) {
        if (w == "\xB9") ++counts.similar;
        if (!isWord(w) || w[0] == '(' || w == "\xB9" || w == "\xB2") return;
        bool letter = false, lower = true;
        for (char c : w) {
            letter = letter || text::upperChar(c) != c || text::lowerChar(c) != c;
            lower = lower && text::lowerChar(c) == c;
        }
        if (!letter || !lower) return;
        ++left;
        if (unknown) ++(*unknown)[std::string(w)];
    });
    left = std::min(left, total);
    counts.words += total;
    counts.untranslated += left;
    counts.translated += total - left;
}

class Run {
public:
    Run(const Arguments& a, engine::Translator& t, std::FILE* err) : a_(a), t_(t), err_(err) {}

    // The whole text, group by group; 2 when a file fails.
    int translate(text::LineReader& reader, text::LineWriter& writer) {
        std::vector<std::string> rows;
        while (!reader.atEnd()) {
            if (!engine::readGroup(reader, rows)) {
                if (!reader.error().empty()) return fail(a_.input, reader.error());
                break;
            }
            std::string group = engine::joinGroup(rows);
            if (a_.options.formatted) group = engine::formatText(group);
            // A stream's encoding is known from its first non-ASCII bytes on.
            writer.setEncoding(reader.encoding());
            for (const std::string& sentence : engine::groupLines(group))
                if (!translateLine(sentence, writer)) return fail(a_.output, writer.error());
        }
        if (!reader.error().empty()) return fail(a_.input, reader.error());
        return 0;
    }

    const Counts& counts() const { return counts_; }
    const std::map<std::string, long>& unknown() const { return unknown_; }

private:
    bool translateLine(const std::string& sentence, text::LineWriter& writer) {
        const auto n = t_.normalise(sentence);
        const engine::Translation tr = t_.translate(n.line, n.original);
        count(n.line, tr.working, counts_, a_.unknown.empty() ? nullptr : &unknown_);
        if (!writer.write(tr.line)) return false;
        if (!a_.options.pronunciation) return true;
        // File translation transcribes the line the look-up transcribed once more.
        return writer.write(kPronRule) && writer.write(t_.transcribe(tr.transcription)) &&
               writer.write(" ");
    }
    int fail(const std::string& path, const std::string& error) {
        sayFailure(err_, path, error);
        return 2;
    }

    const Arguments& a_;
    engine::Translator& t_;
    std::FILE* err_;
    Counts counts_;
    std::map<std::string, long> unknown_;
};

bool writeUnknown(const std::string& path, const std::map<std::string, long>& unknown,
                  text::Encoding encoding, std::FILE* err) {
    std::vector<std::pair<std::string, long>> list(unknown.begin(), unknown.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    text::LineWriter w;
    bool ok =
        w.open(path, false, encoding == text::Encoding::Cp1252 ? encoding : text::Encoding::Utf8);
    for (size_t i = 0; ok && i < list.size(); ++i)
        ok = w.write(list[i].first + "\t" + std::to_string(list[i].second));
    ok = w.close() && ok;
    if (!ok) sayFailure(err, path, w.error());
    return ok;
}

}  // namespace

int runTranslate(const std::vector<std::string>& rawArgs, std::FILE* in, std::FILE* out,
                 std::FILE* err) {
    // Arguments come in UTF-8; texts and paths are held in Windows-1252.
    std::vector<std::string> args;
    for (const auto& a : rawArgs) args.push_back(text::fromUtf8(a));
    std::string problem;
    const auto parsed = parse(args, problem);
    if (!parsed) {
        say(err,
            "quenlor translate: " + text::toUtf8(problem) + "\nTry 'quenlor translate --help'.\n");
        return 1;
    }
    const Arguments& a = *parsed;
    if (a.help) {
        std::fputs(kHelp, out);
        return 0;
    }
    vocab::Store table;
    if (!loadTable(a, table, err)) return 2;
    engine::Translator translator(table, a.options);
    if (a.options.pronunciation && !loadFragments(a, translator, err)) return 2;

    text::LineReader reader;
    if (a.input == "-") {
        reader.attach(in);
    } else if (!reader.open(a.input)) {
        sayFailure(err, a.input, reader.error());
        return 2;
    }
    text::LineWriter writer;
    if (a.output == "-") {
        writer.attach(out);
    } else if (!writer.open(a.output)) {
        sayFailure(err, a.output, writer.error());
        return 2;
    }
    Run run(a, translator, err);
    int status = run.translate(reader, writer);
    if (!writer.close() && status == 0) {
        sayFailure(err, a.output, writer.error());
        status = 2;
    }
    if (status == 0 && !a.unknown.empty() &&
        !writeUnknown(a.unknown, run.unknown(), reader.encoding(), err))
        status = 2;
    const Counts& c = run.counts();
    say(err, "words " + std::to_string(c.words) + ", translated " + std::to_string(c.translated) +
                 ", similarity guesses " + std::to_string(c.similar) + ", untranslated " +
                 std::to_string(c.untranslated) + "\n");
    if (reader.unmappable())
        say(err, std::to_string(reader.unmappable()) +
                     (reader.unmappable() == 1 ? " character" : " characters") +
                     " without a Windows-1252 code became \"?\"\n");
    return status;
}

}  // namespace quenlor::cli
