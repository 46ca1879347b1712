// Events of the window itself and of the list's focus.
#include "shell/quenlor.h"
#include "text/cp1252.h"

namespace quenlor::shell {

void Quenlor::ListaVocaboli_GotFocus() {
    // A word begun before the list lost the focus is not continued.
    ParolaLista.clear();
}

void Quenlor::Form_QueryUnload(int& Cancel) {
    // The close button asks what "esci" asks; answering No keeps the window
    // open, so that a slip of the mouse never throws work away.
    if (VocModificato != 1 && !VociModificate) return;
    if (msg("Attenzione!!...vocaboli in memoria modificati salvo?", MsgButtons::YesNo,
            MsgIcon::Exclamation, TradCorr + "   Attenzione !!") != MsgAnswer::Yes) {
        Cancel = 1;
        return;
    }
    OrdinamentoVocab();
    if (SalvataggioFallito &&
        msg(text::fromUtf8("Attenzione!!... il salvataggio non è riuscito: esco comunque?"),
            MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::No)
        Cancel = 1;
}

}  // namespace quenlor::shell
