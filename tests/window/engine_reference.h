#pragma once
// A literal implementation of the vocabulary search and of the phrase
// look-up, step by step as the algorithms state them, with no optimisation:
// every comparison builds its strings, every run is bisected on its own, every
// ordering is searched. The engine must give the same results on any table
// and line. It works on a window (for its controls, its state and its
// FormOut, ElabFinale and InserimentoPronuncia).
#include <string>

#include "shell/quenlor.h"

namespace quenlor::reference {

class ReferenceLookup {
public:
    explicit ReferenceLookup(shell::Quenlor& window) : q_(window) {}

    void RicercaVoc();
    void RicerRandom();
    void permutaEl();
    static int DistanzaEdit(const std::string& a, const std::string& b);

private:
    bool checked(const char* name) { return q_.c(name).checked(); }
    std::string comparable(std::string entry) const;
    std::string compared(int32_t i, bool keyHasParenthesis) const;
    void ScegliNotato();
    void permuta(std::string prefisso, std::string resto);
    void translate();

    shell::Quenlor& q_;
    std::string VocTrovato, ConfrA, ConfrB, origPerm;
    // The line translation runs with "somiglianze per parola" checked: the
    // similarity scan answers single words with a letter and no digit, and
    // every occurrence placed keeps the marker.
    bool byWords_ = false;
};

}  // namespace quenlor::reference
