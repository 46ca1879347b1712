// Ordering of the table in memory, and the page of the vocabulary list.
#include "shell/quenlor.h"
#include "vocab/entry.h"
#include "vocab/quicksort.h"

namespace quenlor::shell {

void Quenlor::Quicksort(std::vector<std::string>& list, int32_t min, int32_t max) {
    vocab::quicksort(list, min, max, rng_);
}

void Quenlor::refreshPage() {
    int p = c("VScroll1").position();
    std::vector<std::string> rows;
    rows.reserve(DimPagina + 1);
    for (int i = InizioPag[p]; i <= FinePag[p]; ++i) rows.push_back(Vocaboli[i]);
    c("ListaVocaboli").setItems(std::move(rows));
}

void Quenlor::OrdinMem() {
    if (InvertiVoc != 1) {
        if (!c("BlocOrd").checked()) {
            Quicksort(Vocaboli, 1, TotVoc);
            refreshPage();
        }
        c("NumVoc").setCaption(std::to_string(TotVoc));
        return;
    }
    for (int32_t i = 1; i <= TotVoc; ++i) vocab::swapSides(Vocaboli[i]);
    Quicksort(Vocaboli, 1, TotVoc);
    InvertiVoc = 0;
    refreshPage();
}

void Quenlor::EsegOrd_Click() {
    showNotice("Ordinamento in memoria !", 2000);
    Quicksort(Vocaboli, 1, TotVoc);
    refreshPage();
}

void Quenlor::BlocOrd_Click() {
    c("BlocOrd").setChecked(!c("BlocOrd").checked());
}

}  // namespace quenlor::shell
