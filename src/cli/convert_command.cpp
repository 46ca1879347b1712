#include "cli/convert_command.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

#include "cli/translate_files.h"
#include "cli/translate_steps.h"
#include "glossary/glossary.h"
#include "glossary/glossary_file.h"
#include "glossary/vocabulary_terms.h"
#include "text/cp1252.h"
#include "text/lines.h"
#include "vocab/line_limit.h"
#include "vocab/save_clean.h"
#include "vocab/save_file.h"
#include "vocab/store.h"
#include "vocab/vocabulary_file.h"

namespace quenlor::cli {
namespace {

const std::string kPrefix = "quenlor convert: ";

const char* const kConvertHelp =
    "Uso: quenlor convert [OPZIONI] DA A\n"
    "\n"
    "Scrive il vocabolario o il glossario DA nel file A, nel formato che dice\n"
    "l'estensione di ciascuno:\n"
    "  .voc         un vocabolario di quenlor (Windows-1252, o UTF-8 con --utf8)\n"
    "  .tsv, .txt   il glossario dei programmi di traduzione assistita: termine TAB\n"
    "               traduzione [TAB commento], UTF-8\n"
    "  .csv         termine,traduzione,commento con le virgolette di RFC 4180, UTF-8,\n"
    "               con l'intestazione source,target,comment\n"
    "  .tbx         TBX (termEntry, langSet, term), UTF-8\n"
    "\n"
    "Verso un .voc ogni coppia è normalizzata come in \"aggiunta vocaboli\", un\n"
    "commento che è una notazione (sm, v, ...) la segue, i vocaboli sono ordinati e\n"
    "i doppioni tolti; da un .voc la notazione va nel commento. Un carattere che\n"
    "Windows-1252 non ha ferma la conversione e non si scrive nulla. A prende il\n"
    "posto del file di prima solo a conversione completa.\n"
    "\n"
    "Opzioni:\n"
    "  --utf8               il .voc scritto è in UTF-8\n"
    "  --source-lang LINGUA la lingua dei termini nel TBX (it); in lettura, se\n"
    "                       manca, la prima del file\n"
    "  --target-lang LINGUA la lingua delle traduzioni nel TBX; in lettura, se\n"
    "                       manca, la seconda del file\n"
    "  --help               mostra questo testo\n"
    "  --                   fine delle opzioni\n"
    "\n"
    "Un riepilogo (pairs read, written, skipped) va sullo standard error, dopo una\n"
    "riga per ogni coppia saltata con il motivo. Stato d'uscita: 0 fatto, 1 uso\n"
    "errato, 2 un file che non si può leggere, convertire o scrivere.\n";

struct ConvertArguments {
    std::string from, to;
    bool utf8 = false, help = false;
    glossary::Languages languages;
};

// A message (Windows-1252) on standard error, in UTF-8, after the command's name.
void tell(std::FILE* err, const std::string& text) {
    std::fputs((kPrefix + text::toUtf8(text) + "\n").c_str(), err);
}

std::optional<ConvertArguments> parse(const std::vector<std::string>& args, std::string& problem) {
    ConvertArguments a;
    std::vector<std::string> files;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            a.help = true;
        } else if (options && arg == "--utf8") {
            a.utf8 = true;
        } else if (options && (arg == "--source-lang" || arg == "--target-lang")) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = arg + " vuole una lingua, per esempio it o en";
                return std::nullopt;
            }
            (arg == "--source-lang" ? a.languages.source : a.languages.target) = args[++i];
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            problem = "opzione sconosciuta: " + arg;
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (a.help) return a;
    if (files.size() != 2) {
        problem = files.size() < 2 ? "servono il file da convertire e il file da scrivere"
                                   : "troppi file: " + files[2];
        return std::nullopt;
    }
    a.from = files[0];
    a.to = files[1];
    for (const std::string* f : {&a.from, &a.to})
        if (!glossary::formatOf(*f)) {
            problem = "formato sconosciuto: " + *f + " (.voc, .tsv, .txt, .csv o .tbx)";
            return std::nullopt;
        }
    return a;
}

// The entries of a vocabulary file, every one.
bool readVocabulary(const std::string& path, vocab::Store& store, std::string& error) {
    const vocab::LoadResult r =
        vocab::loadVocabulary(path, store, std::numeric_limits<int32_t>::max());
    if (r.status == vocab::LoadResult::Status::Ok) return true;
    error = vocabularyProblem(r, path);
    return false;
}

int convert(const ConvertArguments& a, std::FILE* err) {
    const glossary::Format from = *glossary::formatOf(a.from);
    const glossary::Format to = *glossary::formatOf(a.to);
    if (const std::string same =
            sameFileProblem("il file da convertire", a.from, "il file da scrivere", a.to);
        !same.empty()) {
        tell(err, same);
        return 2;
    }
    glossary::Languages languages = a.languages;
    const text::Encoding encoding = a.utf8 ? text::Encoding::Utf8 : text::Encoding::Cp1252;
    // The new file is written as the terms are read; it takes the place of
    // the old one only once it is whole.
    vocab::ReplacingWriter writer;
    if (!writer.open(a.to)) {
        tell(err, text::namingPath(writer.error(), a.to));
        return 2;
    }
    writer.setEncoding(to == glossary::Format::Voc ? encoding : text::Encoding::Utf8);
    bool ok = true;
    size_t pairs = 0, written = 0;
    std::vector<glossary::Skipped> skipped;
    // Into a vocabulary each term becomes its entry, sorted at the end; into
    // a glossary it is written at once.
    glossary::EntryMaker maker(encoding);
    std::optional<glossary::TermWriter> terms;
    std::string reason;
    size_t skippedByTake = 0;
    const glossary::TermSink take = [&](const glossary::Term& t) {
        ++pairs;
        const size_t before = skipped.size();
        if (to == glossary::Format::Voc) {
            maker.take(t, skipped);
        } else if (!glossary::fitsFormat(t, to, reason)) {
            skipped.push_back({t.line, reason});
        } else if (ok) {
            ok = terms->write(t);
            ++written;
        }
        skippedByTake += skipped.size() - before;
    };
    std::string error;
    if (to != glossary::Format::Voc) {
        // A TBX file names its languages in its header: those of a TBX read
        // are known only once it is read.
        terms.emplace(to, languages, [&](std::string_view l) { return writer.write(l); });
        ok = from == glossary::Format::Tbx || terms->begin();
    }
    if (from == glossary::Format::Voc) {
        vocab::Store table;
        if (!readVocabulary(a.from, table, error)) {
            tell(err, error);
            return 2;
        }
        glossary::forEachTerm(table, skipped, take);
        pairs += skipped.size() - skippedByTake;  // the entries without "="
    } else if (from == glossary::Format::Tbx && to != glossary::Format::Voc) {
        // Kept until the languages are known.
        std::vector<glossary::Term> kept;
        error = glossary::readGlossaryFile(a.from, from, languages,
                                           [&](const glossary::Term& t) { kept.push_back(t); });
        terms.emplace(to, languages, [&](std::string_view l) { return writer.write(l); });
        ok = terms->begin();
        for (const glossary::Term& t : kept) take(t);
    } else {
        error = glossary::readGlossaryFile(a.from, from, languages, take);
    }
    if (!error.empty()) {
        tell(err, text::namingPath(error, a.from) + text::fromUtf8(" - non è stato scritto nulla"));
        return 2;
    }
    if (to == glossary::Format::Voc) {
        const vocab::Store sorted = maker.finish(skipped);
        const size_t entries = static_cast<size_t>(sorted.count());
        writer.refuseUnreadableLines();
        // What a save of this table writes.
        ok = vocab::cleanForSave(sorted, [&](std::string_view line) {
            ++written;
            return writer.write(line);
        });
        if (ok && written < entries)
            skipped.push_back({0, std::to_string(entries - written) +
                                      " vocaboli uguali al proprio lemma o a un altro"});
    } else {
        ok = ok && terms->end();
    }
    ok = ok && writer.commit();
    for (const glossary::Skipped& s : skipped)
        tell(err, (s.line > 0 ? a.from + ":" + std::to_string(s.line) + ": " : a.from + ": ") +
                      s.reason);
    if (!ok) {
        tell(err, text::namingPath(writer.error(), a.to) + text::fromUtf8(" - il file ") + a.to +
                      text::fromUtf8(" è rimasto com'era"));
        return 2;
    }
    std::fputs(("pairs read " + std::to_string(pairs) + ", written " + std::to_string(written) +
                ", skipped " + std::to_string(pairs - std::min(pairs, written)) + "\n")
                   .c_str(),
               err);
    return 0;
}

}  // namespace

int runConvert(const std::vector<std::string>& rawArgs, std::FILE* out, std::FILE* err) {
    std::vector<std::string> args;
    for (const auto& a : rawArgs) args.push_back(text::fromUtf8(a));
    std::string problem;
    const auto parsed = parse(args, problem);
    if (!parsed) {
        tell(err, problem);
        tell(err, "per l'uso: quenlor convert --help");
        return 1;
    }
    if (parsed->help) {
        std::fputs(kConvertHelp, out);
        return 0;
    }
    try {
        return convert(*parsed, err);
    } catch (const std::bad_alloc&) {
        tell(err, text::describeError(ENOMEM));
    } catch (const std::exception& e) {
        tell(err, e.what());
    }
    return 2;
}

}  // namespace quenlor::cli
