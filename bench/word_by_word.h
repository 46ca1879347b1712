#pragma once
// The plain word-by-word translator that `quenlor translate` is measured
// against: the vocabulary read into a hash map of lemmas, the text split at
// non-letters, each word looked up in lower case and written as its
// translation, or as it stands when the vocabulary does not hold it. Files
// are Windows-1252 with CR LF (a lone LF also ends a line); standard C++
// only, nothing of the program.
#include <string>

namespace quenlor::bench {

// False when a file cannot be read or written.
bool translateWordByWord(const std::string& vocabulary, const std::string& input,
                         const std::string& output);

}  // namespace quenlor::bench
