// "annulla modifica" and "ripeti modifica": the steps of the history
// (vocab::History) undone and redone on the table and the fragment list.
#include <optional>

#include "shell/quenlor.h"
#include "text/cp1252.h"

namespace quenlor::shell {

void Quenlor::annullaMod_Click() {
    undoStep(true);
}

void Quenlor::ripetiMod_Click() {
    undoStep(false);
}

void Quenlor::showHistoryState() {
    c("annullaMod").setEnabled(Storia.canUndo());
    c("ripetiMod").setEnabled(Storia.canRedo());
}

void Quenlor::undoStep(bool undo) {
    // Not a mode command: no check mark changes and Azzera does not run, so
    // that the panel in use stays as it is.
    if (!(undo ? Storia.canUndo() : Storia.canRedo())) return;
    const std::string name = undo ? Storia.undoName() : Storia.redoName();
    auto& pron = c("ListPron");
    std::vector<std::string> fragments = pron.items();
    const bool done = undo ? Storia.undo(Vocaboli, fragments) : Storia.redo(Vocaboli, fragments);
    if (fragments != pron.items()) pron.setItems(std::move(fragments));
    refreshPage();
    if (c("RicDopCom").checked()) SelScrol();
    c("NumVoc").setCaption(std::to_string(TotVoc));
    if (!done) {
        // The history did not fit the table any more: it is gone, the table
        // stays as it is.
        msg(text::fromUtf8("Attenzione!!... la modifica non può essere ") +
                (undo ? "annullata" : "ripetuta") +
                text::fromUtf8(": i vocaboli in memoria non sono più quelli che ha lasciato"),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Back at the entries as saved, only fragments may still be unsaved.
    VocModificato = Storia.entriesAsSaved() && !fragmentsUnsaved() ? 0 : 1;
    showNotice((undo ? "annullato: " : "ripetuto: ") + name, 2000);
}

void Quenlor::noteFragments(const std::vector<std::string>& before, std::string name) {
    const std::vector<std::string>& now = c("ListPron").items();
    if (now == before) return;
    std::optional<Step> step;
    if (!name.empty()) step.emplace(*this, std::move(name));
    // One fragment changed or added, as the commands of the list do;
    // anything else as the whole list.
    size_t k = 0;
    while (k < before.size() && k < now.size() && before[k] == now[k]) ++k;
    const auto row = static_cast<int32_t>(k);
    if (now.size() == before.size() &&
        std::equal(before.begin() + row + 1, before.end(), now.begin() + row + 1))
        Storia.listSet(row, before[k], now[k]);
    else if (now.size() == before.size() + 1 &&
             std::equal(before.begin() + row, before.end(), now.begin() + row + 1))
        Storia.listInsert(row, now[k]);
    else
        Storia.listReplace(before, now);
}

}  // namespace quenlor::shell
