// Ordering of the table in memory, and the page of the vocabulary list.
#include <algorithm>
#include <string_view>

#include "shell/quenlor.h"
#include "vocab/entry.h"
#include "vocab/quicksort.h"

namespace quenlor::shell {

void Quenlor::Quicksort(vocab::Store& list, int32_t min, int32_t max) {
    const bool inOrder = VocInOrdine && &list == &Vocaboli && min == 1 && max == TotVoc;
    VocInOrdine = false;
    if (inOrder)
        list.compact();  // only the arena is put in order
    else
        list.quicksort(min, max, rng_);
}

void Quenlor::refreshPage() {
    const int p = c("VScroll1").position();
    const int first = InizioPag[p];
    auto& list = c("ListaVocaboli");
    // Into the rows the list holds: paging allocates nothing.
    const vocab::View table = Vocaboli.view();
    list.setItems(std::max(0, FinePag[p] - first + 1), [&](int k) { return table[first + k]; });
    // A new page is seen from its first row; a search then places its own.
    list.showRow(0, RowPlace::Top);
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
    // The same length: every entry is rewritten in its place.
    Vocaboli.transformAll(vocab::swapSides);
    Quicksort(Vocaboli, 1, TotVoc);
    InvertiVoc = 0;
    refreshPage();
}

void Quenlor::EsegOrd_Click() {
    showNotice("Ordinamento in memoria !", 2000);
    Step step(*this, "ordinamento in memoria");
    Quicksort(Vocaboli, 1, TotVoc);
    refreshPage();
}

void Quenlor::BlocOrd_Click() {
    c("BlocOrd").setChecked(!c("BlocOrd").checked());
}

}  // namespace quenlor::shell
