// "Utilità": the commands that work on the vocabulary table as a whole.
#include <exception>

#include "engine/normalise.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/line_limit.h"
#include "vocab/table_copy.h"

namespace quenlor::shell {

void Quenlor::formFrasi_Click() {
    modeCommand("formFrasi");  // every click leaves it checked (Azzera unchecks it first)
    // Entries are rewritten with the Italian lemma first.
    returnToNormalDirection();
    c("Selezion").setCaption(c("formFrasi").caption());
    showNotice("Attendere!", 0);
    // Whether the rewritten table is still in order, seen while the entries
    // are at hand: then the sort below has nothing to do.
    bool inOrder = true;
    int32_t tooLong = 0;  // entries whose formed text would not fit a line: left as they are
    bool stored = true;   // false once the store refused a formed entry (past 4 GiB)
    try {
        // FormString in its editing context, as formFrasi is checked here.
        engine::FormContext ctx;
        ctx.editing = true;
        ctx.inverted = c("verstrad").checked();
        for (int32_t i = 1; i <= TotVoc; ++i) {
            const std::string_view entry = Vocaboli[i];
            if (i == TotVoc) line.fraseOrig = entry;
            // Most entries are in form already: a quick test spares them
            // the rewriting.
            if (!engine::formedEntry(entry, ctx.inverted)) {
                std::string formed = engine::formString(entry, ctx);
                if (formed != entry) {
                    if (!vocab::lineFits(formed, Vocaboli.encoding()))
                        ++tooLong;
                    else if (stored)
                        stored = Vocaboli.set(i, formed);
                }
            }
            // The entry as it stands now (a change may have moved the arena).
            const std::string_view now = Vocaboli[i];
            if (i == TotVoc) line.frase = now;
            if (inOrder && i > 1 && text::entryLess(now, Vocaboli[i - 1])) inOrder = false;
        }
    } catch (const std::exception& e) {
        errorBox("Errore!! ", e.what());
        return;
    }
    VocModificato = 1;
    VocInOrdine = inOrder && InvertiVoc != 1;
    OrdinMem();
    VocInOrdine = false;
    refreshPage();
    if (tooLong > 0)
        msg(text::fromUtf8("Attenzione!!... vocaboli lasciati come erano perché, formattati, "
                           "sarebbero di oltre ") +
                vocab::lineLimit(Vocaboli.encoding()) + ": " + std::to_string(tooLong),
            MsgButtons::Ok, MsgIcon::Exclamation);
    if (!stored) storeFull();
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
