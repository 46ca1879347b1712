#pragma once
// `quenlor convert`: a vocabulary or a glossary (tab-separated, CSV, TBX)
// written in another of these formats, chosen by the files' extensions.
#include <cstdio>
#include <string>
#include <vector>

namespace quenlor::cli {

// Runs the command on its arguments (those after "convert"); messages and
// the summary go to `err`. Returns the exit status: 0 done, 1 bad usage, 2 a
// file that cannot be read, converted or written (nothing is written then).
int runConvert(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace quenlor::cli
