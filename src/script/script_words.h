#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace quenlor::script {

// The longest script line, without its line end.
inline constexpr size_t kMaxScriptLine = size_t{1} << 20;

enum class ScriptLine { Read, End, TooLong, Unreadable };

// The next line of a script, without its LF and a CR before it. Reads at
// most kMaxScriptLine + 2 bytes of a line (TooLong beyond kMaxScriptLine);
// Unreadable with `error` set when reading fails.
ScriptLine readScriptLine(std::istream& in, std::string& line, std::string& error);

struct Word {
    std::string text;  // UTF-8, escapes resolved, ${PWD} replaced
    bool quoted = false;
};

// Splits one script line into words; false with `error` set on bad quoting.
bool splitWords(const std::string& line, const std::string& pwd, std::vector<Word>& words,
                std::string& error);

}  // namespace quenlor::script
