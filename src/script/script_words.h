#pragma once
#include <string>
#include <vector>

namespace quenlor::script {

struct Word {
    std::string text;  // UTF-8, escapes resolved, ${PWD} replaced
    bool quoted = false;
};

// Splits one script line into words; false with `error` set on bad quoting.
bool splitWords(const std::string& line, const std::string& pwd, std::vector<Word>& words,
                std::string& error);

}  // namespace quenlor::script
