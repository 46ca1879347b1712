#pragma once
// `quenlor --script`: runs the window logic headless from a script.
#include <istream>
#include <ostream>
#include <string>

namespace quenlor::script {

// Runs the script; returns the exit status (0 done, 1 failed expect, 2 script
// error). Output lines go to `out`, diagnostics to `err`.
int runScript(std::istream& in, std::ostream& out, std::ostream& err);
int runScriptFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace quenlor::script
