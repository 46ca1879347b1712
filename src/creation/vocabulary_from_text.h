#pragma once
// "crea vocabolario da file": the entry lines that a record of the input
// gives. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fragment_cuts.h"
#include "text/lines.h"

namespace quenlor::creation {

// How reading a record of the input ended. Record: `record` holds it.
// Unpaired: the stacked layout's last line has no translation line;
// `record` is that line. NotText: a line holds a NUL byte. End: nothing is
// left, or the reader failed (its error()).
enum class RecordRead { Record, End, Unpaired, NotText };

// The next record of the input: one line, or (`stacked`) a lemma line and
// its translation line joined by "=". Every line read is checked to be text
// before anything else is done with it, on every path.
RecordRead readRecord(text::LineReader& reader, bool stacked, std::string& record);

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
