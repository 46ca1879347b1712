#pragma once
// The words a guess may stand for under "somiglianze per parola" and "usa
// radici": a single word (no blank) that holds a letter and no digit, so
// that a run of several words, a number ("1.250" is "1 . 250" in the line)
// or a punctuation mark is never replaced by a lemma spelt like it.
#include <string_view>

namespace quenlor::engine {

bool guessableWord(std::string_view key);

// What a line's look-up placed by guessing: the words (each occurrence)
// translated by an entry of similar spelling, and by a stem's entry.
struct Guesses {
    long similarity = 0, stems = 0;
    Guesses& operator+=(const Guesses& g) {
        similarity += g.similarity;
        stems += g.stems;
        return *this;
    }
};

}  // namespace quenlor::engine
