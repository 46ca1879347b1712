// The list's focus event.
#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::ListaVocaboli_GotFocus() {
    // A word begun before the list lost the focus is not continued.
    ParolaLista.clear();
    showTypedWord();
}

}  // namespace quenlor::shell
