// "Utilità": the commands that work on the vocabulary table as a whole.
#include <exception>
#include <optional>

#include "engine/entry_check.h"
#include "shell/command_progress.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/line_limit.h"
#include "vocab/table_copy.h"

namespace quenlor::shell {

void Quenlor::formFrasi_Click() {
    modeCommand("formFrasi");  // every click leaves it checked (Azzera unchecks it first)
    // Entries are rewritten with the Italian lemma first.
    returnToNormalDirection();
    Step step(*this, "formatta frasi");
    c("Selezion").setCaption(c("formFrasi").caption());
    showNotice("Attendere!", 0);
    // The rewriting tells whether the table is still in order: then the sort
    // below has nothing to do.
    engine::FormattedEntries done;
    // Cancelled, the table goes back to what it was. The copy is taken
    // before the first entry is rewritten: a table in form is never copied.
    CommandProgress progress(platform_, "Formattazione delle frasi del vocabolario");
    std::optional<vocab::Store::Snapshot> before;
    bool copying = false;  // memory running out there ends the command as anywhere
    try {
        // FormString in its editing context, as formFrasi is checked here;
        // frase and fraseOrig are left as FormString leaves them on the last entry.
        const std::string last = TotVoc > 0 ? std::string(Vocaboli[TotVoc]) : std::string();
        done = engine::formatEntries(Vocaboli, c("verstrad").checked(), Vocaboli.encoding(),
                                     progress.progress(), [&] {
                                         copying = true;
                                         before = Vocaboli.snapshot();
                                         copying = false;
                                     });
        if (TotVoc > 0) {
            line.fraseOrig = last;
            line.frase = Vocaboli[TotVoc];
        }
    } catch (const std::exception& e) {
        if (copying) throw;
        errorBox("Errore!! ", e.what());
        return;
    }
    if (progress.cancelled()) {
        // Nothing rewritten: the table as it stands is the one before.
        if (!before) before = Vocaboli.snapshot();
        Vocaboli.restore(std::move(*before));
        refreshPage();
        msg(text::fromUtf8("Formattazione interrotta: il vocabolario è rimasto com'era"),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    VocModificato = 1;
    VocInOrdine = done.inOrder && InvertiVoc != 1;
    OrdinMem();
    VocInOrdine = false;
    refreshPage();
    if (done.tooLong > 0)
        msg(text::fromUtf8("Attenzione!!... vocaboli lasciati come erano perché, formattati, "
                           "sarebbero di oltre ") +
                vocab::lineLimit(Vocaboli.encoding()) + ": " + std::to_string(done.tooLong),
            MsgButtons::Ok, MsgIcon::Exclamation);
    if (!done.stored) storeFull();
}

void Quenlor::RicDopCom_Click() {
    if (!modeCommand("RicDopCom")) return;  // highlights stay until the next refresh
    c("Selezion").setCaption(c("RicDopCom").caption());
    refreshPage();
    SelScrol();
}

void Quenlor::copiaVoc_Click() {
    const bool on = modeCommand("copiaVoc");
    // The copy is always in the normal direction.
    returnToNormalDirection();
    if (!on) return;
    c("Selezion").setCaption(c("copiaVoc").caption());
    showNotice("Copia in corso", 0);
    std::string error;
    const std::string path = vocab::copyPath(FileVoc);
    CommandProgress progress(platform_, "Copia del vocabolario in " + path);
    const bool written = vocab::writeTableCopy(path, Vocaboli, error, progress.progress());
    c("copiaVoc").setChecked(false);
    if (progress.cancelled()) {
        msg(text::fromUtf8("Copia interrotta: il file ") + path +
                text::fromUtf8(" è rimasto com'era"),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!written) {
        errorBox("Errore!! ", error);
        return;
    }
    showResult("vocabolario copiato in " + path, "Selezion");
}

}  // namespace quenlor::shell
