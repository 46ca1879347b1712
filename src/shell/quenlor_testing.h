#pragma once
// For tests and benchmarks only: the window's private state that a case sets
// up where no event reaches it. The program itself never includes this.
#include <string>
#include <vector>

#include "shell/quenlor.h"

namespace quenlor::shell {

struct Quenlor::Testing {
    // Vocaboli: a table filled, or a file named, without opening one.
    static vocab::Store& Vocaboli(Quenlor& q) { return q.Vocaboli; }
    // The records a routine reads on entry (the look-up, the permutation,
    // the line's strings and words), set as a routine before it would.
    static engine::Random::LookupRecord& look(Quenlor& q) { return q.look; }
    static engine::PermutationState& perm(Quenlor& q) { return q.perm; }
    static LineStrings& line(Quenlor& q) { return q.line; }
    static std::vector<std::string>& parole(Quenlor& q) { return q.parole; }
    static std::vector<std::string>& gruppi(Quenlor& q) { return q.gruppi; }
    // InvertiVoc: the next sort swaps each entry's two sides (the direction switch).
    static int& InvertiVoc(Quenlor& q) { return q.InvertiVoc; }
    // VocModificato: set, a save writes the table.
    static int& VocModificato(Quenlor& q) { return q.VocModificato; }
    static std::string& ParolaLista(Quenlor& q) { return q.ParolaLista; }
    // The folder of the settings files (ImpostaSost.txt, ...).
    static std::string& PercorsoVoc(Quenlor& q) { return q.PercorsoVoc; }
};

}  // namespace quenlor::shell
