#pragma once
// Reading a glossary file of another tool: a tab-separated or CSV file line
// by line, a TBX file a piece at a time.
#include <string>

#include "glossary/glossary.h"

namespace quenlor::glossary {

// Hands the terms of the file at `path` (Tsv, Csv or Tbx) to `take`; returns
// the failure that refuses the file (Windows-1252, naming the file or the
// line), empty when none. A line longer than a vocabulary line, NUL bytes
// or a character that Windows-1252 cannot hold refuse it.
std::string readGlossaryFile(const std::string& path, Format format, Languages& languages,
                             const TermSink& take);

}  // namespace quenlor::glossary
