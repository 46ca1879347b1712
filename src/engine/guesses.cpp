#include "engine/guesses.h"

#include "text/cp1252.h"

namespace quenlor::engine {

bool guessableWord(std::string_view key) {
    bool letter = false;
    for (const char c : key) {
        if (c == ' ' || (c >= '0' && c <= '9')) return false;
        // A letter has a case; "ß", "ª" and "º" have none but are letters.
        letter = letter || text::lowerChar(c) != text::upperChar(c) || c == '\xDF' || c == '\xAA' ||
                 c == '\xBA';
    }
    return letter;
}

}  // namespace quenlor::engine
