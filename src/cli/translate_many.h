#pragma once
// `quenlor translate VOC [OPTIONS] --files FILE...`: many texts with one
// vocabulary, each into the file "traduzione file" would write for it.
#include <cstdio>

#include "cli/translate_arguments.h"

namespace quenlor::cli {

// Translates every file of `a.files` into its ".ASC" file, the vocabulary
// (and the fragments) read once; a file that fails is told on `err` and the
// others go on. One summary line per file translated, then the total.
// Returns 0 when every file was translated, 2 otherwise.
int translateMany(const Arguments& a, std::FILE* err);

}  // namespace quenlor::cli
