#pragma once
// "crea vocabolario da file": the entry lines that a record of the input
// gives. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fragment_cuts.h"

namespace quenlor::creation {

// The record as FormNuovoVoc leaves it: cut, then the substitutions applied.
// Returns the pair that was stopped for never ending (the record then stands
// as before it), nullptr when none was.
const analysis::Substitution* formatRecord(
    std::string& record, const analysis::CutOptions& cuts,
    const std::vector<analysis::Substitution>& substitutions);

// Appends to `out` the lines of the formatted record that hold "=", each as it
// stands (no trimming). Returns how many.
size_t entryLines(std::string_view formatted, std::vector<std::string>& out);

}  // namespace quenlor::creation
