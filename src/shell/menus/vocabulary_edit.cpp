// Adding entries by dialog and changing or deleting them from the list.
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"

namespace quenlor::shell {
namespace {

constexpr ScreenPos kDialogPos{5000, 6000};

}  // namespace

void Quenlor::aggVoc_Click() {
    if (modeCommand("aggVoc")) c("Selezion").setCaption(c("aggVoc").caption());
    aggiuntaVoc();
}

void Quenlor::aggiuntaVoc() {
    // Entries are added in the normal direction, lemma in the mother tongue.
    returnToNormalDirection();
    for (;;) {
        line.fraseTrad = platform_.inputBox(
            "Vocabolo o Frase da inserire:", "INSERIMENTO... solo dalla Lingua Madre", "",
            std::nullopt);
        if (line.fraseTrad.empty()) break;
        line.fraseTrad = throughFrase(&Quenlor::Filtro, line.fraseTrad);
        line.fraseTrad =
            throughFrase(&Quenlor::FormString, std::string(text::trimBlanks(line.fraseTrad)));
        // A refused entry starts the loop again, as an empty translation does.
        if (!fitsLine(line.fraseTrad, Vocaboli.encoding(), "vocabolo")) continue;

        RicerRandom();
        if (!addEvenIfExisting()) continue;
        if (askTranslationAndAppend(line.fraseTrad) == Added::tableFull) break;
    }
    c("aggVoc").setChecked(false);
    VocModificato = 1;
    OrdinMem();
}

void Quenlor::searchLemma(const std::string& lemma) {
    // The caller reads NonTrovato, so a 1 left by an earlier search must not
    // stand for this one.
    look.ParolaRic = text::toLower(lemma);
    look.NonTrovato = 0;
    RicercaVoc();
}

bool Quenlor::addEvenIfExisting() {
    if (look.NonTrovato == 1) {
        look.NonTrovato = 0;
        return true;
    }
    if (msg("< " + text::excerpt(look.LemmaCorr) + text::fromUtf8(" > già esiste:") +
                text::excerpt(look.TradCorr) + "....inserisco?",
            MsgButtons::YesNo, MsgIcon::Exclamation,
            text::excerpt(look.TradCorr) + "   Attenzione !!") == MsgAnswer::Yes)
        return true;
    c("TestoIn").setText("");
    c("TestoOut").setText("");
    return false;
}

Quenlor::Added Quenlor::askTranslationAndAppend(const std::string& lemma) {
    std::string answer = platform_.inputBox("traduzione di: " + text::excerpt(lemma),
                                            "traduzione vocabolo o frase", "", kDialogPos);
    if (answer.empty()) return Added::no;
    answer = throughFrase(&Quenlor::FormString, throughFrase(&Quenlor::Filtro, answer));
    std::string entry = lemma + "=" + answer;
    if (!fitsLine(entry, Vocaboli.encoding(), "vocabolo")) return Added::no;
    // One step an entry; the sort that follows joins the last one.
    Step step(*this, "aggiunta di " + text::excerpt(entry));
    return appendEntry(std::move(entry)) ? Added::yes : Added::tableFull;
}

void Quenlor::CanModVoc_Click() {
    if (modeCommand("CanModVoc")) c("Selezion").setCaption(c("CanModVoc").caption());
}

void Quenlor::ListaVocaboli_Click() {
    if (!c("CanModVoc").checked()) return;
    auto& list = c("ListaVocaboli");
    const int row = list.listIndex();
    if (row < 0) return;
    std::string answer;
    for (;;) {
        const std::string current = list.items()[row];
        auto given = platform_.inputBoxOrCancel(
            text::excerpt(current) + " modificato in:", "Modifica vocaboli", current, kDialogPos);
        // Cancel leaves the entry as it was; only an empty answer given
        // with OK deletes it.
        if (!given) return;
        answer = std::move(*given);
        if (answer.empty() || answer.find('=') != std::string::npos) break;
        msg("attenzione manca corrispondenza vocabolo !!", MsgButtons::Ok, MsgIcon::Critical);
    }
    answer = throughFrase(&Quenlor::FormString, throughFrase(&Quenlor::Filtro, answer));
    // A refused change leaves the entry as it was.
    if (!fitsLine(answer, Vocaboli.encoding(), "vocabolo")) return;

    const int32_t slot = InizioPag[c("VScroll1").position()] + row;
    if (slot < 1 || slot > kLastSlot) return;
    if (slot > kMaxEntries && !answer.empty()) {
        tableFull();
        return;
    }
    // A row past the last entry stands for a slot past TotVoc: the entries
    // in between become empty (deleted) slots, so the new one is kept,
    // sorted and saved like the others.
    const std::string before(Vocaboli[slot]);
    Step step(*this, answer.empty() ? "cancellazione di " + text::excerpt(before)
                     : before.empty()
                         ? "aggiunta di " + text::excerpt(answer)
                         : "modifica di " + text::excerpt(before) + " in " + text::excerpt(answer));
    if (!Vocaboli.set(slot, answer)) {
        storeFull();
        return;
    }
    VocModificato = 1;
    DaOrdinare = 1;
    list.setItem(row, answer);
}

}  // namespace quenlor::shell
