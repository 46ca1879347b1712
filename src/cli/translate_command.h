#pragma once
// `quenlor translate`: a text translated from the command line with the
// engine of file translation, as a plain filter, without a window.
#include <cstdio>
#include <string>
#include <vector>

namespace quenlor::cli {

// Runs the command on its arguments (those after "translate"). Standard input
// and output are used where no file is named; messages and the summary go to
// `err`. Returns the exit status: 0 done, 1 bad usage, 2 a file that cannot
// be read or written.
int runTranslate(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                 std::FILE* err);

}  // namespace quenlor::cli
