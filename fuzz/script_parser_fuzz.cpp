// The script language: a script runs headless in the current folder (the
// fuzz script runs it in a scratch folder). Lines that name a path outside
// that folder are left out, so that no input can touch other files.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_runner.h"
#include "script/script_words.h"

namespace {

bool staysInFolder(const std::string& line) {
    std::vector<quenlor::script::Word> words;
    std::string error;
    // ${PWD} is replaced by an absolute path, which the check below refuses.
    if (!quenlor::script::splitWords(line, "/", words, error)) return true;  // a parse error
    for (const auto& w : words)
        if (!w.text.empty() && (w.text[0] == '/' || w.text.find("..") != std::string::npos))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size), kept, line;
    std::istringstream lines(script);
    while (std::getline(lines, line))
        if (staysInFolder(line)) kept.append(line).push_back('\n');
    std::istringstream in(kept);
    std::ostringstream out, err;
    quenlor::script::runScript(in, out, err);
    return 0;
}
