// "Utilità": the commands that work on the vocabulary table as a whole.
#include <exception>

#include "engine/entry_check.h"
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
    try {
        // FormString in its editing context, as formFrasi is checked here;
        // frase and fraseOrig are left as FormString leaves them on the last entry.
        const std::string last = TotVoc > 0 ? std::string(Vocaboli[TotVoc]) : std::string();
        done = engine::formatEntries(Vocaboli, c("verstrad").checked(), Vocaboli.encoding());
        if (TotVoc > 0) {
            line.fraseOrig = last;
            line.frase = Vocaboli[TotVoc];
        }
    } catch (const std::exception& e) {
        errorBox("Errore!! ", e.what());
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
    const bool written = vocab::writeTableCopy(vocab::copyPath(FileVoc), Vocaboli, error);
    c("copiaVoc").setChecked(false);
    if (!written) {
        errorBox("Errore!! ", error);
        return;
    }
    showResult("vocabolario copiato in " + vocab::copyPath(FileVoc), "Selezion");
}

}  // namespace quenlor::shell
