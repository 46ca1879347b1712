// The vocabulary list: paging with the scroll bar, type-ahead, highlighting
// of rows that share their lemma, and the duplicate-mode deletion.
#include <algorithm>
#include <string_view>

#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "text/excerpt.h"

namespace quenlor::shell {

void Quenlor::VScroll1_Change() {
    refreshPage();
    if (c("RicDopCom").checked()) SelScrol();
}

void Quenlor::VScroll1_Scroll() {
    VScroll1_Change();
}

void Quenlor::elencVoc_Click() {
    bool on = modeCommand("elencVoc");
    if (on) c("Selezion").setCaption(c("elencVoc").caption());
    c("ListaVocaboli").setVisible(on);
    c("VScroll1").setVisible(on);
}

void Quenlor::ListaVocaboli_KeyPress(int& keyAscii) {
    c("Esito").hide();  // a word not found before is no longer the question
    // Escape drops the word typed so far; Backspace its last character.
    if (keyAscii == 27 || keyAscii == 8) {
        if (keyAscii == 27)
            ParolaLista.clear();
        else if (!ParolaLista.empty())
            ParolaLista.pop_back();
        showTypedWord();
        return;
    }
    // The typed word has a buffer of its own: ParolaRic is also the key of
    // every translation and addition, which would otherwise come first.
    ParolaLista += static_cast<char>(keyAscii);
    if (keyAscii != 13) {
        showTypedWord();
        return;
    }
    ParolaLista.pop_back();
    const std::string typed = ParolaLista;
    look.ParolaRic = std::string(text::trimBlanks(text::toLower(ParolaLista)));
    ParolaLista.clear();
    showTypedWord();
    RicercaVoc();

    // The page where the entry stands, kept on the scroll bar's range.
    auto& bar = c("VScroll1");
    int page =
        static_cast<int>(std::clamp<int64_t>(int64_t(look.IndVoc) / DimPagina + 1, 1, bar.max()));
    if (bar.position() != page) {
        bar.setPosition(page);
        VScroll1_Change();
    }
    VScroll1_Scroll();

    auto& list = c("ListaVocaboli");
    const int last = std::min(DimPagina, list.count() - 1);
    int first = -1;
    for (int i = 1; i <= last; ++i) {
        const std::string& row = list.items()[i];
        if (row.compare(0, look.ParolaRic.size(), look.ParolaRic) == 0) {
            list.setSelected(i, true);
            if (first < 0) first = i;
        }
    }
    // The row found stands in the middle of the list, where the eye goes.
    if (first >= 0)
        list.showRow(first, RowPlace::Middle);
    else if (!look.ParolaRic.empty()) {
        // Built piece by piece: GCC 12 at -O3 takes the chained "+" for an
        // overlapping copy (-Wrestrict).
        std::string said = "\"";
        said += text::excerpt(typed);
        said += text::fromUtf8("\" non è nel vocabolario");
        showResult(said, "Vocab");
    }
    look.ParolaRic.clear();
}

void Quenlor::showTypedWord() {
    auto& label = c("LabelLista");
    label.setCaption(ParolaLista.empty() ? std::string() : text::fromUtf8("cerca: ") + ParolaLista);
    label.setVisible(!ParolaLista.empty());
}

void Quenlor::SelScrol() {
    auto& list = c("ListaVocaboli");
    // Selecting changes no row: the lemmas are read where they stand.
    std::string_view prev;
    const int last = std::min(DimPagina, list.count() - 1);
    for (int i = 1; i <= last; ++i) {
        const std::string_view row = list.items()[i];
        size_t eq = row.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view lemma = row.substr(0, eq);
        if (lemma == prev) {
            list.setSelected(i - 1, true);
            list.setSelected(i, true);
        }
        prev = lemma;
    }
}

void Quenlor::ListaVocaboli_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double y) {
    if (!c("RicDopCom").checked()) return;
    auto& list = c("ListaVocaboli");
    // The row under the pointer, which the press has also selected.
    int row = y >= 0 && y < list.count() ? static_cast<int>(y) : list.listIndex();
    if (row < 0 || row >= list.count()) return;
    list.setItem(row, "");
    int32_t slot = InizioPag[c("VScroll1").position()] + row;
    // Not in VocModificato (the list's deletions are saved explicitly), but
    // the store marks them, so that leaving the program does not forget them.
    if (slot < 1 || slot > kLastSlot) return;
    Step step(*this, "cancellazione di " + text::excerpt(Vocaboli[slot]));
    Vocaboli.erase(slot);
}

}  // namespace quenlor::shell
