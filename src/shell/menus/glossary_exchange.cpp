// "importa glossario" and "esporta glossario": the open vocabulary and the
// glossaries of other tools (tab-separated, CSV, TBX). Import adds through
// the advanced panel's substitution and addition; export writes the table in
// the normal orientation through the replacing writer.
#include "glossary/glossary.h"
#include "glossary/glossary_file.h"
#include "glossary/vocabulary_terms.h"
#include "shell/menus/panel_addition.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/entry.h"
#include "vocab/save_file.h"

namespace quenlor::shell {
namespace {

constexpr const char* kGlossaryFilter =
    "Glossari (*.tsv;*.txt;*.csv;*.tbx)|*.tsv;*.txt;*.csv;*.tbx|Glossario TSV (*.tsv)|*.tsv|"
    "CSV (*.csv)|*.csv|TBX (*.tbx)|*.tbx";

// The glossary format of a chosen file, or nullopt (told to the user).
std::optional<glossary::Format> chosenFormat(Quenlor& q, const std::string& path) {
    const auto format = glossary::formatOf(path);
    if (format && *format != glossary::Format::Voc) return format;
    q.msg(text::fromUtf8("Attenzione!!... il file ") + path +
              text::fromUtf8(" non è un glossario: l'estensione dev'essere .tsv, .txt, .csv "
                             "o .tbx"),
          MsgButtons::Ok, MsgIcon::Exclamation);
    return std::nullopt;
}

}  // namespace

void Quenlor::importaGlos_Click() {
    const auto chosen = platform_.fileDialog(FileDialogKind::Open, kGlossaryFilter, "");
    if (!chosen || chosen->empty()) return;
    const auto format = chosenFormat(*this, *chosen);
    if (!format) return;

    // The whole file is read first: a file refused changes nothing.
    std::vector<std::string> entries;
    std::vector<glossary::Skipped> skipped;
    std::string entry, reason;
    glossary::Languages languages;
    const std::string error =
        glossary::readGlossaryFile(*chosen, *format, languages, [&](const glossary::Term& t) {
            if (glossary::makeEntry(t, Vocaboli.encoding(), entry, reason))
                entries.push_back(entry);
            else
                skipped.push_back({t.line, reason});
        });
    if (!error.empty()) {
        errorBox("Errore!! ", error + text::fromUtf8(" - il vocabolario non è cambiato"));
        return;
    }

    // The table is edited in the normal direction, as the panel edits it.
    returnToNormalDirection();
    // One import, one step, the sort that follows included.
    Step step(*this, "importazione del glossario " + chosen->substr(chosen->find_last_of('/') + 1));
    pronunciation::LemmaIndex index;
    std::vector<int32_t> changed;
    const bool askReplace = c("fraEs").checked();
    size_t added = 0, existing = 0, done = 0;
    for (const std::string& e : entries) {
        const Placed placed = addOrReplace(*this, Vocaboli, index, e, askReplace, changed);
        if (placed == Placed::Stopped) break;
        ++done;
        (placed == Placed::Added ? added : existing) += 1;
    }
    if (!changed.empty()) {
        markEdited();
        if (!c("BlocOrd").checked()) {
            Vocaboli.sortAfterChanges(1, TotVoc, std::move(changed),
                                      [this] { Quicksort(Vocaboli, 1, TotVoc); });
        }
        refreshPage();
    }
    c("NumVoc").setCaption(std::to_string(TotVoc));
    std::string told = "importate da " + *chosen + ": voci nuove " + std::to_string(added) +
                       text::fromUtf8(", voci già presenti ") + std::to_string(existing);
    if (!skipped.empty())
        told += ", coppie saltate " + std::to_string(skipped.size()) + " (la prima alla riga " +
                std::to_string(skipped.front().line) + ": " + skipped.front().reason + ")";
    if (done < entries.size()) told += ", non aggiunte " + std::to_string(entries.size() - done);
    showNotice(told, 0);
}

void Quenlor::esportaGlos_Click() {
    const auto chosen = platform_.fileDialog(FileDialogKind::Save, kGlossaryFilter, "");
    if (!chosen || chosen->empty()) return;
    const auto format = chosenFormat(*this, *chosen);
    if (!format) return;

    vocab::ReplacingWriter writer;
    bool ok = writer.open(*chosen);
    writer.setEncoding(text::Encoding::Utf8);
    glossary::TermWriter terms(*format, {}, [&](std::string_view l) { return writer.write(l); });
    ok = ok && terms.begin();
    std::vector<glossary::Skipped> skipped;
    size_t written = 0;
    std::string reason;
    const glossary::TermSink take = [&](const glossary::Term& t) {
        if (!ok) return;
        if (!glossary::fitsFormat(t, *format, reason)) {
            skipped.push_back({t.line, reason});
            return;
        }
        ok = terms.write(t);
        ++written;
    };
    // The file holds the vocabulary's own orientation, whatever the direction.
    if (InvertiVoc == 1) {
        std::vector<std::string> normal;
        normal.reserve(static_cast<size_t>(TotVoc));
        std::string swapped;
        for (int32_t i = 1; i <= TotVoc; ++i) {
            swapped.clear();
            vocab::swapSides(Vocaboli[i], swapped);
            normal.push_back(swapped.empty() ? std::string(Vocaboli[i]) : swapped);
        }
        glossary::forEachTerm(vocab::Store(normal), skipped, take);
    } else {
        glossary::forEachTerm(Vocaboli, skipped, take);
    }
    ok = ok && terms.end() && writer.commit();
    if (!ok) {
        errorBox("Errore!! ", writer.error() +
                                  text::fromUtf8(" - il glossario non è stato "
                                                 "scritto: il file ") +
                                  *chosen + text::fromUtf8(" è rimasto com'era"));
        return;
    }
    std::string told = "esportate in " + *chosen + ": voci " + std::to_string(written);
    if (!skipped.empty())
        told += ", saltate " + std::to_string(skipped.size()) + " (la prima, voce " +
                std::to_string(skipped.front().line) + ": " + skipped.front().reason + ")";
    showNotice(told, 0);
}

}  // namespace quenlor::shell
