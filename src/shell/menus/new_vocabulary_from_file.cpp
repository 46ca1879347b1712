// "crea vocabolario da file": entry lines from a text file that pairs lemmas
// and translations, on one line or on two, written beside it as " MOD".
#include "analysis/fragment_cuts.h"
#include "creation/vocabulary_from_text.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "text/lines.h"
#include "vocab/line_limit.h"
#include "vocab/save_file.h"

namespace quenlor::shell {
namespace {

constexpr const char* kFilter = "File testo (*.txt)|*.txt|Dizionari (*.dic;*.voc)|*.dic;*.voc";

analysis::CutOptions recordCuts(Quenlor& q) {
    analysis::CutOptions cuts;
    cuts.comma = q.c("aCapoVir2").checked();
    cuts.semicolon = q.c("aCapoPuV2").checked();
    cuts.period = q.c("aCapoPu2").checked();
    if (q.c("aCapoIns2").checked()) cuts.mark = q.c("Car").text();
    return cuts;
}

void endCommand(Quenlor& q) {
    q.c("VocCorrLin").setChecked(false);
    q.c("VocCorrSov").setChecked(false);
    q.c("Selezion").setCaption("Selezione");
}

}  // namespace

void Quenlor::VocCorrLin_Click() {
    if (!modeCommand("VocCorrLin")) return;
    c("Selezion").setCaption("Nuovo Voc. da file lin.");
    VocabolarioFile();
}

void Quenlor::VocCorrSov_Click() {
    if (!modeCommand("VocCorrSov")) return;
    c("Selezion").setCaption("Nuovo Voc. da file sov.");
    VocabolarioFile();
}

void Quenlor::FormNuovoVoc() {
    std::vector<analysis::Substitution> pairs;
    std::string error;
    if (c("elimPar2").checked() &&
        !analysis::readSubstitutions(PercorsoVoc + "ImpostaSost.txt", pairs, error)) {
        errorBox("Errore!! ", error);
        return;
    }
    std::string t = c("TestoGest1").text();
    const analysis::Substitution* stopped = creation::formatRecord(t, recordCuts(*this), pairs);
    c("TestoGest1").setText(std::move(t));
    if (stopped) msg(analysis::endlessSubstitution(*stopped), MsgButtons::Ok, MsgIcon::Exclamation);
}

void Quenlor::VocabolarioFile() {
    auto& dialog = c("CommonDialog");
    auto chosen = platform_.fileDialog(FileDialogKind::Open, kFilter, dialog.fileName);
    dialog.fileName.clear();
    if (!chosen) {
        endCommand(*this);
        return;
    }
    const std::string input = *chosen;

    if (c("aCapoIns2").checked()) {
        const std::string mark(text::trimBlanks(platform_.inputBox(
            "Carattere di ritorno a capo:", "Impostazione carattere di ritorno a capo", "",
            std::nullopt)));
        if (mark.empty()) {
            endCommand(*this);
            return;
        }
        c("Car").setText(mark);
    }
    showNotice("Creazione nuovo vocabolario!", 3000);

    // Every file is closed by its destructor; the " MOD" file replaces an
    // earlier one only once it is complete.
    auto fail = [&](const std::string& description) {
        c("Car").setText("");
        errorBox("Errore!! ", description);
    };
    // The substitutions are read once: a bad file stops the command before
    // anything is written.
    std::vector<analysis::Substitution> pairs;
    std::string error;
    if (c("elimPar2").checked() &&
        !analysis::readSubstitutions(PercorsoVoc + "ImpostaSost.txt", pairs, error)) {
        fail(error);
        return;
    }
    text::LineReader reader;
    if (!reader.open(input)) {
        fail(reader.error());
        return;
    }
    vocab::ReplacingWriter writer;
    if (!writer.open(input + " MOD")) {
        fail(writer.error());
        return;
    }

    const analysis::CutOptions cuts = recordCuts(*this);
    const bool stacked = c("VocCorrSov").checked();
    std::string record, unpaired, firstTooLong;
    std::vector<std::string> lines;
    size_t tooLong = 0;  // entry lines too long for a vocabulary: not written
    bool ok = true;
    using creation::RecordRead;
    RecordRead read = RecordRead::End;
    while (ok && (read = creation::readRecord(reader, stacked, record)) == RecordRead::Record) {
        if (const analysis::Substitution* stopped = creation::formatRecord(record, cuts, pairs)) {
            // Nothing is written: an earlier " MOD" stays as it was.
            c("Car").setText("");
            msg(analysis::endlessSubstitution(
                    *stopped, "il file " + input + text::fromUtf8(" MOD non è stato scritto")),
                MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        lines.clear();
        creation::entryLines(record, lines);
        for (const auto& line : lines) {
            if (!vocab::lineFits(line, text::Encoding::Cp1252)) {
                if (tooLong++ == 0) firstTooLong = line;
                continue;
            }
            if (!(ok = writer.write(line))) break;
        }
    }
    if (read == RecordRead::NotText) {
        fail(text::fromUtf8("il file non è un file di testo: ") + input);
        return;
    }
    if (read == RecordRead::Unpaired) unpaired = record;
    if (!reader.error().empty()) {
        fail(reader.error());
        return;
    }
    if (!ok || !writer.commit()) {
        fail(writer.error());
        return;
    }

    c("TestoGest1").setText("");
    c("Car").setText("");
    endCommand(*this);
    UltimoMod = input + " MOD";
    showResult("vocaboli scritti in " + UltimoMod, "Selezion");
    if (tooLong > 0)
        msg(text::fromUtf8("Attenzione!!... righe non scritte nel file ") + input +
                text::fromUtf8(" MOD perché di oltre ") + vocab::lineLimit(text::Encoding::Cp1252) +
                ": " + std::to_string(tooLong) + "; la prima: >" + text::excerpt(firstTooLong) +
                "<",
            MsgButtons::Ok, MsgIcon::Exclamation);
    if (!unpaired.empty())
        msg(text::fromUtf8("Attenzione!!... l'ultima riga del file >") + text::excerpt(unpaired) +
                text::fromUtf8("< non ha la riga della traduzione: non è stata scritta"),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace quenlor::shell
