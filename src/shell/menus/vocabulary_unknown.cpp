// "parole ignote": the words the last translation left untranslated, most
// frequent first, each added to the vocabulary by a click on its row as
// "aggiunta vocaboli" adds it; "apri elenco" loads the list that
// `quenlor translate --unknown` writes.
#include "engine/unknown_words.h"
#include "shell/quenlor.h"

namespace quenlor::shell {
namespace {

constexpr const char* kListFilter = "Elenco parole ignote (*.txt)|*.txt|Tutti i file (*)|*";

}  // namespace

void Quenlor::startTranslation() {
    ParoleIgnote.clear();
    IgnoteInverse = c("verstrad").checked();
}

void Quenlor::showUnknownWords() {
    std::vector<std::string> rows;
    IgnoteRighe.clear();
    for (auto& [word, times] : ParoleIgnote.ranked(engine::UnknownWords::Ties::vocabulary)) {
        rows.push_back(word + " (" + std::to_string(times) + ")");
        IgnoteRighe.push_back(std::move(word));
    }
    c("ListaIgnote").setItems(std::move(rows));
}

void Quenlor::hideUnknownWords() {
    c("ListaIgnote").hide();
    c("apriIgnote").hide();
}

void Quenlor::paroleIgnote_Click() {
    const bool on = modeCommand("paroleIgnote");
    if (on) {
        c("Selezion").setCaption(c("paroleIgnote").caption());
        showUnknownWords();
    }
    c("ListaIgnote").setVisible(on);
    c("apriIgnote").setVisible(on);
}

void Quenlor::ListaIgnote_Click() {
    if (!c("paroleIgnote").checked()) return;
    const int row = c("ListaIgnote").listIndex();
    if (row < 0 || row >= static_cast<int>(IgnoteRighe.size())) return;
    // The word is a lemma of the direction it was left untranslated in:
    // after an inverted translation a foreign word, whose entry the
    // inverted table holds as WORD=ANSWER (ANSWER=WORD in the file).
    if (!toDirection(IgnoteInverse)) return;
    const std::string word = IgnoteRighe[row];
    searchLemma(word);
    if (!addEvenIfExisting()) return;
    if (askTranslationAndAppend(word) != Added::yes) return;
    c("ListaIgnote").removeItem(row);
    IgnoteRighe.erase(IgnoteRighe.begin() + row);
    ParoleIgnote.erase(word);
    VocModificato = 1;
    OrdinMem();
}

void Quenlor::apriIgnote_Click() {
    if (!c("paroleIgnote").checked()) return;
    auto& dialog = c("CommonDialog");
    const auto chosen = platform_.fileDialog(FileDialogKind::Open, kListFilter, dialog.fileName);
    if (!chosen) return;
    dialog.fileName = *chosen;
    // A file that is no such list leaves the list shown as it was.
    engine::UnknownWords read;
    std::string error;
    if (!engine::loadUnknownList(*chosen, read, error)) {
        errorBox("Errore!! ", error);
        return;
    }
    ParoleIgnote = std::move(read);
    IgnoteInverse = c("verstrad").checked();
    showUnknownWords();
}

}  // namespace quenlor::shell
